#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class Engine;
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

class MainMenuScript;

// The main menu's reward for one player: the event file names a player's event id (field 4) and
// only the player whose id matches it exactly sees the reward button while the social event runs
// (field 5 equal to 1). Collecting pays 2 to 4 keys, redraws the balances at once and tells the
// gift in the notification bar for 5 seconds. The player's id is shown in a label, so an
// operator can be told it; a player who has none is given a fresh random one.
class FBEventScript : public Component {
  UNVEIL_COMPONENT(FBEventScript)

 public:
  // What every component of the class shares in a run, one set per world (kept across scene loads).
  struct Shared {
    int ServerEventVersion = 0;
    int ClientEventVersion = 0;
    std::string ServerPlayerIDCheck;
    // No event uses it yet.
    bool AllowEvent = false;
  };
  static Shared& shared(World& world) { return worldState<Shared>(world); }
  Shared& shared() const { return classState<Shared>(); }

  static constexpr int kMinGift = 2;
  static constexpr int kMaxGift = 4;
  static constexpr float kNotificationSeconds = 5;

  // The event file's address; empty: no event server, so no event (the shipped game).
  std::string url;
  std::vector<std::string> lines;
  std::vector<std::string> parts;
  Ref<ScreenObject> NotificationBar;
  Ref<Text> NotificationBarText;
  int RandomNum = 0;
  int CurrentKeys = 0;
  Ref<ScreenObject> FBEventBoxOBJ;
  int FBEventGiven = 0;
  std::string ClientPlayerIDCheck;
  // The main-menu controller on the same object, found when the menu starts.
  Ref<MainMenuScript> MainMenu;
  Ref<Text> EventID;

  // The event's button: the gift, the balances redrawn, the button gone, the bar for 5 seconds.
  void CollectEventBtn();

  // The player's event id ("CurrentPlayerID"); a player who has none is given a fresh random
  // 128-bit id first, stored at once. Registration and the menu both call it.
  static std::string EnsurePlayerID(Engine& engine);

 protected:
  void onStart() override;

 private:
  Routine TurnOfNotification();
};

}  // namespace unveil::game
