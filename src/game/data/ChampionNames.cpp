#include "game/data/ChampionNames.hpp"

#include <array>
#include <utility>

namespace unveil::game {

namespace {
// The question file's order of names, fields 1 to 10.
constexpr std::array<std::string_view, 10> kFieldLanguages = {
    "English", "Portuguese", "Polish", "Spanish", "Turkish", "Hungarian", "Greek", "Korean", "Chinese", "Japanese"};
const std::string kNone;
}  // namespace

size_t ChampionNames::fieldFor(std::string_view language) {
  for (size_t i = 0; i < kFieldLanguages.size(); ++i) {
    const std::string_view name = kFieldLanguages[i];
    // "Portuguese (Brazil)" is Portuguese; "Polishing" would not be Polish.
    if (language.substr(0, name.size()) != name) continue;
    if (language.size() == name.size() || language[name.size()] == ' ') return i + 1;
  }
  return 1;
}

const std::string& ChampionNames::inLanguage(const std::vector<std::string>& fields, std::string_view language) {
  const size_t field = fieldFor(language);
  if (field < fields.size() && !fields[field].empty()) return fields[field];
  return fields.size() > 1 ? fields[1] : kNone;
}

}  // namespace unveil::game
