/*
 * Checks the bound on what the log, analytics and audio keep in memory: the newest entries up to a
 * limit, or none at limit 0. The first test drives a Log alone, the second a whole Engine whose
 * one capture setting governs all three.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/sdk/Analytics.hpp"

namespace unveil {
namespace {

std::vector<std::string> texts(const std::vector<LogLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.text);
  return out;
}

TEST(LogCaptureTest, KeepsTheNewestLinesAndCountsTheOnesLetGo) {
  Log log(LogOptions{.console = false, .filePath = {}, .capture = 3});
  for (const char* text : {"a", "b", "c", "d", "e"}) log.info(text);
  size_t dropped = 0;
  EXPECT_EQ(texts(log.takeCaptured(&dropped)), (std::vector<std::string>{"c", "d", "e"}));
  // Five lines into room for three: a and b were pushed out before anyone took them.
  EXPECT_EQ(dropped, 2u);
  log.info("f");
  EXPECT_EQ(texts(log.takeCaptured(&dropped)), (std::vector<std::string>{"f"}));
  EXPECT_EQ(dropped, 0u) << "lines already taken are let go without a count";
  // Taking a line marks it as read but does not remove it: f pushed out c, and d and e are still
  // held.
  EXPECT_EQ(texts(log.allCaptured()), (std::vector<std::string>{"d", "e", "f"}));
  EXPECT_TRUE(log.contains("e"));
  EXPECT_FALSE(log.contains("a"));
  // A limit of 0 also clears what was held, not just what comes after.
  log.setCapture(0);
  log.info("g");
  EXPECT_TRUE(log.allCaptured().empty());
}

// A game played for hours keeps no record of what it logged, reported or played: nobody asked.
TEST(EngineCaptureTest, NothingIsKeptUnlessAskedAndNeverMoreThanTheLimit) {
  const auto clip = AudioClip::silent("Sound/Typing", 0.1);
  for (const size_t capture : {size_t{0}, size_t{50}}) {
    EngineConfig config;
    config.consoleLog = false;
    config.realAudio = false;
    config.capture = capture;
    Engine engine(config);
    engine.analytics().initialize();
    for (int i = 0; i < 1000; ++i) {
      engine.log().info("Wrong");
      engine.analytics().designEvent("Level Fail:" + std::to_string(i));
      engine.audio().play(clip, false, 1, false, true);
    }
    EXPECT_EQ(engine.log().allCaptured().size(), capture);
    EXPECT_EQ(engine.analytics().events().size(), capture);
    EXPECT_EQ(engine.audio().played().size(), capture);
    if (capture > 0) {
      // The last of 0 to 999, so the newest are kept.
      EXPECT_EQ(engine.analytics().events().back().id, "Level Fail:999");
    }
  }
}

}  // namespace
}  // namespace unveil
