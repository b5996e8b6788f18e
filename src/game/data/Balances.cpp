#include "game/data/Balances.hpp"

#include <algorithm>
#include <climits>

#include "platform/store/PlayerStore.hpp"

namespace unveil::game {

namespace {

// Any amount past twice the int range gives the same sum as twice the range, and this one can
// neither overflow nor be negated out of range.
constexpr long long kWidest = 2LL * UINT_MAX;

long long bounded(long long amount) { return std::clamp(amount, -kWidest, kWidest); }

}  // namespace

int Balances::saturatingAdd(int value, long long amount) {
  const long long sum = static_cast<long long>(value) + bounded(amount);
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

int Balances::saturatingSpend(int value, long long price) { return saturatingAdd(value, -bounded(price)); }

int Balances::add(PlayerStore& store, std::string_view key, long long amount, int missing) {
  const int balance = saturatingAdd(store.getInt(key, missing), amount);
  store.setInt(key, balance);
  if (amount > 0 && (key == kIP || key == kKeys))
    store.setInt(key == kIP ? kIPEarned : kKeysEarned,
                 saturatingAdd(store.getInt(key == kIP ? kIPEarned : kKeysEarned, 0), amount));
  return balance;
}

int Balances::spend(PlayerStore& store, std::string_view key, long long price, int missing) {
  const int balance = saturatingSpend(store.getInt(key, missing), price);
  store.setInt(key, balance);
  return balance;
}

}  // namespace unveil::game
