#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "platform/resources/TempDir.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game::testing {

// A resource folder of a test's own, removed with everything in it.
class ResourceDir {
 public:
  std::string path() const { return dir_.path().string(); }

  void write(std::string_view relative, std::string_view bytes) const { dir_.write(relative, bytes); }
  // A 1×1 white PNG under `relative` (".png" is added).
  void writePicture(std::string_view relative) const {
    static constexpr char kPng[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06"
        "\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\xf8\x0f\x04\x00\x09\xfb\x03\xfd"
        "\xfb\x5e\x6b\x2b\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    write(std::string(relative) + ".png", std::string_view(kPng, sizeof(kPng) - 1));
  }

  // A quiet headless engine that finds this folder first, then the shipped resources.
  EngineConfig engineConfig() const {
    EngineConfig config = unveil::testing::quietConfig();
    config.resourceRoots = {path(), UNVEIL_SOURCE_RESOURCES};
    return config;
  }

 private:
  unveil::testing::TempDir dir_;
};

}  // namespace unveil::game::testing

namespace unveil::game::testing {

// A quiet headless engine over a resource folder of the test's own (searched before the
// shipped resources). Files may be written into `dir` at any time before they are loaded.
class GameTest : public ::testing::Test {
 protected:
  World& world() { return engine->world(); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
  }
  void advance(double seconds) { engine->advance(seconds); }
  std::vector<std::string> logTexts() {
    std::vector<std::string> out;
    for (const auto& l : engine->log().takeCaptured()) out.push_back(l.text);
    return out;
  }

  ResourceDir dir;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(dir.engineConfig());
};

}  // namespace unveil::game::testing
