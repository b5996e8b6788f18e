/*
 * Looks up interface texts by term and language, fills values into them and remembers the chosen
 * language in a TOML file. loadTerms turns CSV text into rows whose cells stand in the order of
 * languages_, so a language's position there is also its index in a row. The stored language is
 * the player's explicit choice; the current one may instead come from the system locales or the
 * first column. Subscribers are told when the current name changes, after the new state is in
 * place, and read it back themselves.
 */
#include "platform/text/Localization.hpp"

#include <SDL_rwops.h>
#include <fmt/format.h>
#include <toml++/toml.h>
#ifndef __EMSCRIPTEN__
#include <unicode/locid.h>
#include <unicode/msgfmt.h>
#include <unicode/unistr.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/resources/FileReader.hpp"
#include "platform/text/CsvReader.hpp"
#include "platform/text/Languages.hpp"
#include "platform/text/PluralMessage.hpp"

namespace unveil {

namespace {

constexpr std::string_view kLanguageKey = "language";

bool writeFile(const std::string& path, std::string_view text) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
  if (!file) return false;
  const bool written = SDL_RWwrite(file, text.data(), 1, text.size()) == text.size();
  // The close comes first in the condition so that it runs even after a short write. Its result
  // counts too, because buffered bytes may fail to reach the disk only then.
  return SDL_RWclose(file) == 0 && written;
}

// The platform's own settings file; an unreadable one counts as empty.
toml::table readPrefs(const std::string& path, Log& log) {
  const FileReader::Result read = FileReader::read(path);
  if (!read.ok()) {
    // A missing file is normal before a language has been stored, so it gives no warning.
    if (read.status != FileReader::Status::Missing)
      log.warning("Localization: " + read.problem + "; its settings are ignored");
    return {};
  }
  try {
    return toml::parse(read.text, path);
  } catch (const toml::parse_error& e) {
    log.warning(
        fmt::format("Localization: {}:{}: {}; its settings are ignored", path, e.source().begin.line, e.description()));
    return {};
  }
}

// {0, plural, ...}, {1, select, ...}: an argument with a style, which only ICU formats.
bool isMessagePattern(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    size_t j = i + 1;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    // No digits after the brace, as in "{name, ...}", means no numbered argument. "{0}" has digits
    // but no comma, so it is left to the plain replacement in term.
    if (j == i + 1) continue;
    while (j < text.size() && text[j] == ' ') ++j;
    if (j < text.size() && text[j] == ',') return true;
  }
  return false;
}

}  // namespace

Localization::Localization(Log& log, std::string prefsFile) : log_(log), prefsFile_(std::move(prefsFile)) {
  if (prefsFile_.empty()) return;
  // A missing key or a value that is not a string gives an empty name. The language is not checked
  // yet, as no table is loaded; resolveCurrentLanguage does that after loadTerms.
  storedLanguage_ = readPrefs(prefsFile_, log_)[kLanguageKey].value_or(std::string());
  current_ = storedLanguage_;
}

bool Localization::loadTerms(std::string_view csvText, std::string_view fileName) {
  CsvReader reader(csvText);
  bool ok = true;
  auto report = [&](int line, std::string_view problem) {
    log_.error(fmt::format("{}:{}: {}", fileName, line, problem));
    ok = false;
  };
  std::string problem;
  std::optional<CsvRow> header = reader.next(problem);
  // A bad header ends the load before any member is touched, so the terms loaded earlier stay in
  // use. Bad rows further down are reported and skipped, and the rest is still taken.
  if (!header || header->fields.size() < 2 || header->fields.front() != "Term") {
    report(1, header ? "the header must be Term followed by the language names" : problem);
    return false;
  }
  std::vector<std::string> languages(header->fields.begin() + 1, header->fields.end());
  std::map<std::string, std::vector<std::string>, std::less<>> terms;
  while (!reader.atEnd()) {
    // Taken before reading, since a row that fails to parse brings no line number of its own.
    const int line = reader.line();
    std::optional<CsvRow> row = reader.next(problem);
    if (!row) {
      report(line, problem);
      continue;
    }
    // This must come before the column check, which would report a blank line as one column too
    // few.
    if (row->fields.size() == 1 && row->fields.front().empty()) continue;  // blank line
    // Equal widths are what make the lookups by column in term and textIn stay in range: a header
    // of Term and two languages requires three fields, leaving two texts per row.
    if (row->fields.size() != header->fields.size()) {
      report(line, fmt::format("{} columns where the header has {}", row->fields.size(), header->fields.size()));
      continue;
    }
    std::string key = std::move(row->fields.front());
    if (key.empty()) {
      report(line, "a row without a term");
      continue;
    }
    std::vector<std::string> texts(std::make_move_iterator(row->fields.begin() + 1),
                                   std::make_move_iterator(row->fields.end()));
    // The first definition wins and a repeated one is dropped. The key is copied into the map, not
    // moved, because the message still needs it.
    if (!terms.emplace(key, std::move(texts)).second) report(line, fmt::format("term {} is already defined", key));
  }
  // Languages and terms are replaced together, before resolveCurrentLanguage may notify, so
  // subscribers find the new table. Clearing the warnings lets gaps in this table be logged
  // afresh.
  languages_ = std::move(languages);
  terms_ = std::move(terms);
  warned_.clear();
  resolveCurrentLanguage();
  return ok;
}

// Returns false when a stored choice the table knows takes precedence, or when no locale matches.
// The pick is not written to the preferences, so it never counts as the player's choice.
bool Localization::pickFromLocales(const std::vector<std::string>& locales) {
  if (!storedLanguage_.empty() && std::find(languages_.begin(), languages_.end(), storedLanguage_) != languages_.end())
    return false;
  const std::optional<std::string> picked = languageForLocales(languages_, locales);
  if (!picked) return false;
  if (*picked != current_) {
    current_ = *picked;
    notify();
  }
  return true;
}

// Prefers the stored choice, then the current language if the table still has it, then the first
// column. Reloading a table without a change of language name notifies nobody.
void Localization::resolveCurrentLanguage() {
  const auto known = [&](const std::string& name) {
    return std::find(languages_.begin(), languages_.end(), name) != languages_.end();
  };
  const std::string previous = current_;
  if (known(storedLanguage_))
    current_ = storedLanguage_;
  else if (!known(current_))
    current_ = languages_.empty() ? std::string() : languages_.front();
  if (current_ != previous) notify();
}

const std::vector<std::string>& Localization::languages() const { return languages_; }

const std::string& Localization::currentLanguage() const { return current_; }

bool Localization::setCurrentLanguage(std::string_view name) {
  if (std::find(languages_.begin(), languages_.end(), name) == languages_.end()) {
    log_.warning(fmt::format("Localization: unknown language {}; staying with {}", name, current_));
    return false;
  }
  // Compared with the stored name, not the current one: choosing the language that the locales had
  // already picked must still be saved, though nobody needs to be notified.
  if (storedLanguage_ != name) {
    storedLanguage_ = std::string(name);
    storeLanguage();
  }
  if (current_ == name) return true;
  current_ = std::string(name);
  notify();
  return true;
}

// The file may hold other platform settings; they are kept. It is written to a temporary file
// first, so a crash mid-write leaves the old file whole.
void Localization::storeLanguage() const {
  if (prefsFile_.empty()) return;
  // Read again at each save, so settings written to the file since the start are carried over.
  toml::table prefs = readPrefs(prefsFile_, log_);
  prefs.insert_or_assign(kLanguageKey, storedLanguage_);
  std::ostringstream text;
  text << prefs << "\n";
  // The temporary file sits beside the real one, since a rename cannot cross file systems.
  const std::string temporary = prefsFile_ + ".tmp";
  if (!writeFile(temporary, text.str()) || std::rename(temporary.c_str(), prefsFile_.c_str()) != 0)
    log_.warning(
        fmt::format("Localization: could not keep the language in {}; it applies to this run only", prefsFile_));
}

// Never fails: without a text it returns the key itself, so a gap shows on screen. The log gets
// one warning per gap until the next loadTerms.
std::string Localization::term(std::string_view key) const {
  const auto it = terms_.find(key);
  const auto column = std::find(languages_.begin(), languages_.end(), current_);
  const std::string* text = nullptr;
  if (it != terms_.end() && column != languages_.end())
    text = &it->second[static_cast<size_t>(column - languages_.begin())];
  if (text && !text->empty()) return *text;
  // A missing row is the same in every language; an empty cell is one language's gap.
  if (it == terms_.end()) {
    if (warned_.insert(std::string(key)).second)
      log_.warning(fmt::format("Localization: no term {}; showing the key", key));
  } else if (warned_.insert(fmt::format("{}\n{}", key, current_)).second) {
    log_.warning(fmt::format("Localization: term {} has no {} text; showing the key", key, current_));
  }
  return std::string(key);
}

// Texts with styled arguments go to a message formatter; others get a plain replacement of {0},
// {1} and so on. Missing terms reach this point as their key.
std::string Localization::term(std::string_view key, std::initializer_list<std::string_view> values) const {
  const std::string text = term(key);
  if (isMessagePattern(text)) {
    const LanguageInfo* info = languageNamed(current_);
#ifdef __EMSCRIPTEN__
    // The page's ICU has no data for message formats: the table's own reading of them.
    if (std::optional<std::string> formatted =
            PluralMessage::format(text, info ? info->locale : "en-US", std::vector<std::string_view>(values)))
      return *formatted;
    const std::string problem = "not read";
#else
    // One status runs through all the ICU steps. ICU calls do nothing once it holds a failure, so
    // the first error is the one reported.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(info ? info->locale : "en-US", status);
    icu::MessageFormat format(
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))), locale, status);
    std::vector<icu::Formattable> args;
    for (std::string_view value : values) {
      // Plural rules need a number, so values that read as whole numbers are passed as such. ICU
      // then also writes them the locale's way: "1000" in a bare {0} becomes "1,000" in en-US,
      // while the plain replacement below would keep "1000".
      if (const std::optional<long long> number = PluralMessage::wholeNumber(value))
        args.emplace_back(static_cast<int64_t>(*number));
      else
        args.emplace_back(
            icu::UnicodeString::fromUTF8(icu::StringPiece(value.data(), static_cast<int32_t>(value.size()))));
    }
    icu::UnicodeString formatted;
    icu::FieldPosition position;
    if (U_SUCCESS(status)) format.format(args.data(), static_cast<int32_t>(args.size()), formatted, position, status);
    if (U_SUCCESS(status)) {
      std::string out;
      formatted.toUTF8String(out);
      return out;
    }
    const std::string problem = u_errorName(status);
#endif
    // After this warning the text goes on to the loop below, which still fills any bare {0} in it.
    if (warned_.insert(fmt::format("{}\n{}\nmessage", key, current_)).second)
      log_.warning(
          fmt::format("Localization: the {} text of term {} is not a valid message ({}); showing it as written",
                      current_, key, problem));
  }
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
    // Accepts one or two digits between the braces, which also keeps stoi within range: "{12}" has
    // its closing brace three places on. A number without a value, such as {5} with two values,
    // stays as written.
    if (close != std::string::npos && close > i + 1 && close - i <= 3 &&
        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                    text.begin() + static_cast<std::ptrdiff_t>(close), [](char c) { return c >= '0' && c <= '9'; })) {
      const size_t n = static_cast<size_t>(std::stoi(text.substr(i + 1, close - i - 1)));
      if (n < values.size()) {
        out += *(values.begin() + n);
        // Jumping to the closing brace means an inserted value is not scanned again: "{0} of {1}"
        // with "3" and "{0}" gives "3 of {0}".
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool Localization::hasTerm(std::string_view key) const { return terms_.find(key) != terms_.end(); }

std::vector<std::string> Localization::termKeys() const {
  std::vector<std::string> keys;
  keys.reserve(terms_.size());
  for (const auto& [key, texts] : terms_) keys.push_back(key);
  return keys;
}

// Unlike term, this neither warns nor falls back to the key. An unknown term, an unknown language
// and an empty cell all give an empty string.
std::string Localization::textIn(std::string_view key, std::string_view language) const {
  const auto it = terms_.find(key);
  const auto column = std::find(languages_.begin(), languages_.end(), language);
  if (it == terms_.end() || column == languages_.end()) return {};
  return it->second[static_cast<size_t>(column - languages_.begin())];
}

// Builds the message without formatting it, so it finds errors in the pattern but not in the
// values. An empty result means no problem, as for texts without styled arguments.
std::string Localization::messageProblem(std::string_view text, std::string_view language) {
  if (!isMessagePattern(text)) return {};
  const LanguageInfo* info = languageNamed(language);
#ifdef __EMSCRIPTEN__
  (void)info;
  return {};  // checked where the terms are checked, on the desktop
#else
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(info ? info->locale : "en-US", status);
  const icu::MessageFormat format(
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))), locale, status);
  return U_SUCCESS(status) ? std::string() : std::string(u_errorName(status));
#endif
}

int Localization::subscribe(std::function<void()> onLanguageChanged) {
  const int id = nextSubscriber_++;
  subscribers_.emplace(id, std::move(onLanguageChanged));
  return id;
}

void Localization::unsubscribe(int id) { subscribers_.erase(id); }

// A subscriber may unsubscribe itself or others while being told; those removed are not called.
void Localization::notify() {
  // The ids are copied first because a callback may change the map during the loop. Subscribers
  // added meanwhile are not called in this round.
  std::vector<int> ids;
  for (const auto& [id, callback] : subscribers_) ids.push_back(id);
  for (int id : ids) {
    const auto it = subscribers_.find(id);
    if (it != subscribers_.end()) {
      // Called through a copy, since a callback that unsubscribes itself would otherwise destroy
      // the function while it runs.
      const std::function<void()> callback = it->second;
      callback();
    }
  }
}

}  // namespace unveil
