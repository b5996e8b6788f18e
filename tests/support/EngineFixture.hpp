#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fstream>
#include <sstream>

#include "platform/audio/AudioDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/sdk/Analytics.hpp"
#include "platform/settings/Settings.hpp"

namespace unveil::testing {

// A headless engine with an in-memory store, no files and no audio device, that keeps what it
// logs, reports and plays for the test to read.
inline EngineConfig quietConfig() {
  EngineConfig c;
  c.capture = EngineConfig::kCaptureLimit;
  c.consoleLog = false;
  c.realAudio = false;
  return c;
}

// The game's own settings file, as the game reads it.
inline std::shared_ptr<const Settings> shippedSettings() {
  std::ifstream in(std::string(UNVEIL_SOURCE_RESOURCES) + "/settings.toml", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  auto parsed = Settings::parse(text.str(), "settings.toml", nullptr, errors);
  EXPECT_TRUE(parsed.has_value()) << (errors.empty() ? "" : errors.front());
  return parsed ? std::make_shared<const Settings>(*parsed) : nullptr;
}

// What the engine logged, reported and played since the last ask.
inline std::vector<std::string> takeLogTexts(Engine& engine) {
  std::vector<std::string> out;
  for (const auto& l : engine.log().takeCaptured()) out.push_back(l.text);
  return out;
}
inline std::vector<std::string> takeEvents(Engine& engine) {
  std::vector<std::string> out;
  for (const auto& e : engine.analytics().takeEvents()) out.push_back(e.describe());
  return out;
}
inline std::vector<std::string> takeSounds(Engine& engine) {
  std::vector<std::string> out;
  for (const auto& p : engine.audio().takePlayed()) out.push_back(p.clip);
  return out;
}

class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(EngineConfig config = quietConfig()) : engine(std::make_unique<Engine>(std::move(config))) {}

  // The test's own objects go before the test's members do.
  void TearDown() override { engine->world().clear(); }

  World& world() { return engine->world(); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
  }
  std::vector<std::string> logTexts() { return takeLogTexts(*engine); }

  std::unique_ptr<Engine> engine;
};

}  // namespace unveil::testing
