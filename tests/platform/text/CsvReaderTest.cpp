/*
 * Checks how CsvReader splits text into rows of fields and what it reports for a malformed row.
 * The two tables go through readAll, which turns a whole text into either its rows or its first
 * problem. The last test calls the reader directly, because readAll stops at a problem and can't
 * show what follows it.
 */
#include "platform/text/CsvReader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <variant>

namespace unveil {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every row of the text, or the first problem as "line: problem".
std::variant<Rows, std::string> readAll(std::string_view text) {
  CsvReader reader(text);
  Rows rows;
  std::string problem;
  while (!reader.atEnd()) {
    // Taken before next moves the reader on. The row must report this starting line even when a
    // quoted field carries it over several lines.
    const int line = reader.line();
    std::optional<CsvRow> row = reader.next(problem);
    if (!row) return std::to_string(line) + ": " + problem;
    EXPECT_EQ(row->line, line);
    rows.push_back(row->fields);
  }
  return rows;
}

TEST(CsvReader, ReadsFieldsTheWayRfc4180WritesThem) {
  struct Case {
    std::string text;
    Rows rows;
  };
  // A lone newline is one row with one empty field, while an empty text has no rows at all. The
  // three bytes before Term are a UTF-8 byte order mark and must not become part of the field.
  const Case cases[] = {
      {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"\xEF\xBB\xBFTerm,x\n", {{"Term", "x"}}},
      {"\"a,b\",\"say \"\"hi\"\"\"\n", {{"a,b", "say \"hi\""}}},
      {"\"two\nlines\",z\n", {{"two\nlines", "z"}}},
      {"\"crlf\r\ninside\",z\r\n", {{"crlf\r\ninside", "z"}}},
      {",,\n", {{"", "", ""}}},
      {"a,\n", {{"a", ""}}},
      {"\"\",x\n", {{"", "x"}}},
      {" spaced , kept \n", {{" spaced ", " kept "}}},
      {"\n", {{""}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const auto result = readAll(c.text);
    // Stops before std::get<Rows> would throw on a result that holds a problem.
    ASSERT_TRUE(std::holds_alternative<Rows>(result)) << std::get<std::string>(result);
    EXPECT_EQ(std::get<Rows>(result), c.rows) << testing::PrintToString(c.text);
  }
}

TEST(CsvReader, ProblemsNameTheLineTheRowStartsOn) {
  struct Case {
    std::string text;
    std::string problem;
  };
  const Case cases[] = {
      {"a,b\nx\"y,z\n", "2: a quote inside a field that does not start with one"},
      {"a\n\"closed\"x,z\n", "2: text after the closing quote of a field"},
      {"\"a\nb\",c\n\"open,d\ne\n", "3: the quoted field that starts on line 3 never closes"},
  };
  for (const Case& c : cases) {
    const auto result = readAll(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << testing::PrintToString(c.text);
    EXPECT_EQ(std::get<std::string>(result), c.problem);
  }
}

TEST(CsvReader, ABadRowIsSkippedAndReadingGoesOnAtTheNextLine) {
  CsvReader reader("a,b\nbad\"row,x\nc,d\n");
  std::string problem;
  ASSERT_TRUE(reader.next(problem));
  EXPECT_FALSE(reader.next(problem));
  const std::optional<CsvRow> after = reader.next(problem);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->line, 3);
  EXPECT_THAT(after->fields, testing::ElementsAre("c", "d"));
  EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace unveil
