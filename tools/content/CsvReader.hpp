#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unveil::content {

// Comma-separated values as RFC 4180 has them: fields may be quoted, a quoted field may
// hold commas, line breaks and doubled quotes. Records end at CRLF or LF; a line break at
// the very end does not start another record.
class CsvReader {
public:
  struct Record {
    std::size_t line = 0;  // line the record starts on, counted from 1
    std::vector<std::string> fields;
  };
  struct Error {
    std::size_t line = 0;
    std::string what;
  };
  struct Result {
    std::vector<Record> records;
    std::optional<Error> error;  // reading stops at the first malformed spot
  };

  static Result parse(std::string_view text);
};

}  // namespace unveil::content
