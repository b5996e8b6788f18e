#pragma once

#include <string>
#include <string_view>

#include "game/data/Balances.hpp"
#include "platform/core/Component.hpp"

namespace unveil {
class World;
}

namespace unveil::game {

// The "+N" that shows beside a balance for a moment when a reward changes it. Put it on a hidden
// label next to the balance's own label; whatever pays a reward calls `announce` with the
// balance's store key, and every popup of that key whose place is on screen shows the amount.
class GainPopup : public Component {
  UNVEIL_COMPONENT(GainPopup)

 public:
  std::string balanceKey{Balances::kKeys};
  float showSeconds = 2;

  // Shows "+amount" (a loss shows "-amount") for `showSeconds`.
  void Show(int amount);
  static void announce(World& world, std::string_view balanceKey, long long amount);
};

}  // namespace unveil::game
