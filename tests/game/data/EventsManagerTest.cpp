/*
 * Checks that game events reach the analytics service as colon-joined texts, whether they are
 * logged on an EventsManager object or through the static forms that take the engine. The static
 * forms look up the one reporter of the run, which is the first one added and which stays across
 * scene changes. With no living reporter the event is not sent, and a warning with its text goes
 * to the log instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/EventsManager.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/log/Log.hpp"
#include "platform/sdk/Analytics.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

class EventsManagerTest : public unveil::testing::EngineTest {
 protected:
  EventsManager& addReporter(const std::string& name) { return world().createObject(name).add<EventsManager>(); }
  // Turns the events taken from the engine's analytics into their text forms, so that one list
  // comparison covers kind, ids and order.
  std::vector<std::string> sent() {
    std::vector<std::string> out;
    for (const auto& e : engine->analytics().takeEvents()) out.push_back(e.describe());
    return out;
  }
};

TEST_F(EventsManagerTest, ReportsAreSentWithTheirIdsAsWritten) {
  // The restart, phase and goal events carry the scene's name, so a scene with a known name has to
  // be loaded before they are logged.
  world().registerScene("GameScene", [](World&) {});
  world().loadScene("GameScene");
  frames(1);
  EventsManager& events = addReporter("EventsManager");
  // Values go out as given, joined by colons: 103, 5, 10 and AHRI become "Level
  // Start:103:5:10:AHRI". A negative number is not clamped, and an empty name still leaves its
  // colon, as in "Level Fail:0:2:7:".
  events.LogLevelStartEvent(103, 5, 10, "AHRI");
  events.LogLevelWinEvent(4, 0, -3, "TWISTED FATE");
  events.LogLevelFailEvent(0, 2, 7, "");
  events.LogSkillUnlockEvent(12, 4, 9, "LEE SIN", "WSkill");
  events.LogLevelFinishEvent("7");
  events.LogLevelRestartEvent(9);
  // The first argument of the phase and goal events does not appear in what is sent; the loaded
  // scene's name stands in its place.
  events.LogPhaseStartedEvent("ignored", "Intro");
  events.LogPhaseFinishEvent("ignored", "Intro");
  events.LogGoalFinishEvent("ignored", "Intro", -2);
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        "design Level Start:103:5:10:AHRI",
                        "design Level Win:4:0:-3:TWISTED FATE",
                        "design Level Fail:0:2:7:",
                        "design Skill Unlock:12:4:9:LEE SIN:WSkill",
                        "progression complete 7",
                        "design Restart:GameScene",
                        "design PhaseStart:GameScene:Intro",
                        "design PhaseFinish:GameScene:Intro",
                        "design GoalFinish:GameScene:Intro:-2",
                    }));
}

TEST_F(EventsManagerTest, TheFirstReporterStaysAndSurvivesSceneChanges) {
  world().registerScene("One", [](World&) {});
  world().registerScene("Two", [](World&) {});
  world().loadScene("One");
  frames(1);
  EventsManager& first = addReporter("First");
  addReporter("Second");
  // Counted before the next frame runs: the second reporter has already made its request by then,
  // although its object is gone after that frame.
  EXPECT_EQ(engine->analytics().initializations(), 2) << "every reporter asks the SDK to initialise";
  frames(1);
  EXPECT_EQ(EventsManager::_instance(engine->world()).get(), &first);
  EXPECT_EQ(world().find("Second", true), nullptr);
  world().loadScene("Two");
  frames(1);
  // Comparing addresses shows that the very object from scene One is still there, not a new one of
  // the same name.
  EXPECT_EQ(world().find("First"), &first.object());
  EXPECT_EQ(EventsManager::_instance(engine->world()).get(), &first);
}

TEST_F(EventsManagerTest, TheStaticFormsReachTheReporterOfTheRun) {
  addReporter("EventsManager");
  // These calls pass only the engine, and the texts sent are the same as those of the member
  // forms.
  EventsManager::LogLevelStartEvent(*engine, 1, 2, 3, "AHRI");
  EventsManager::LogSkillUnlockEvent(*engine, 1, 1, 3, "AHRI", "QSkill");
  EventsManager::LogLevelFinishEvent(*engine, "1");
  EXPECT_EQ(sent(), (std::vector<std::string>{"design Level Start:1:2:3:AHRI", "design Skill Unlock:1:1:3:AHRI:QSkill",
                                              "progression complete 1"}));
}

TEST_F(EventsManagerTest, AReportWithoutReporterIsDroppedWithAWarning) {
  ASSERT_FALSE(EventsManager::_instance(engine->world()));
  // Takes whatever the set-up logged, so that the two warnings below are the only captured lines.
  logTexts();
  EventsManager::LogLevelWinEvent(*engine, 4, 0, 3, "TWISTED FATE");
  EventsManager::LogLevelFinishEvent(*engine, "2");
  EXPECT_TRUE(sent().empty());
  const auto lines = engine->log().takeCaptured();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  // The warning holds the full event text, so a dropped report can still be read from the log.
  EXPECT_EQ(lines[0].text, "EventsManager: no reporter exists; report dropped: Level Win:4:0:3:TWISTED FATE");
  EXPECT_EQ(lines[1].text, "EventsManager: no reporter exists; report dropped: progression complete 2");

  addReporter("Late");
  // A frame runs after the destroy call before the lookup is tried again, so this covers a
  // reporter that existed and went, next to the case above where none was ever added.
  engine->world().find("Late")->destroy();
  frames(1);
  EventsManager::LogLevelStartEvent(*engine, 1, 1, 1, "A");
  EXPECT_TRUE(sent().empty()) << "a destroyed reporter is no reporter";
}

}  // namespace
}  // namespace unveil::game
