/*
 * Splits CSV text into rows in one forward pass over a view of the caller's text, so that text
 * must outlive the reader. next() picks quoted() or unquoted() by a field's first character; both
 * stop at the comma or line end, which next() then consumes. After a bad field it moves on to a
 * later line, so a caller can report the problem and keep calling until atEnd().
 */
#include "platform/text/CsvReader.hpp"

#include <fmt/format.h>

namespace unveil {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(std::string_view text) : text_(text) {
  if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) text_.remove_prefix(kByteOrderMark.size());
}

bool CsvReader::atEnd() const { return pos_ >= text_.size(); }

int CsvReader::line() const { return line_; }

// The NUL at the end matches no quote, comma or line break, so callers can look ahead without a
// bounds check.
char CsvReader::peek() const { return atEnd() ? '\0' : text_[pos_]; }

bool CsvReader::atLineEnd() const { return atEnd() || peek() == '\n' || peek() == '\r'; }

std::optional<CsvRow> CsvReader::next(std::string& problem) {
  CsvRow row{line_, {}};
  for (;;) {
    std::optional<std::string> field = peek() == '"' ? quoted(problem) : unquoted(problem);
    if (!field) {
      skipLine();
      return std::nullopt;
    }
    row.fields.push_back(std::move(*field));
    if (peek() != ',') break;
    ++pos_;
  }
  endLine();
  return row;
}

std::optional<std::string> CsvReader::unquoted(std::string& problem) {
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

std::optional<std::string> CsvReader::quoted(std::string& problem) {
  const int startLine = line_;
  std::string field;
  ++pos_;
  for (;;) {
    if (atEnd()) {
      problem = fmt::format("the quoted field that starts on line {} never closes", startLine);
      return std::nullopt;
    }
    const char c = text_[pos_++];
    // In "a""b" the doubled quote adds one quote to the field; a lone one closes it.
    if (c == '"' && peek() == '"') {
      field.push_back('"');
      ++pos_;
    } else if (c == '"') {
      break;
    } else {
      // endLine() counts one line a row, so breaks inside quotes are counted here.
      if (c == '\n') ++line_;
      field.push_back(c);
    }
  }
  if (atLineEnd() || peek() == ',') return field;
  problem = "text after the closing quote of a field";
  return std::nullopt;
}

void CsvReader::endLine() {
  if (peek() == '\r') ++pos_;
  if (peek() == '\n') ++pos_;
  ++line_;
}

void CsvReader::skipLine() {
  while (!atLineEnd()) ++pos_;
  endLine();
}

}  // namespace unveil
