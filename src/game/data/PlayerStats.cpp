/*
 * Keeps the profile's counts as running totals in the player store and reads them back; the
 * functions hold no state of their own. A right or wrong answer raises its own count and the
 * shared total together, so the two kinds add up to that total. The champions named are kept as
 * one text list, written and cut through OwnedItems.
 */
#include "game/data/PlayerStats.hpp"

#include <algorithm>

#include "game/data/Balances.hpp"
#include "game/data/HintKeys.hpp"
#include "game/data/OwnedItems.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil::game {

void PlayerStats::rightAnswer(PlayerStore& store, int imageId) {
  Balances::add(store, RightAnswers, 1);
  Balances::add(store, Answers, 1);
  // Both counts are already raised here, so an answer without a picture still counts but names no
  // champion.
  if (imageId <= 0) return;
  const std::string named = store.getString(Named);
  if (!OwnedItems::contains(named, imageId)) store.setString(Named, OwnedItems::appended(named, imageId));
}

void PlayerStats::wrongAnswer(PlayerStore& store) {
  Balances::add(store, WrongAnswers, 1);
  Balances::add(store, Answers, 1);
}

// A price of nothing (a level passed free) is no spending; a negative one is no refund either.
void PlayerStats::keysUsed(PlayerStore& store, long long keys) {
  if (keys > 0) Balances::add(store, KeysUsed, keys);
}

void PlayerStats::ipSpent(PlayerStore& store, long long ip) {
  if (ip > 0) Balances::add(store, IPSpent, ip);
}

void PlayerStats::hintUsed(PlayerStore& store) { Balances::add(store, HintKeys::HintsUsed, 1); }

// Clamping keeps the key within the known set: 7 covers count under "PP_SolvedCovers_4", -1 under
// "PP_SolvedCovers_0".
std::string PlayerStats::coversKey(int covers) {
  return std::string(SolvedWithCovers) + std::to_string(std::clamp(covers, 0, kCovers));
}

void PlayerStats::solvedWithCovers(PlayerStore& store, int covers) { Balances::add(store, coversKey(covers), 1); }

void PlayerStats::ipEarned(PlayerStore& store, long long ip) {
  if (ip > 0) Balances::add(store, IPEarned, ip);
}

int PlayerStats::count(const PlayerStore& store, std::string_view key) { return store.getInt(key, 0); }

// A stored "12/5/12/" gives 12, 5: the first place of a repeated id is the one kept.
std::vector<int> PlayerStats::named(const PlayerStore& store) {
  std::vector<int> ids;
  for (const std::string& entry : OwnedItems::entries(store.getString(Named))) {
    const auto id = OwnedItems::numberOf(entry);
    if (!id || *id <= 0) continue;  // a hand-edited store: only pictures that can exist
    bool seen = false;
    for (int known : ids) seen = seen || known == *id;
    if (!seen) ids.push_back(*id);
  }
  return ids;
}

}  // namespace unveil::game
