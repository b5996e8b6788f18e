#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.hpp"

namespace unveil {

// The terms table of the interface languages: one row a term, one column a language. The current
// language is chosen by name and kept across runs in the platform's own small settings file.
class Localization {
 public:
  // prefsFile: the platform's own small TOML settings file (platform.toml in the pref folder) where the
  // language is kept as `language = "Turkish"`; empty = not kept.
  Localization(Log& log, std::string prefsFile);

  // UTF-8 RFC 4180 CSV with the header "Term" followed by the language names (English (United
  // States), Portuguese (Brazil), German (Germany), Turkish, Spanish, Polish, Hungarian, Greek,
  // Korean, Chinese (Simplified), Japanese); each bad row is logged with its line number and
  // skipped. False on any error.
  bool loadTerms(std::string_view csvText, std::string_view fileName);
  const std::vector<std::string>& languages() const;
  // The stored language when the table has it, else the one picked from the system's locales,
  // else the first language column.
  const std::string& currentLanguage() const;
  // Before a language was ever chosen (none stored): the first of the system's preferred locales
  // that the table speaks becomes the current language, without being stored, so the player's
  // own choice later is what is kept. True when it picked one.
  bool pickFromLocales(const std::vector<std::string>& locales);
  // An unknown name: a warning, nothing changes, false. Otherwise switches, stores it and tells the
  // subscribers (when it changed).
  bool setCurrentLanguage(std::string_view name);
  // A missing term or an empty translation reads as the key itself, with one warning per missing key
  // and per empty translation.
  std::string term(std::string_view key) const;
  // The term's text with its numbered placeholders ({0}, {1}, …) filled with `values`, so each
  // language orders its own words; a placeholder without a value stays as it is. A text that
  // carries an ICU argument with a style ("{0, plural, one {# key} other {# keys}}") is
  // formatted as an ICU message by the current language's locale, so each language picks its own
  // plural form; a value that is a whole number goes in as a number, any other as text.
  std::string term(std::string_view key, std::initializer_list<std::string_view> values) const;
  bool hasTerm(std::string_view key) const;
  // Every term of the table, in name order, and a term's text as written in one language (empty
  // when either is unknown): for checks that compare what the screen shows with the table.
  std::vector<std::string> termKeys() const;
  std::string textIn(std::string_view key, std::string_view language) const;

  // Why `text` cannot be formatted as the language's ICU message (the ICU error's name), or empty
  // when it can or is plain text with numbered placeholders only.
  static std::string messageProblem(std::string_view text, std::string_view language);

  int subscribe(std::function<void()> onLanguageChanged);
  void unsubscribe(int id);

 private:
  void resolveCurrentLanguage();
  void storeLanguage() const;
  void notify();

  Log& log_;
  std::string prefsFile_;
  std::string storedLanguage_;
  std::string current_;
  std::vector<std::string> languages_;
  std::map<std::string, std::vector<std::string>, std::less<>> terms_;
  mutable std::set<std::string, std::less<>> warned_;
  std::map<int, std::function<void()>> subscribers_;
  int nextSubscriber_ = 1;
};

}  // namespace unveil
