#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace unveil {
class Culture;
}  // namespace unveil

namespace unveil::game {

// Whether a typed answer names the champion of a question line. Every screen that judges an
// answer asks here, and so does the content checker, so a name the checker accepts is a name
// the game accepts.
class AnswerCheck {
 public:
  // Fields 1 to 10 of a question line, in file order: English, Portuguese, Polish, Spanish,
  // Turkish, Hungarian, Greek, Korean, Chinese, Japanese.
  static constexpr size_t kNameCount = 10;
  static constexpr size_t kEnglish = 0;
  static constexpr size_t kPortuguese = 1;
  static constexpr size_t kTurkish = 4;
  static constexpr size_t kGreek = 6;
  using Names = std::array<std::string_view, kNameCount>;
  // The language codes of the columns, in the same order ("en", "pt", ... "ja").
  static constexpr std::array<std::string_view, kNameCount> kLanguageCodes = {"en", "pt", "pl", "es", "tr",
                                                                              "hu", "el", "ko", "zh", "ja"};

  // Another name players use for the champion in one language ("HERCULES" in English, "HERKÜL"
  // in Turkish), stored like that language's column: upper-cased by its rules, Greek as written.
  struct Alias {
    size_t column = 0;
    std::string name;
    bool operator==(const Alias&) const = default;
  };
  using Aliases = std::vector<Alias>;

  // A typo this close to a name is not judged: the player is asked to check the spelling.
  static constexpr size_t kAlmostEdits = 1;
  // Names shorter than this (in characters as the player sees them) are never "almost".
  static constexpr size_t kAlmostMinCharacters = 5;

  enum class Verdict { Wrong, Almost, Right };

  // The typed text, upper-cased by `culture` (the device's) or by the rules of the name's own
  // language (Turkish for the Turkish name, the common rules for the others), must equal a
  // stored name exactly. The Greek name is compared ignoring case, and also ignoring the Greek
  // accents, as Greek capitals are written without them. Nothing is trimmed: a blank before or
  // after the name makes it wrong. An empty name in the file accepts nothing.
  static bool IsRight(const Culture& culture, std::string_view typed, const Names& names);
  // The same for the ten names and the champion's other names. An answer that is not right but
  // one edit (a character changed, added, dropped, or two neighbours swapped, counted in
  // characters as the player sees them, after the same case and accent folding) away from an
  // accepted name of five characters or more is almost right.
  static Verdict Judge(const Culture& culture, std::string_view typed, const Names& names, const Aliases& aliases = {});

  // Edits between two texts, counted in grapheme clusters: the optimal string alignment form of
  // the Damerau-Levenshtein distance, stopping early once it is certain to pass `limit`
  // (returns limit + 1 then).
  static size_t EditDistance(std::string_view a, std::string_view b, size_t limit);
};

}  // namespace unveil::game
