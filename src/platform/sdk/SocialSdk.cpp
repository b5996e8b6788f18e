/*
 * Queues initialisation requests and completes them on the next poll, which sets the initialised
 * flag before it runs their callbacks.
 */
#include "platform/sdk/SocialSdk.hpp"

#include "platform/log/Log.hpp"

namespace unveil {

SocialSdk::SocialSdk(Log& log, std::string appId) : log_(log), appId_(std::move(appId)) {}

void SocialSdk::init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity) {
  ++initCalls_;
  log_.info("Social SDK: initialising (app id " + (appId_.empty() ? std::string("not set") : appId_) + ")");
  // Calling an empty std::function throws, so a missing callback becomes one that does nothing.
  pendingInits_.push_back(onInitComplete ? std::move(onInitComplete) : [] {});
  if (onHideUnity) onHideUnity_ = std::move(onHideUnity);
}

// Callbacks may call init again; those calls complete on the following poll.
void SocialSdk::poll() {
  if (pendingInits_.empty()) return;
  // Taken out first: a callback that calls init would otherwise grow the vector being walked and
  // invalidate the loop's iterators.
  auto finishing = std::move(pendingInits_);
  pendingInits_.clear();
  // A failing run leaves the flag alone, so an earlier success stands.
  if (!initFails_) initialized_ = true;
  for (auto& onInitComplete : finishing) onInitComplete();
}

void SocialSdk::activateApp() {
  ++activations_;
  log_.info("Social SDK: app activated (" + std::to_string(activations_) + ")");
}

void SocialSdk::reportGameShown(bool shown) {
  log_.info(std::string("Social SDK: game ") + (shown ? "shown" : "hidden"));
  if (onHideUnity_) onHideUnity_(shown);
}

}  // namespace unveil
