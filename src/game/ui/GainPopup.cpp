/*
 * Shows a gained or lost amount beside a balance and hides it again; announce picks the popups by
 * balance key and calls Show on them.
 */
#include "game/ui/GainPopup.hpp"

#include <algorithm>
#include <climits>

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

void GainPopup::Show(int amount) {
  // A negative number brings its own minus sign: 5 gives "+5", -5 gives "-5" and 0 gives "+0".
  if (Text* label = object().get<Text>()) label->setText((amount < 0 ? "" : "+") + std::to_string(amount));
  object().setActive(true);
  // Drops the hide booked by an earlier Show, so a second reward gets its full time.
  cancelInvoke("Hide");
  invoke("Hide", showSeconds, [this] { object().setActive(false); });
}

void GainPopup::announce(World& world, std::string_view balanceKey, long long amount) {
  const int shown = static_cast<int>(std::clamp<long long>(amount, INT_MIN + 1, INT_MAX));
  for (GainPopup* popup : world.findComponents<GainPopup>(true)) {
    if (popup->balanceKey != balanceKey) continue;
    // The popup itself is normally hidden, so its parent tells whether the place is on screen.
    const ScreenObject* place = popup->object().parent();
    if (place && !place->activeInHierarchy()) continue;
    popup->Show(shown);
  }
}

void GainPopup::declare(Declaration<GainPopup>& d) {
  d.field(UNVEIL_MEMBER(balanceKey));
  d.field(UNVEIL_MEMBER(showSeconds)).range(0.2, 10);
  d.op(UNVEIL_MEMBER(Show));
}

UNVEIL_REGISTER_COMPONENT(GainPopup)

}  // namespace unveil::game
