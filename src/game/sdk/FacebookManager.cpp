#include "game/sdk/FacebookManager.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Declaration.hpp"
#include "platform/sdk/SocialSdk.hpp"

namespace unveil::game {

void FacebookManager::onCreate() {
  startSdk();
  object().keepAcrossScenes();
}

void FacebookManager::onLostInstance() { startSdk(); }

// The SDK answers later, when this component (a copy on its way out) may be gone: the callbacks
// hold the engine, which outlives every component.
void FacebookManager::startSdk() {
  SocialSdk& sdk = engine().social();
  if (sdk.isInitialized()) {
    sdk.activateApp();
    return;
  }
  Engine* game = &engine();
  sdk.init(
      [game] {
        if (game->social().isInitialized())
          game->social().activateApp();
        else
          game->log().warning("Failed to Initialize the Facebook SDK");
      },
      [game](bool isGameShown) { game->clock().timeScale = isGameShown ? 1.0f : 0.0f; });
}

void FacebookManager::declare(Declaration<FacebookManager>&) {}

UNVEIL_REGISTER_COMPONENT(FacebookManager)

}  // namespace unveil::game
