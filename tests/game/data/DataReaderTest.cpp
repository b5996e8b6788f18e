/*
 * Checks how a slash-separated question file turns into lines, fields, image ids and whole
 * questions. A test writes its text as MyData.txt into the fixture's resource directory and reads
 * it back through Resources under the name without the extension. The tests climb in layers:
 * cutting at line feeds, cutting at slashes, parsing the id, and then ReadQuestion, which needs
 * all three to succeed before it calls a question valid. What ReadQuestion rejects goes to the
 * shared log, so tests of it also check the captured lines.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/data/DataReader.hpp"
#include "game/data/TestFiles.hpp"
#include "platform/log/Log.hpp"
#include "platform/resources/Resources.hpp"

namespace unveil::game {
namespace {

using Fields = std::vector<std::string>;

// A full line of 11 fields: the id at index 0, six Latin-letter names, then the Greek, Korean,
// Chinese and Japanese names at 7 to 10. Tests rely on the Japanese name being last.
const std::string kAhri = "103/AHRI/AHRI/AHRI/AHRI/AHRI/AHRI/Άρι/아리/阿狸/アーリ";
const std::string kTwistedFate =
    "4/TWISTED FATE/TWISTED FATE/TWISTED FATE/TWISTED FATE/TWISTED FATE/TWISTED FATE/Τουίστεντ Φέιτ/트위스티드 페이트/"
    "崔斯特/ツイステッド・フェイト";

// The members are built in the order they are declared, and resources takes both the directory's
// path and the log, so it has to stay last.
class DataReaderTest : public ::testing::Test {
 protected:
  void writeQuestions(std::string_view text) { dir.write("MyData.txt", text); }

  testing::ResourceDir dir;
  Log log{LogOptions{false, "", 10000}};
  Resources resources{{dir.path()}, log};
};

TEST_F(DataReaderTest, LinesAreCutAtLineFeedsOnlyAndLenSizeCountsTheLastEmptyLine) {
  struct Case {
    std::string text;
    int lenSize;
    int index;
    std::optional<std::string> line;
  };
  const std::vector<Case> cases = {
      {"a\nb\nc", 3, 1, "b"},        {"a\nb\nc\n", 4, 3, ""},  // a final line feed makes one more, empty, line
      {"a\r\nb\r\n", 3, 0, "a\r"},                             // the carriage return stays in the line
      {"only", 1, 0, "only"},        {"", 1, 0, ""},          {"a\nb", 2, 2, std::nullopt},  // at the number of lines
      {"a\nb", 2, -1, std::nullopt}, {"a\n\nb", 3, 1, ""},
  };
  for (const auto& c : cases) {
    writeQuestions(c.text);
    // Starts at a value no line count can have, so the check below proves that GetLine writes the
    // count even when the index is out of range and no line comes back.
    int lenSize = -7;
    EXPECT_EQ(DataReader::GetLine(resources, "MyData", c.index, &lenSize), c.line) << ::testing::PrintToString(c.text);
    EXPECT_EQ(lenSize, c.lenSize) << ::testing::PrintToString(c.text);
    // The whole-text cut (the content checker's) sees the same lines.
    const std::vector<std::string_view> lines = DataReader::Lines(c.text);
    EXPECT_EQ(lines.size(), static_cast<size_t>(c.lenSize)) << ::testing::PrintToString(c.text);
    // An index of -1, or of 2 in a two-line text, has no element to compare, and at() would throw
    // for it.
    if (c.line) {
      EXPECT_EQ(lines.at(static_cast<size_t>(c.index)), *c.line) << ::testing::PrintToString(c.text);
    }
  }
}

TEST_F(DataReaderTest, AMissingFileGivesNoLineAndNoLines) {
  // Starts above zero, so a count left untouched for a missing file would fail the next check.
  int lenSize = 5;
  EXPECT_EQ(DataReader::GetLine(resources, "NoSuchFile", 0, &lenSize), std::nullopt);
  EXPECT_EQ(lenSize, 0);
  EXPECT_TRUE(DataReader::GetLines(resources, "NoSuchFile").empty());
  // Nothing in gives nothing out, which lets a GetLine result go straight into GetLineStr without
  // a test in between.
  EXPECT_EQ(DataReader::GetLineStr(std::optional<std::string>{}), std::nullopt);
}

TEST_F(DataReaderTest, FieldsAreCutAtEverySlashAndEmptyFieldsCount) {
  // Four slashes make five fields, so both the gap between two slashes and the end after the last
  // one count. The argument type picks the form: a string_view gives the fields themselves, an
  // optional string gives an optional.
  EXPECT_EQ(DataReader::GetLineStr(std::string_view("1/A//B/")), (Fields{"1", "A", "", "B", ""}));
  EXPECT_EQ(DataReader::GetLineStr(std::string_view("")), (Fields{""}));
  EXPECT_EQ(DataReader::GetLineStr(std::optional<std::string>("x/y")), (Fields{"x", "y"}));
  const Fields ahri = DataReader::GetLineStr(std::string_view(kAhri));
  // Stops the test here on a wrong count, since the indexes below would otherwise read past the
  // end.
  ASSERT_EQ(ahri.size(), 11u);
  EXPECT_EQ(ahri[7], "Άρι");
  EXPECT_EQ(ahri[10], "アーリ");
}

TEST_F(DataReaderTest, GetLinesCutsTheWholeFile) {
  writeQuestions(kAhri + "\n" + kTwistedFate + "\n");
  const auto lines = DataReader::GetLines(resources, "MyData");
  // Two questions make three lines, because the final line feed opens an empty one, and cutting
  // that gives one empty field rather than none.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1][1], "TWISTED FATE");
  EXPECT_EQ(lines[2], (Fields{""}));
}

TEST_F(DataReaderTest, ACarriageReturnFileLeavesItOnTheJapaneseName) {
  writeQuestions(kAhri + "\r\n" + kTwistedFate + "\r\n");
  // Lines are cut at the line feed alone, so the carriage return before it stays at the end of the
  // line and lands in the last field. The other fields are not touched.
  const auto fields = DataReader::GetLineStr(DataReader::GetLine(resources, "MyData", 0));
  ASSERT_TRUE(fields.has_value());
  EXPECT_EQ(fields->at(10), "アーリ\r");
  EXPECT_EQ(fields->at(1), "AHRI");
}

// The whole text must be the number: spaces, a plus sign, a trailing letter or a fraction refuse
// it instead of being skipped. Leading zeros pass, so "007" is 7. The range is that of int:
// 2147483647 is read, and one more gives nothing instead of wrapping round.
TEST_F(DataReaderTest, ImageIdsAreDecimalIntegersOnly) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"0", 0},
      {"150", 150},
      {"-12", -12},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+3", std::nullopt},
      {" 3", std::nullopt},
      {"3 ", std::nullopt},
      {"12a", std::nullopt},
      {"0x1F", std::nullopt},
      {"1.5", std::nullopt},
      {"2147483648", std::nullopt},
      {"١٢", std::nullopt},
  };
  for (const auto& [text, id] : cases) EXPECT_EQ(DataReader::ParseImageId(text), id) << text;
  // Only the first field is looked at, and both an unreadable id and an empty field list fall back
  // to 0.
  EXPECT_EQ(DataReader::ImageIdOrZero({"abc", "X"}), 0);
  EXPECT_EQ(DataReader::ImageIdOrZero({}), 0);
  EXPECT_EQ(DataReader::ImageIdOrZero({"58"}), 58);
}

TEST_F(DataReaderTest, ReadQuestionAcceptsAFullLineAndKeepsExtraFields) {
  writeQuestions(kAhri + "/extra\n" + kTwistedFate);
  const auto q = DataReader::ReadQuestion(resources, log, "MyData", 1);
  EXPECT_TRUE(q.valid);
  EXPECT_EQ(q.imageId, 4);
  EXPECT_EQ(q.englishName(), "TWISTED FATE");
  EXPECT_EQ(q.LenSize, 2) << "the line count comes with the question";
  const auto first = DataReader::ReadQuestion(resources, log, "MyData", 0);
  EXPECT_TRUE(first.valid);
  EXPECT_EQ(first.fields.size(), 12u);
  EXPECT_TRUE(log.takeCaptured().empty());
}

// A bad line must not be shown, must not crash, and reports send 0 for its image id.
TEST_F(DataReaderTest, ReadQuestionRejectsBadLinesWithAnErrorNamingTheLine) {
  writeQuestions(kAhri + "\n" +                                               // 0: fine
                 "5/ANNIE/ANNIE\n" +                                          // 1: three fields
                 "x7/AHRI/AHRI/AHRI/AHRI/AHRI/AHRI/Άρι/아리/阿狸/アーリ\n");  // 2: not decimal; 3: empty
  struct Case {
    int index;
    std::string error;
  };
  const std::vector<Case> cases = {
      {1, "MyData: question line 1 has only 3 of the 11 fields"},
      {2, "MyData: question line 2 has the image id \"x7\", which is not a decimal integer"},
      {3, "MyData: question line 3 has only 1 of the 11 fields"},
      {4, "MyData: question line 4 is missing (the file has 4 lines)"},
      {-1, "MyData: question line -1 is missing (the file has 4 lines)"},
  };
  for (const auto& c : cases) {
    const auto q = DataReader::ReadQuestion(resources, log, "MyData", c.index);
    EXPECT_FALSE(q.valid) << c.index;
    EXPECT_EQ(q.imageId, 0) << c.index;
    EXPECT_EQ(q.field(20), "") << "fields past the end read as empty";
    // Taking the captured lines in each pass leaves the log empty for the next case, so exactly
    // one error per bad line can be asserted.
    const auto lines = log.takeCaptured();
    ASSERT_EQ(lines.size(), 1u) << c.index;
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].text, c.error);
  }
}

}  // namespace
}  // namespace unveil::game
