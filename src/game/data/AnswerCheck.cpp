#include "game/data/AnswerCheck.hpp"

#include <string>

#include "platform/text/Culture.hpp"

namespace unveil::game {

// An input method may deliver decomposed text (Hangul jamo, combining accents) while the
// question file is in NFC, so the typed text is composed first.
bool AnswerCheck::IsRight(const Culture& culture, std::string_view typed, const Names& names) {
  const std::string composed = Culture::toNfc(typed);
  const std::string upper = culture.toUpper(composed);
  for (size_t column = 0; column < kNameCount; ++column) {
    const std::string_view name = names[column];
    if (name.empty()) continue;
    const bool right = column == kGreek ? culture.equalsIgnoreCase(composed, name) : upper == name;
    if (right) return true;
  }
  return false;
}

}  // namespace unveil::game
