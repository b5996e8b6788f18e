#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unveil::game {

// The champion's name as a question line holds it for one interface language: the column of
// that language, or the English one where the line has no column for it (German) or leaves
// that column empty.
struct ChampionName {
  // The question line's column for the interface language `language` (a name of the terms
  // table: "Turkish", "Portuguese (Brazil)"); 1, the English column, when it has none.
  static size_t columnFor(std::string_view language);
  // `fields` as cut from a question line; empty when the line has no English name either.
  static std::string in(const std::vector<std::string>& fields, std::string_view language);
};

}  // namespace unveil::game
