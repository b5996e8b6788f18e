#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/log/Log.hpp"

namespace unveil::testing {

// A headless engine with an in-memory store, no files and no audio device.
inline EngineConfig quietConfig() {
  EngineConfig c;
  c.consoleLog = false;
  c.realAudio = false;
  return c;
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
  std::vector<std::string> logTexts() {
    std::vector<std::string> out;
    for (const auto& l : engine->log().takeCaptured()) out.push_back(l.text);
    return out;
  }

  std::unique_ptr<Engine> engine;
};

}  // namespace unveil::testing
