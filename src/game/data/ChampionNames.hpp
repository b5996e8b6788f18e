#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unveil::game {

// Which of a question line's ten names a player reads in their interface language.
class ChampionNames {
 public:
  // The field of the name in `language` (an interface language name such as "Turkish" or
  // "Portuguese (Brazil)"), or 1, the English one, for a language the question file has no
  // names in.
  static size_t fieldFor(std::string_view language);
  // The name of the cut line `fields` in `language`, the English one where that is empty.
  static const std::string& inLanguage(const std::vector<std::string>& fields, std::string_view language);
};

}  // namespace unveil::game
