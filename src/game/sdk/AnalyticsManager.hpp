#pragma once

#include <initializer_list>
#include <string>

#include "game/ui/Singleton.hpp"

namespace unveil::game {

// The analytics hooks of the scene-based screens. Each hook sends one design event whose id is
// the hook's name and its arguments joined by ':' ("logBackButtonEvent:5:12:40:THOR"), so the
// operators see how the menus and the game are used; the hooks change nothing else. Reached
// through `Instance`, which may make it; the game's own reports go through EventsManager.
class AnalyticsManager : public Singleton<AnalyticsManager> {
  UNVEIL_COMPONENT(AnalyticsManager)
  UNVEIL_SINGLE_INSTANCE(_instance, FoundOrCreated)

 public:
  bool initialized = false;

  void Initialize();

  void logLoginEvent(const std::string& username, int icon, int songNum);
  void logCurrentLangEvent(const std::string& lang);
  void logShopWindowEvent(int keys, int points);
  void logSoundSettingsEvent(int sound);
  void logIconBuyEvent(int keys, int ip, int iconID);
  void logPlayEvent(int keys, int ip);
  void logUnlockEvent(int keys, int ip, const std::string& skill);
  void logBackButtonEvent(int keys, int ip, int currentLevel, const std::string& champion);
  void logSkipButtonEvent(int keys, int ip, int currentLevel, const std::string& champion);
  void logOnDoneWinEvent(int keys, int ip, int currentLevel, const std::string& champion);
  void logOnDoneLoseEvent(int keys, int ip, int currentLevel, const std::string& champion);
  void logEventClickEvent(int keys, int ip);
  void logEventBuyEvent(int ip, int keys);

 private:
  // The SDK's answers; nothing calls them yet.
  void OnInitComplete();
  void OnGameShown(bool isGameShown);
  void send(const char* hook, std::initializer_list<std::string> parts);
};

}  // namespace unveil::game
