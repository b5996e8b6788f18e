#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unveil {

struct CsvRow {
  int line = 0;  // where the row starts, counted from 1
  std::vector<std::string> fields;
};

// Reads RFC 4180 comma-separated text row by row: fields optionally quoted, a quoted field may
// hold commas, line breaks and doubled quotes; lines end in CRLF or LF. A UTF-8 byte-order mark
// at the start is skipped.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text);

  bool atEnd() const;
  // The line the next row starts on.
  int line() const;
  // The next row, or nullopt with `problem` set; the rest of that line is skipped. A quoted field
  // that never closes takes the rest of the text with it.
  std::optional<CsvRow> next(std::string& problem);

 private:
  char peek() const;
  bool atLineEnd() const;
  std::optional<std::string> unquoted(std::string& problem);
  std::optional<std::string> quoted(std::string& problem);
  void endLine();
  void skipLine();

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace unveil
