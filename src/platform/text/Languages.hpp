#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace unveil {

// The interface languages a terms table may be written in, by the name its header gives them: the
// locale whose plural rules and number forms the texts follow, and the short code a language
// button shows.
struct LanguageInfo {
  std::string_view name;
  std::string_view locale;
  std::string_view code;
};

std::span<const LanguageInfo> knownLanguages();
const LanguageInfo* languageNamed(std::string_view name);

// The first of `locales` (system locale names as the desktop gives them, "de_DE.UTF-8", "pt-BR",
// "ko") whose language is one of `languages` (table names), by its language subtag; none when no
// locale matches. "C" and "POSIX" match nothing.
std::optional<std::string> languageForLocales(std::span<const std::string> languages,
                                              std::span<const std::string> locales);

// The user's preferred locales, most preferred first, as the desktop reports them (the LC_ALL,
// LC_MESSAGES, LANG and LANGUAGE variables on Linux).
std::vector<std::string> systemLocales();

}  // namespace unveil
