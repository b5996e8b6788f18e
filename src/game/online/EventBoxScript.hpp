#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

// The main menu's reward box: when the operators' event file runs a reward-box event (field 3
// equal to 1) and the player has not collected it yet, the box appears; pressing it pays 1 to 9
// IP, tells the gift in the notification bar for 5 seconds and marks the box collected until
// the file announces another event. The IP label is not refreshed: the menu shows the new
// balance at its next refresh.
class EventBoxScript : public Component {
  UNVEIL_COMPONENT(EventBoxScript)

 public:
  // What every component of the class shares in a run, one set per world (kept across scene loads).
  struct Shared {
    int ServerEventVersion = 0;
    int ClientEventVersion = 0;
    // No event uses it yet.
    bool AllowEvent = false;
  };
  static Shared& shared(World& world) { return worldState<Shared>(world); }
  Shared& shared() const { return classState<Shared>(); }

  static constexpr int kMinGift = 1;
  static constexpr int kMaxGift = 9;
  static constexpr float kNotificationSeconds = 5;

  // The event file's address; empty: no event server, so no event (the shipped game).
  std::string url;
  std::vector<std::string> lines;
  std::vector<std::string> parts;
  Ref<ScreenObject> NotificationBar;
  Ref<Text> NotificationBarText;
  int RandomNum = 0;
  int CurrentIP = 0;
  Ref<ScreenObject> EventBoxOBJ;
  int BoxUsed = 0;

  // The box's button: the gift, the bar, the flag; the button cannot be pressed again.
  void CollectEventBtn();

 protected:
  void onStart() override;

 private:
  Routine TurnOfNotification();
};

}  // namespace unveil::game
