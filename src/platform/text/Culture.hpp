#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace unveil {

// Culture-aware text: upper-casing and case-insensitive equality by one culture's rules. All texts
// are UTF-8; invalid bytes are read as U+FFFD, never a crash.
class Culture {
 public:
  // "tr-TR", "en-US", "tr_TR.UTF-8" are all accepted; "C", "POSIX" and unreadable names mean en-US.
  explicit Culture(std::string name);
  // LC_ALL, else LANG, else "en-US".
  static std::string fromEnvironment();

  // The name in BCP 47 form ("tr-TR").
  const std::string& name() const;
  std::string toUpper(std::string_view utf8) const;
  std::string toLower(std::string_view utf8) const;
  // Full case folding and canonical equivalence; Turkish and Azeri use the dotted/dotless I rules.
  bool equalsIgnoreCase(std::string_view a, std::string_view b) const;
  // Greek capitals are written without accents, so Greek text compares ignoring case and the
  // Greek accents (tonos, dialytika); final sigma counts as sigma.
  static bool equalsIgnoreCaseAndGreekAccents(std::string_view a, std::string_view b);
  // The form that comparison uses: case-folded, decomposed, without tonos and dialytika.
  static std::string foldCaseAndGreekAccents(std::string_view utf8);

  static std::string toNfc(std::string_view utf8);
  static size_t codePointCount(std::string_view utf8);

  // Characters as the player sees them are grapheme clusters (Unicode's extended clusters): a
  // letter with its accents, a Hangul syllable typed as jamo, a flag, a family emoji joined with
  // zero-width joiners are one each. Some clusters show nothing at all: those made only of
  // control and format characters and the other default-ignorable ones (zero-width space and
  // joiners, U+FEFF, the direction marks, the soft hyphen, the Hangul fillers...).

  // Every cluster, the invisible ones too.
  static size_t graphemeCount(std::string_view utf8);
  // Byte length of the first `count` clusters (the whole text when it has fewer): a cut there
  // never splits a character.
  static size_t graphemePrefixBytes(std::string_view utf8, size_t count);
  // Every cluster in order, as views into `utf8`.
  static std::vector<std::string_view> graphemes(std::string_view utf8);
  // The clusters a player sees or sees room for: white space counts, invisible clusters do not.
  static size_t characterCount(std::string_view utf8);
  // Whether any cluster shows more than white space.
  static bool hasVisibleCharacter(std::string_view utf8);
  // `utf8` without the clusters of white space or invisible characters at either end.
  static std::string trimmed(std::string_view utf8);

 private:
  std::string caseFold(std::string_view utf8) const;

  std::string name_;
  std::string localeId_;  // ICU's form ("tr_TR")
  bool turkic_ = false;
};

}  // namespace unveil
