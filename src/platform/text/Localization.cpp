#include "platform/text/Localization.hpp"

#include <SDL_rwops.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace unveil {

namespace {

constexpr std::string_view kLanguageKey = "language";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct CsvRow {
  int line = 0;
  std::vector<std::string> fields;
};

// RFC 4180: fields separated by commas, optionally quoted; a quoted field may hold commas, line
// breaks and doubled quotes. Lines end in CRLF or LF.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) text_.remove_prefix(kByteOrderMark.size());
  }

  bool atEnd() const { return pos_ >= text_.size(); }

  // The next row, or nullopt with `problem` set (the rest of its line is skipped). `stop` says the
  // text cannot be read any further (a quote that never closes).
  std::optional<CsvRow> next(std::string& problem, bool& stop) {
    CsvRow row{line_, {}};
    for (;;) {
      std::optional<std::string> field = peek() == '"' ? quoted(problem, stop) : unquoted(problem);
      if (!field) {
        if (!stop) skipLine();
        return std::nullopt;
      }
      row.fields.push_back(std::move(*field));
      if (peek() != ',') break;
      ++pos_;
    }
    endLine();
    return row;
  }

  int line() const { return line_; }

 private:
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  bool atLineEnd() const { return atEnd() || peek() == '\n' || peek() == '\r'; }

  std::optional<std::string> unquoted(std::string& problem) {
    std::string field;
    while (!atLineEnd() && peek() != ',') {
      if (peek() == '"') {
        problem = "a quote inside a field that does not start with one";
        return std::nullopt;
      }
      field.push_back(text_[pos_++]);
    }
    return field;
  }

  std::optional<std::string> quoted(std::string& problem, bool& stop) {
    const int startLine = line_;
    std::string field;
    ++pos_;
    for (;;) {
      if (atEnd()) {
        problem = fmt::format("the quoted field that starts on line {} never closes", startLine);
        stop = true;
        return std::nullopt;
      }
      const char c = text_[pos_++];
      if (c == '"' && peek() == '"') {
        field.push_back('"');
        ++pos_;
      } else if (c == '"') {
        break;
      } else {
        if (c == '\n') ++line_;
        field.push_back(c);
      }
    }
    if (atLineEnd() || peek() == ',') return field;
    problem = "text after the closing quote of a field";
    return std::nullopt;
  }

  void endLine() {
    if (peek() == '\r') ++pos_;
    if (peek() == '\n') ++pos_;
    ++line_;
  }

  void skipLine() {
    while (!atLineEnd()) ++pos_;
    endLine();
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

std::optional<std::string> readFile(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string text;
  char buffer[4096];
  size_t got;
  while ((got = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0) text.append(buffer, got);
  SDL_RWclose(file);
  return text;
}

bool writeFile(const std::string& path, std::string_view text) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
  if (!file) return false;
  const bool written = SDL_RWwrite(file, text.data(), 1, text.size()) == text.size();
  return SDL_RWclose(file) == 0 && written;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view keyOf(std::string_view line) { return line.substr(0, line.find('=')); }

}  // namespace

Localization::Localization(Log& log, std::string prefsFile) : log_(log), prefsFile_(std::move(prefsFile)) {
  if (prefsFile_.empty()) return;
  const std::optional<std::string> text = readFile(prefsFile_);
  if (!text) return;
  for (const std::string& line : splitLines(*text))
    if (keyOf(line) == kLanguageKey && line.size() > kLanguageKey.size()) storedLanguage_ = line.substr(kLanguageKey.size() + 1);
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
  bool stop = false;
  std::optional<CsvRow> header = reader.next(problem, stop);
  if (!header || header->fields.size() < 2 || header->fields.front() != "Term") {
    report(1, header ? "the header must be Term followed by the language names" : problem);
    return false;
  }
  std::vector<std::string> languages(header->fields.begin() + 1, header->fields.end());
  std::map<std::string, std::vector<std::string>, std::less<>> terms;
  while (!reader.atEnd() && !stop) {
    const int line = reader.line();
    std::optional<CsvRow> row = reader.next(problem, stop);
    if (!row) {
      report(line, problem);
      continue;
    }
    if (row->fields.size() == 1 && row->fields.front().empty()) continue;  // blank line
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
    if (!terms.emplace(key, std::move(texts)).second) report(line, fmt::format("term {} is already defined", key));
  }
  languages_ = std::move(languages);
  terms_ = std::move(terms);
  warned_.clear();
  resolveCurrentLanguage();
  return ok;
}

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
  if (storedLanguage_ != name) {
    storedLanguage_ = std::string(name);
    storeLanguage();
  }
  if (current_ == name) return true;
  current_ = std::string(name);
  notify();
  return true;
}

// The file may hold other platform settings; only the language line is replaced. It is written
// to a temporary file first, so a crash mid-write leaves the old file whole.
void Localization::storeLanguage() const {
  if (prefsFile_.empty()) return;
  if (storedLanguage_.find_first_of("\r\n") != std::string::npos) return;
  std::vector<std::string> lines = splitLines(readFile(prefsFile_).value_or(""));
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return keyOf(l) == kLanguageKey; }),
              lines.end());
  lines.push_back(fmt::format("{}={}", kLanguageKey, storedLanguage_));
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  const std::string temporary = prefsFile_ + ".tmp";
  if (!writeFile(temporary, text) || std::rename(temporary.c_str(), prefsFile_.c_str()) != 0)
    log_.warning(fmt::format("Localization: could not keep the language in {}; it applies to this run only", prefsFile_));
}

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

bool Localization::hasTerm(std::string_view key) const { return terms_.find(key) != terms_.end(); }

int Localization::subscribe(std::function<void()> onLanguageChanged) {
  const int id = nextSubscriber_++;
  subscribers_.emplace(id, std::move(onLanguageChanged));
  return id;
}

void Localization::unsubscribe(int id) { subscribers_.erase(id); }

// A subscriber may unsubscribe itself or others while being told; those removed are not called.
void Localization::notify() {
  std::vector<int> ids;
  for (const auto& [id, callback] : subscribers_) ids.push_back(id);
  for (int id : ids) {
    const auto it = subscribers_.find(id);
    if (it != subscribers_.end()) {
      const std::function<void()> callback = it->second;
      callback();
    }
  }
}

}  // namespace unveil
