#pragma once

#include <string_view>

namespace unveil {
class PlayerStore;
}

namespace unveil::game {

// How every balance of both lines changes: keys, IP, boosters, MMR, counts. Balances come from
// the store, which a player (or a bad file) may have set to anything, and prices and rewards from
// the settings and the scenes; a sum past the int range stops at its end instead of wrapping.
// There is no floor: whether a player can pay is the caller's test, and a balance stored
// negative stays readable as it is.
class Balances {
 public:
  // The store keys of the balances both lines share: one IP and one key count per player.
  static constexpr std::string_view kIP = "CurrentIP";
  static constexpr std::string_view kKeys = "CurrentKeys";
  // The booster units the scene-based line's shop sells and a right answer spends.
  static constexpr std::string_view kBoosterUnits = "IPBoosterUnits";
  // The player's icon, the same in both lines.
  static constexpr std::string_view kIcon = "CurrentIcon";
  // What add() has put on the IP and key balances in all (the statistics' "earned").
  static constexpr std::string_view kIPEarned = "PP_IPEarned";
  static constexpr std::string_view kKeysEarned = "PP_KeysEarned";

  // value + amount, at most the largest int and at least the smallest.
  static int saturatingAdd(int value, long long amount);
  // value - price, stopping at the same ends (the most negative price included).
  static int saturatingSpend(int value, long long price);
  // The balance under `key` (`missing` when the store has none) with `amount` added, or `price`
  // taken; already stored under `key` when it returns. An amount added to IP or keys is counted as
  // earned.
  static int add(PlayerStore& store, std::string_view key, long long amount, int missing = 0);
  static int spend(PlayerStore& store, std::string_view key, long long price, int missing = 0);
};

}  // namespace unveil::game
