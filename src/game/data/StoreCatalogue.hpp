#pragma once

#include <climits>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/store/PlayerStore.hpp"

namespace unveil::game {

// What the game keeps under one key of the player store, or under a family of keys (a prefix
// followed by a decimal number, "Skill_2", "MyNext14").
struct StoreKey {
  enum class Kind { Int, String };
  // What a string holds: anything, a "/"-terminated list of numbers ("3/7/12/"), "SHOW" or "HIDE".
  enum class Form { Text, NumberList, ShowOrHide };
  std::string_view name;
  Kind kind = Kind::Int;
  bool numbered = false;
  long long min = INT_MIN;
  long long max = INT_MAX;
  Form form = Form::Text;
  size_t maxLength = 4096;
};

// Every key of the player store the game itself names, with its type and the values it can take.
// A save file brought in from outside is checked against it key by key, so a key added to the
// game is covered once it is listed here. Keys it does not list (the grouped shop's, named by the
// scene files, or a newer game's) are taken as they come, an integer or a short string.
class StoreCatalogue {
 public:
  static std::span<const StoreKey> keys();
  // The entry `key` belongs to, or nullptr.
  static const StoreKey* find(std::string_view key);
  // Why `value` cannot be kept under `key` (its type or its range), or empty when it can.
  static std::string check(std::string_view key, const PlayerStore::Value& value);
  // The longest key and string a key the catalogue does not list may bring.
  static constexpr size_t kUnlistedKeyLength = 200;
  static constexpr size_t kUnlistedStringLength = 4096;
};

}  // namespace unveil::game
