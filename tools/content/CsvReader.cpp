/*
 * Splits text into records in one pass, with a position and a line counter shared by all the
 * steps. Each field reader stops at the comma, line break or end of text behind its field, and
 * readRecord() decides from that whether another field follows. The first error ends the reading:
 * records completed before it stay in the result, the broken one is left out.
 */
#include "CsvReader.hpp"

namespace unveil::content {

namespace {

class Parser {
public:
  explicit Parser(std::string_view text) : text_(text) {}

  CsvReader::Result run() {
    while (pos_ < text_.size() && !result_.error) readRecord();
    return std::move(result_);
  }

private:
  void readRecord() {
    CsvReader::Record record{line_, {}};
    for (;;) {
      record.fields.push_back(peek() == '"' ? quotedField() : plainField());
      if (result_.error) return;
      // A comma promises another field, even an empty one: "a," at the end of the text gives the
      // two fields "a" and "".
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      endOfLine();
      break;
    }
    if (!result_.error) result_.records.push_back(std::move(record));
  }

  std::string plainField() {
    std::string field;
    while (pos_ < text_.size() && !atFieldEnd()) {
      if (text_[pos_] == '"') {
        fail(line_, "quote inside a field that does not start with a quote");
        return field;
      }
      if (text_[pos_] == '\r') {
        fail(line_, "carriage return without a line feed");
        return field;
      }
      field += text_[pos_++];
    }
    return field;
  }

  std::string quotedField() {
    const std::size_t startLine = line_;
    std::string field;
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size()) {
        // line_ has run on to the end of the text by now, so the error names the line where the
        // field opened.
        fail(startLine, "quoted field is never closed");
        return field;
      }
      const char c = text_[pos_++];
      if (c == '"') {
        // A quote directly followed by another is kept as one quote and reading goes on; a quote
        // on its own closes the field.
        if (peek() != '"') break;
        ++pos_;
      } else if (c == '\n') {
        ++line_;
      }
      field += c;
    }
    if (pos_ < text_.size() && !atFieldEnd()) fail(line_, "text after a closing quote");
    return field;
  }

  void endOfLine() {
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == '\r') ++pos_;
    ++pos_;  // the line feed atFieldEnd() found
    ++line_;
  }

  // Reads text_[pos_] without a bounds check, so callers test pos_ first.
  bool atFieldEnd() const {
    const char c = text_[pos_];
    return c == ',' || c == '\n' ||
           (c == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n');
  }

  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

  void fail(std::size_t line, std::string what) {
    if (!result_.error) result_.error = CsvReader::Error{line, std::move(what)};
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  CsvReader::Result result_;
};

}  // namespace

CsvReader::Result CsvReader::parse(std::string_view text) { return Parser(text).run(); }

}  // namespace unveil::content
