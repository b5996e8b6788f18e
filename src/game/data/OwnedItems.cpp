/*
 * Reads and extends a list kept as one slash-terminated string. contains() searches what entries()
 * cuts, so an item counts as owned only once its closing slash is stored, which appended() writes
 * along with the number.
 */
#include "game/data/OwnedItems.hpp"

#include <algorithm>
#include <charconv>

namespace unveil::game {

std::vector<std::string> OwnedItems::entries(std::string_view stored) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t slash = stored.find('/'); slash != std::string_view::npos; slash = stored.find('/', start)) {
    pieces.emplace_back(stored.substr(start, slash - start));
    start = slash + 1;
  }
  return pieces;
}

int OwnedItems::mergeInto(std::vector<std::string>& list, const std::vector<std::string>& entries) {
  int hundreds = 0;
  for (const std::string& entry : entries) {
    // Erasing first keeps entries unique and moves a repeat to the back: [3, 7] merged with [3]
    // becomes [7, 3].
    if (auto it = std::find(list.begin(), list.end(), entry); it != list.end()) list.erase(it);
    list.push_back(entry);
    // A substring test: "1100" counts too.
    if (entry.find("100") != std::string::npos) ++hundreds;
  }
  return hundreds;
}

bool OwnedItems::contains(std::string_view stored, int item) {
  const std::vector<std::string> all = entries(stored);
  return std::find(all.begin(), all.end(), std::to_string(item)) != all.end();
}

std::string OwnedItems::appended(std::string_view stored, int item) {
  return std::string(stored) + std::to_string(item) + "/";
}

std::optional<int> OwnedItems::numberOf(std::string_view name) {
  int number = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data(), end, number);
  // The whole name must parse: "17a" stops early and a value beyond int sets the error.
  if (name.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace unveil::game
