/*
 * Adds amounts to stored integer balances, counting a missing key as 0.
 */
#include "game/data/Balances.hpp"

#include <algorithm>
#include <climits>

#include "platform/store/PlayerStore.hpp"

namespace unveil::game {

int Balances::add(PlayerStore& store, std::string_view key, int amount) {
  const int balance = saturatingAdd(store.getInt(key, 0), amount);
  store.setInt(key, balance);
  return balance;
}

int Balances::saturatingAdd(int value, int amount) {
  // Summed in 64 bits: 2147483647 plus 1 gives 2147483648, which the clamp brings back to
  // 2147483647.
  const long long sum = static_cast<long long>(value) + amount;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace unveil::game
