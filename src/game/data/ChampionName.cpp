#include "game/data/ChampionName.hpp"

#include <utility>

namespace unveil::game {

namespace {
constexpr size_t kEnglishColumn = 1;
}  // namespace

// The question line's names come in the order English, Portuguese, Polish, Spanish, Turkish,
// Hungarian, Greek, Korean, Chinese, Japanese (columns 1 to 10).
size_t ChampionName::columnFor(std::string_view language) {
  static const std::pair<std::string_view, size_t> kColumns[] = {
      {"English (United States)", 1},
      {"Portuguese (Brazil)", 2},
      {"Polish", 3},
      {"Spanish", 4},
      {"Turkish", 5},
      {"Hungarian", 6},
      {"Greek", 7},
      {"Korean", 8},
      {"Chinese (Simplified)", 9},
      {"Japanese", 10},
  };
  for (const auto& [name, column] : kColumns) {
    if (name == language) return column;
  }
  return kEnglishColumn;
}

std::string ChampionName::in(const std::vector<std::string>& fields, std::string_view language) {
  const auto name = [&fields](size_t column) {
    std::string_view text = column < fields.size() ? std::string_view(fields[column]) : std::string_view();
    // The last column of a line written with CR LF keeps its CR; it is no part of the name shown.
    if (text.ends_with('\r')) text.remove_suffix(1);
    return std::string(text);
  };
  std::string own = name(columnFor(language));
  return own.empty() ? name(kEnglishColumn) : own;
}

}  // namespace unveil::game
