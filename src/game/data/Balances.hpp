#pragma once

#include <string_view>

namespace unveil {
class PlayerStore;
}

namespace unveil::game {

// Read, add, store: how every reward reaches a balance. Balances come from the store, which a
// player (or a bad file) may have set to anything; a sum past the int range sticks at its end
// instead of wrapping.
class Balances {
 public:
  // The new balance, already stored under `key`.
  static int add(PlayerStore& store, std::string_view key, int amount);
  static int saturatingAdd(int value, int amount);
};

}  // namespace unveil::game
