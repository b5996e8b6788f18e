#include "game/data/AnswerCheck.hpp"

#include <string>

#include "platform/text/Culture.hpp"

namespace unveil::game {

namespace {

// The rules each column's names are stored upper-cased by; the Greek column is compared apart.
// Turkish has its own dotted and dotless I; the other languages follow the common rules.
constexpr std::string_view kTurkish = "tr-TR";
constexpr std::string_view kCommon = "en-US";
constexpr size_t kTurkishColumn = 4;

}  // namespace

// An input method may deliver decomposed text (Hangul jamo, combining accents) while the
// question file is in NFC, so the typed text is composed first. The device's rules are tried
// first, as before; the rules of the name's own language then also count, so that a Turkish
// device upper-cases "zeus" to "ZEUS" for the English name and any device "dionysos" to
// "DİONYSOS" for the Turkish one.
bool AnswerCheck::IsRight(const Culture& culture, std::string_view typed, const Names& names) {
  const std::string composed = Culture::toNfc(typed);
  const std::string upper = culture.toUpper(composed);
  const Culture turkish{std::string(kTurkish)};
  const Culture common{std::string(kCommon)};
  std::string upperByTurkish;
  std::string upperByCommon;
  for (size_t column = 0; column < kNameCount; ++column) {
    const std::string_view name = names[column];
    if (name.empty()) continue;
    if (column == kGreek) {
      if (culture.equalsIgnoreCase(composed, name) || Culture::equalsIgnoreCaseAndGreekAccents(composed, name))
        return true;
      continue;
    }
    if (upper == name) return true;
    std::string& own = column == kTurkishColumn ? upperByTurkish : upperByCommon;
    if (own.empty()) own = (column == kTurkishColumn ? turkish : common).toUpper(composed);
    if (own == name) return true;
  }
  return false;
}

}  // namespace unveil::game
