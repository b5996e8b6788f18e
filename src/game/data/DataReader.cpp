/*
 * Loads text resources and cuts them into lines and then into fields for questions, aliases and
 * picture names. Reads of a single line scan the text for its span and copy only that, while
 * whole-file reads go through views into the loaded text. Field cutting accepts whatever it is
 * given; the checks on image ids, field counts and language codes sit in the readers above it,
 * which log a bad entry or quietly return nothing.
 */
#include "game/data/DataReader.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/log/Log.hpp"
#include "platform/resources/Resources.hpp"

namespace unveil::game {

namespace {

// Where line `index` of `text` starts and ends, and how many lines the text has.
struct LineSpan {
  bool found = false;
  size_t begin = 0;
  size_t end = 0;
  int lineCount = 0;
};

// The scan goes on after the wanted line is found, because the line count needs the whole text.
// "a\nb\n" counts as 3 lines, the last one empty, and a negative index matches none of them.
LineSpan findLine(std::string_view text, int index) {
  LineSpan span;
  size_t lineStart = 0;
  int line = 0;
  const char* data = text.data();
  for (;;) {
    const void* hit = std::memchr(data + lineStart, '\n', text.size() - lineStart);
    const size_t lineEnd = hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : text.size();
    if (line == index) {
      span.found = true;
      span.begin = lineStart;
      span.end = lineEnd;
    }
    ++line;
    if (!hit) break;
    lineStart = lineEnd + 1;
  }
  span.lineCount = line;
  return span;
}

// Field access returns a reference, so the empty answer needs a string that outlives the call.
const std::string kEmpty;

}  // namespace

std::optional<std::string> DataReader::GetLine(Resources& resources, std::string_view FileName, int index,
                                               int* LenSize) {
  std::optional<std::string> text = resources.loadText(FileName);
  if (!text) {
    if (LenSize) *LenSize = 0;
    return std::nullopt;
  }
  const LineSpan span = findLine(*text, index);
  if (LenSize) *LenSize = span.lineCount;
  if (!span.found) return std::nullopt;
  return text->substr(span.begin, span.end - span.begin);
}

// Gives at least one field: an empty line yields a single empty one, and "a//b" yields "a", "" and
// "b".
std::vector<std::string> DataReader::GetLineStr(std::string_view line) {
  std::vector<std::string> fields;
  fields.reserve(kFieldCount);
  size_t start = 0;
  for (;;) {
    const size_t slash = line.find('/', start);
    if (slash == std::string_view::npos) {
      fields.emplace_back(line.substr(start));
      return fields;
    }
    fields.emplace_back(line.substr(start, slash - start));
    start = slash + 1;
  }
}

std::optional<std::vector<std::string>> DataReader::GetLineStr(const std::optional<std::string>& line) {
  if (!line) return std::nullopt;
  return GetLineStr(std::string_view(*line));
}

// The views point into the caller's text, which has to stay alive and unchanged while they are
// used.
std::vector<std::string_view> DataReader::Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const size_t feed = text.find('\n');
    lines.push_back(text.substr(0, feed));
    if (feed == std::string_view::npos) return lines;
    text.remove_prefix(feed + 1);
  }
}

std::vector<std::vector<std::string>> DataReader::GetLines(Resources& resources, std::string_view FileName) {
  std::vector<std::vector<std::string>> lines;
  std::optional<std::string> text = resources.loadText(FileName);
  if (!text) return lines;
  for (std::string_view line : Lines(*text)) lines.push_back(GetLineStr(line));
  return lines;
}

std::optional<int> DataReader::ParseImageId(std::string_view text) {
  if (text.empty() || text == "-") return std::nullopt;
  const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
  // Only one leading '-' is allowed for, so "--5" and "+5" are refused here.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits alone are not enough: 2147483648 does not fit an int and gives nothing instead of a
  // wrapped id.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int DataReader::ImageIdOrZero(const std::vector<std::string>& fields) {
  if (fields.empty()) return 0;
  return ParseImageId(fields.front()).value_or(0);
}

const std::string& DataReader::Question::field(size_t i) const { return i < fields.size() ? fields[i] : kEmpty; }

AnswerCheck::Names DataReader::Question::names() const {
  // Name 0 comes from field 1, since field 0 holds the image id. A short line leaves the names it
  // lacks empty.
  AnswerCheck::Names names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = field(i + 1);
  return names;
}

DataReader::Question DataReader::ReadQuestion(Resources& resources, Log& log, std::string_view FileName, int index) {
  Question question;
  const std::string where = std::string(FileName) + ": question line " + std::to_string(index);
  // The line count is filled in even when the line is not found, so the error below can report it.
  std::optional<std::string> line = GetLine(resources, FileName, index, &question.LenSize);
  if (!line) {
    log.error(where + " is missing (the file has " + std::to_string(question.LenSize) + " lines)");
    return question;
  }
  question.fields = GetLineStr(std::string_view(*line));
  // The fields are stored before this check, so a caller still has what a short line held. Each
  // early return leaves the question invalid with image id 0.
  if (question.fields.size() < kFieldCount) {
    log.error(where + " has only " + std::to_string(question.fields.size()) + " of the " + std::to_string(kFieldCount) +
              " fields");
    return question;
  }
  std::optional<int> id = ParseImageId(question.fields.front());
  if (!id) {
    log.error(where + " has the image id \"" + question.fields.front() + "\", which is not a decimal integer");
    return question;
  }
  question.valid = true;
  question.imageId = *id;
  return question;
}

std::optional<DataReader::AliasLine> DataReader::ParseAliasLine(std::string_view line) {
  const std::vector<std::string> fields = GetLineStr(line);
  if (fields.empty()) return std::nullopt;
  const std::optional<int> id = ParseImageId(fields.front());
  if (!id) return std::nullopt;
  AliasLine out;
  out.imageId = *id;
  for (size_t i = 1; i < fields.size(); ++i) {
    const std::string& field = fields[i];
    // Only the first colon separates code and name, so a name may contain further colons.
    const size_t colon = field.find(':');
    const auto& codes = AnswerCheck::kLanguageCodes;
    const auto code = colon == std::string::npos
                          ? codes.end()
                          : std::find(codes.begin(), codes.end(), std::string_view(field).substr(0, colon));
    // The missing-code test comes first: it also covers an entry without a colon, for which the
    // second test would mean nothing.
    if (code == codes.end() || colon + 1 == field.size()) {
      out.refused.push_back(field);
      continue;
    }
    // The language is stored as the position of its code in kLanguageCodes, so reordering that
    // list changes which language an alias belongs to.
    out.aliases.push_back({static_cast<size_t>(code - codes.begin()), field.substr(colon + 1)});
  }
  return out;
}

AnswerCheck::Aliases DataReader::ReadAliases(Resources& resources, Log& log, std::string_view FileName, int imageId) {
  const std::optional<std::string> text = resources.loadText(std::string(FileName));
  if (!text) return {};
  for (std::string_view line : Lines(*text)) {
    const std::optional<AliasLine> parsed = ParseAliasLine(line);
    // The first line with the wanted id decides; a second line for the same id is not reached. Bad
    // entries on other champions' lines are not logged.
    if (!parsed || parsed->imageId != imageId) continue;
    for (const std::string& refused : parsed->refused) {
      log.warning(std::string(FileName) + ": image id " + std::to_string(imageId) + ": \"" + refused +
                  "\" is no language code and name, left out");
    }
    return parsed->aliases;
  }
  return {};
}

std::optional<std::string> DataReader::SkillsPictureOf(Resources& resources, std::string_view FileName, int index) {
  const std::optional<std::string> line = GetLine(resources, FileName, index);
  const std::vector<std::string> fields = line ? GetLineStr(std::string_view(*line)) : std::vector<std::string>{};
  // Only the id is checked here, not the number of fields. The name is built from the id as
  // written, so "012" keeps its zero.
  if (fields.empty() || !ParseImageId(fields.front())) return std::nullopt;
  return std::string(kSkillsPicturePrefix) + fields.front();
}

}  // namespace unveil::game
