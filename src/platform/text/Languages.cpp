/*
 * Keeps the fixed table of interface languages and matches system locales against it.
 * languageForLocales takes locales in order of preference, as systemLocales gathers them, and
 * compares bare language subtags with those of the offered table names. The names must match the
 * table's spelling exactly, since languageNamed compares them as they stand.
 */
#include "platform/text/Languages.hpp"

#include <SDL_locale.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace unveil {

namespace {

constexpr std::array kLanguages{
    LanguageInfo{"English (United States)", "en-US", "EN"},
    LanguageInfo{"Portuguese (Brazil)", "pt-BR", "PT"},
    LanguageInfo{"German (Germany)", "de-DE", "DE"},
    LanguageInfo{"Turkish", "tr-TR", "TR"},
    LanguageInfo{"Spanish", "es-ES", "ES"},
    LanguageInfo{"Polish", "pl-PL", "PL"},
    LanguageInfo{"Hungarian", "hu-HU", "HU"},
    LanguageInfo{"Greek", "el-GR", "EL"},
    LanguageInfo{"Korean", "ko-KR", "KO"},
    LanguageInfo{"Chinese (Simplified)", "zh-CN", "ZH"},
    LanguageInfo{"Japanese", "ja-JP", "JA"},
};

// "de_DE.UTF-8" -> "de", "pt-BR" -> "pt", "C" -> "c".
std::string languageSubtag(std::string_view locale) {
  std::string subtag;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    subtag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return subtag;
}

}  // namespace

std::span<const LanguageInfo> knownLanguages() { return kLanguages; }

const LanguageInfo* languageNamed(std::string_view name) {
  const auto it =
      std::find_if(kLanguages.begin(), kLanguages.end(), [&](const LanguageInfo& l) { return l.name == name; });
  return it == kLanguages.end() ? nullptr : &*it;
}

std::optional<std::string> languageForLocales(std::span<const std::string> languages,
                                              std::span<const std::string> locales) {
  // Locales are the outer loop, so the user's order decides, not the order of the offered
  // languages. Regions are ignored: "pt_PT" becomes "pt" and picks "Portuguese (Brazil)".
  for (const std::string& locale : locales) {
    const std::string wanted = languageSubtag(locale);
    // "C" becomes "c" and stops here; "POSIX" becomes "posix", which equals no subtag in the
    // table.
    if (wanted.size() < 2) continue;
    for (const std::string& name : languages) {
      const LanguageInfo* info = languageNamed(name);
      if (info && languageSubtag(info->locale) == wanted) return name;
    }
  }
  return std::nullopt;
}

std::vector<std::string> systemLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  // SDL ends the list with an entry whose language is null. The strings are copied because
  // SDL_free releases them with the list.
  for (const SDL_Locale* l = locales; l->language; ++l) {
    std::string name = l->language;
    if (l->country) name += std::string("-") + l->country;
    out.push_back(std::move(name));
  }
  SDL_free(locales);
  return out;
}

}  // namespace unveil
