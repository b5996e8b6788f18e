#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

  static std::string toNfc(std::string_view utf8);
  static size_t codePointCount(std::string_view utf8);
  // How many characters a player sees: code points after NFC, so a letter typed with a
  // combining accent is one, and a Chinese character or an emoji is one (not two UTF-16 units).
  static size_t characterCount(std::string_view utf8);

 private:
  std::string caseFold(std::string_view utf8) const;

  std::string name_;
  std::string localeId_;  // ICU's form ("tr_TR")
  bool turkic_ = false;
};

}  // namespace unveil
