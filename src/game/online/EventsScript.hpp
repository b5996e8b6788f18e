#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace unveil {
class HttpRequest;
class ScreenObject;
}  // namespace unveil

namespace unveil::game {

class MainMenuScript;

// The main menu's social rewards: liking the game's Facebook page and following its Twitch
// channel pay 5 keys each, once, taken on trust: two seconds after the click a collect window
// comes up, and its button pays. A reward earned is never lost: it is stored as pending at the
// click, so leaving the menu or closing the game before collecting brings the window back at the
// next menu start, and a like and a follow whose windows overlap pay 5 keys each. It also
// carries a second collect handler for the reward box (5 to 19 IP, told in the message window).
class EventsScript : public Component {
  UNVEIL_COMPONENT(EventsScript)

 public:
  static constexpr int kSocialReward = 5;
  static constexpr int kMinBoxGift = 5;
  static constexpr int kMaxBoxGift = 19;
  static constexpr float kCollectWindowDelay = 2;
  // Social rewards earned and not collected yet; written at the click, so none is ever lost.
  static constexpr std::string_view kPendingKey = "SocialRewardsPending";

  Ref<MainMenuScript> MMS;
  Ref<ScreenObject> EventBoxOBJ;
  Ref<ScreenObject> FBLikeOBJ;
  Ref<ScreenObject> FollowTwitchOBJ;
  Ref<ScreenObject> FBLikeWindow;
  int RandomNum = 0;
  int BoxUsed = 0;
  int ClientEventVersion = 0;
  // No operation uses these three yet.
  int ServerEventVersion = 0;
  int PlayerEventAllow = 0;
  int FBEventGiven = 0;
  int isFBEventLike = 0;
  int FollowedTwitch = 0;

  // The like button: the page opens (the Facebook app's link first, the web page when that fails).
  void FBLikeEventClick();
  // The follow button: the Twitch channel opens.
  void FollowTwitchBtn();
  // The collect window's button: 5 keys for one earned reward.
  void FBLikeCollect();
  // The reward box's second handler.
  void EventBoxBtn();

 protected:
  void onStart() override;

 private:
  // Stores the action's flag; true when this click earned its reward (the first one).
  bool markDone(const char* flagKey);
  Routine showFBLikeCollectWindow(bool earned);
  void OpenFacebookPage();
  Routine WaitForRequest(std::shared_ptr<HttpRequest> request);
  void reqPlayerLikedFB();
  void reqPlayerFollowedTwitch();
  void reqPlayerCollectedRandIP();
  void refreshPoints();

  // Pending rewards whose window has come (2 s after their click, or at the menu's start).
  int windowRewards_ = 0;
};

}  // namespace unveil::game
