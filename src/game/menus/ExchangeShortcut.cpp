/*
 * Carries a request to open the exchange across a scene change: GoToExchange sets a flag in the
 * store and loads the menu scene, where update, on its first pass with buttons listed, clears the
 * flag and clicks those buttons in order.
 */
#include "game/menus/ExchangeShortcut.hpp"

#include <string>

#include "game/data/EconomyKeys.hpp"
#include "platform/core/World.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Button.hpp"

namespace unveil::game {

void ExchangeShortcut::GoToExchange() {
  engine().store().setInt(EconomyKeys::OpenExchange, 1);
  if (!engine().world().loadScene(std::string(kMenuScene))) {
    engine().store().setInt(EconomyKeys::OpenExchange, 0);
    engine().log().warning("ExchangeShortcut: there is no scene MainMenu to load");
  }
}

// On the first frame, when every control of the menu has started.
void ExchangeShortcut::update() {
  if (checked_ || presses.empty()) return;
  checked_ = true;
  PlayerStore& store = engine().store();
  if (store.getInt(EconomyKeys::OpenExchange) != 1) return;
  // Cleared before the clicks, so a later visit to the menu doesn't open the exchange again.
  store.setInt(EconomyKeys::OpenExchange, 0);
  for (const Ref<Button>& press : presses) {
    if (press) press->click();
  }
}

void ExchangeShortcut::declare(Declaration<ExchangeShortcut>& d) {
  d.ref(UNVEIL_MEMBER(presses));
  d.op(UNVEIL_MEMBER(GoToExchange));
}

UNVEIL_REGISTER_COMPONENT(ExchangeShortcut)

}  // namespace unveil::game
