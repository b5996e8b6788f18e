#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unveil::game {

// An owned-items list of the player store ("UnlockedIcons", "ProfileBanners"): decimal numbers
// each followed by "/", in order of purchase, only ever appended to ("3/7/12/").
class OwnedItems {
 public:
  // The entries of the stored text: its pieces between "/" but the last (the empty text after
  // the final "/", or an unfinished tail).
  static std::vector<std::string> entries(std::string_view stored);
  // Moves every entry to the end of `list`, so it ends with each number once, in the order of
  // the last purchase; returns how many entries contain "100" (what the shops lengthen their
  // scroll by).
  static int mergeInto(std::vector<std::string>& list, const std::vector<std::string>& entries);
  static bool contains(std::string_view stored, int item);
  static std::string appended(std::string_view stored, int item);
  // The number an item's button is named by ("17"); nothing for a name that is not one.
  static std::optional<int> numberOf(std::string_view name);
};

}  // namespace unveil::game
