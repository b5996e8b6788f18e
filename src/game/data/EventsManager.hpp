#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Engine;
}

namespace unveil::game {

// Turns game moments into analytics reports. One reporter lives for the whole run: the first
// one created becomes `_instance` and survives scene changes; any later one removes its object.
// Reports are fire-and-forget.
//
// Callers send through the static forms (Engine first): they reach `_instance`, and when no
// reporter exists the report is dropped with a warning naming it instead of failing.
//   EventsManager::LogLevelStartEvent(engine(), imageId, keys, ip, englishName);
class EventsManager : public Component {
  UNVEIL_COMPONENT(EventsManager)
  UNVEIL_SINGLE_INSTANCE(_instance, FirstWins)

 public:
  // Design events "Level Start:{level}:{keys}:{ip}:{champion}" and the like.
  void LogLevelStartEvent(int level, int keys, int ip, const std::string& champion);
  void LogLevelWinEvent(int level, int keys, int ip, const std::string& champion);
  void LogLevelFailEvent(int level, int keys, int ip, const std::string& champion);
  void LogSkillUnlockEvent(int level, int keys, int ip, const std::string& champion, const std::string& skill);
  // Progression event, status complete, named `level`.
  void LogLevelFinishEvent(const std::string& level);
  // "Restart:<active scene>"; `level` is not sent.
  void LogLevelRestartEvent(int level);
  void LogPhaseStartedEvent(const std::string& levelName, const std::string& phase);
  void LogPhaseFinishEvent(const std::string& levelName, const std::string& phase);
  void LogGoalFinishEvent(const std::string& levelName, const std::string& phase, int goalIndex);

  static void LogLevelStartEvent(Engine& engine, int level, int keys, int ip, const std::string& champion);
  static void LogLevelWinEvent(Engine& engine, int level, int keys, int ip, const std::string& champion);
  static void LogLevelFailEvent(Engine& engine, int level, int keys, int ip, const std::string& champion);
  static void LogSkillUnlockEvent(Engine& engine, int level, int keys, int ip, const std::string& champion,
                                  const std::string& skill);
  static void LogLevelFinishEvent(Engine& engine, const std::string& level);
  static void LogLevelRestartEvent(Engine& engine, int level);
  static void LogPhaseStartedEvent(Engine& engine, const std::string& levelName, const std::string& phase);
  static void LogPhaseFinishEvent(Engine& engine, const std::string& levelName, const std::string& phase);
  static void LogGoalFinishEvent(Engine& engine, const std::string& levelName, const std::string& phase, int goalIndex);

 protected:
  void onCreate() override;
  // A later reporter still asks the SDK to initialise before it goes.
  void onLostInstance() override;

 private:
  void sendDesign(std::string id);
  // The live reporter, or null after a warning that names the dropped report.
  static EventsManager* reporter(Engine& engine, std::string_view report);
};

}  // namespace unveil::game
