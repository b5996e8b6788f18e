#pragma once

#include <functional>
#include <string>
#include <vector>

namespace unveil {

class Log;

// Stand-in for the social network's SDK with the calls the game makes at start-up:
// initialisation (finished on the next frame), app activation, and the callback that tells
// the game when the SDK's own screens cover it.
class SocialSdk {
 public:
  // `appId` comes from the build settings; it may be empty.
  SocialSdk(Log& log, std::string appId);

  bool isInitialized() const { return initialized_; }
  // Completes on the next poll(): the SDK then reads as initialised (unless a test made
  // initialisation fail) and `onInitComplete` is called. `onHideUnity` is kept for
  // reportGameShown.
  void init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity);
  // Once a frame.
  void poll();
  // An initialisation waits for the next poll.
  bool initPending() const { return !pendingInits_.empty(); }
  void activateApp();
  int activations() const { return activations_; }
  int initCalls() const { return initCalls_; }
  const std::string& appId() const { return appId_; }

  // Test and automation hooks.
  // The SDK's screens came over the game (false) or went away (true).
  void reportGameShown(bool shown);
  // The next initialisations finish without the SDK becoming initialised.
  void setInitFails(bool fails) { initFails_ = fails; }

 private:
  Log& log_;
  std::string appId_;
  bool initialized_ = false;
  bool initFails_ = false;
  int initCalls_ = 0;
  int activations_ = 0;
  std::vector<std::function<void()>> pendingInits_;
  std::function<void(bool)> onHideUnity_;
};

}  // namespace unveil
