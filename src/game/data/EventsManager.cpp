/*
 * Builds analytics event names from level, phase and goal data and hands them to the engine's
 * analytics. Each report has a static form, which looks up the live reporter and forwards to the
 * member form of the same name, and the member form does the sending. Without a live reporter the
 * static form stops after a warning. Most reports are design events with parts joined by colons; a
 * finished level goes out as a progression event instead.
 */
#include "game/data/EventsManager.hpp"

#include <utility>

#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/sdk/Analytics.hpp"

namespace unveil::game {

namespace {

// The colon is added only once the result holds text, so an empty first part leaves no leading
// colon, while an empty later part still keeps its place: "a", "" and "b" give "a::b".
std::string join(std::initializer_list<std::string> parts) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += ':';
    out += part;
  }
  return out;
}

// The member and static forms both use this, so a dropped report is logged under the same id it
// would have been sent with. Level 16 with 3 keys and 250 IP gives "Level Start:16:3:250:" and
// then the champion.
std::string levelId(std::string_view kind, int level, int keys, int ip, const std::string& champion) {
  return join({std::string(kind), std::to_string(level), std::to_string(keys), std::to_string(ip), champion});
}

std::string skillId(int level, int keys, int ip, const std::string& champion, const std::string& skill) {
  return join({"Skill Unlock", std::to_string(level), std::to_string(keys), std::to_string(ip), champion, skill});
}

}  // namespace

void EventsManager::onCreate() {
  engine().analytics().initialize();
  // The reporter is kept by keeping its object, so whatever else sits on that object also survives
  // a scene change.
  object().keepAcrossScenes();
}

void EventsManager::onLostInstance() { engine().analytics().initialize(); }

void EventsManager::sendDesign(std::string id) { engine().analytics().designEvent(std::move(id)); }

void EventsManager::LogLevelStartEvent(int level, int keys, int ip, const std::string& champion) {
  sendDesign(levelId("Level Start", level, keys, ip, champion));
}

void EventsManager::LogLevelWinEvent(int level, int keys, int ip, const std::string& champion) {
  sendDesign(levelId("Level Win", level, keys, ip, champion));
}

void EventsManager::LogLevelFailEvent(int level, int keys, int ip, const std::string& champion) {
  sendDesign(levelId("Level Fail", level, keys, ip, champion));
}

void EventsManager::LogSkillUnlockEvent(int level, int keys, int ip, const std::string& champion,
                                        const std::string& skill) {
  sendDesign(skillId(level, keys, ip, champion, skill));
}

// The level goes out as given, without keys, IP or champion.
void EventsManager::LogLevelFinishEvent(const std::string& level) {
  engine().analytics().progressionEvent(ProgressionStatus::Complete, level);
}

void EventsManager::LogLevelRestartEvent(int level) {
  (void)level;  // the scene names the restart, not the level
  // The scene is read at the moment of sending, so a restart has to be reported before another
  // scene becomes active.
  sendDesign("Restart:" + engine().world().activeScene());
}

// The active scene takes the place of levelName, which is accepted but not sent. The same holds
// for the phase finish and goal reports below.
void EventsManager::LogPhaseStartedEvent(const std::string& levelName, const std::string& phase) {
  (void)levelName;
  sendDesign("PhaseStart:" + engine().world().activeScene() + ":" + phase);
}

void EventsManager::LogPhaseFinishEvent(const std::string& levelName, const std::string& phase) {
  (void)levelName;
  sendDesign("PhaseFinish:" + engine().world().activeScene() + ":" + phase);
}

void EventsManager::LogGoalFinishEvent(const std::string& levelName, const std::string& phase, int goalIndex) {
  (void)levelName;
  sendDesign(join({"GoalFinish", engine().world().activeScene(), phase, std::to_string(goalIndex)}));
}

// The report text is used only for the warning, yet callers build it before the lookup, so it
// costs a string even when a reporter is live.
EventsManager* EventsManager::reporter(Engine& engine, std::string_view report) {
  if (EventsManager* live = _instance(engine.world()).get()) return live;
  engine.log().warning("EventsManager: no reporter exists; report dropped: " + std::string(report));
  return nullptr;
}

// The inner call passes no engine, so it picks the member overload and does not call this function
// again. The other static forms work the same way.
void EventsManager::LogLevelStartEvent(Engine& engine, int level, int keys, int ip, const std::string& champion) {
  if (auto* r = reporter(engine, levelId("Level Start", level, keys, ip, champion))) {
    r->LogLevelStartEvent(level, keys, ip, champion);
  }
}

void EventsManager::LogLevelWinEvent(Engine& engine, int level, int keys, int ip, const std::string& champion) {
  if (auto* r = reporter(engine, levelId("Level Win", level, keys, ip, champion))) {
    r->LogLevelWinEvent(level, keys, ip, champion);
  }
}

void EventsManager::LogLevelFailEvent(Engine& engine, int level, int keys, int ip, const std::string& champion) {
  if (auto* r = reporter(engine, levelId("Level Fail", level, keys, ip, champion))) {
    r->LogLevelFailEvent(level, keys, ip, champion);
  }
}

void EventsManager::LogSkillUnlockEvent(Engine& engine, int level, int keys, int ip, const std::string& champion,
                                        const std::string& skill) {
  if (auto* r = reporter(engine, skillId(level, keys, ip, champion, skill))) {
    r->LogSkillUnlockEvent(level, keys, ip, champion, skill);
  }
}

void EventsManager::LogLevelFinishEvent(Engine& engine, const std::string& level) {
  // This text is made up for the warning alone; the event itself carries just the level.
  if (auto* r = reporter(engine, "progression complete " + level)) r->LogLevelFinishEvent(level);
}

void EventsManager::LogLevelRestartEvent(Engine& engine, int level) {
  // The warning repeats the id written in the member form, so a change to one has to be made in
  // the other. The phase and goal reports below follow the same rule.
  if (auto* r = reporter(engine, "Restart:" + engine.world().activeScene())) r->LogLevelRestartEvent(level);
}

void EventsManager::LogPhaseStartedEvent(Engine& engine, const std::string& levelName, const std::string& phase) {
  if (auto* r = reporter(engine, "PhaseStart:" + engine.world().activeScene() + ":" + phase)) {
    r->LogPhaseStartedEvent(levelName, phase);
  }
}

void EventsManager::LogPhaseFinishEvent(Engine& engine, const std::string& levelName, const std::string& phase) {
  if (auto* r = reporter(engine, "PhaseFinish:" + engine.world().activeScene() + ":" + phase)) {
    r->LogPhaseFinishEvent(levelName, phase);
  }
}

void EventsManager::LogGoalFinishEvent(Engine& engine, const std::string& levelName, const std::string& phase,
                                       int goalIndex) {
  if (auto* r =
          reporter(engine, join({"GoalFinish", engine.world().activeScene(), phase, std::to_string(goalIndex)}))) {
    r->LogGoalFinishEvent(levelName, phase, goalIndex);
  }
}

// Left empty because this component has no fields of its own to declare.
void EventsManager::declare(Declaration<EventsManager>&) {}

UNVEIL_REGISTER_COMPONENT(EventsManager)

}  // namespace unveil::game
