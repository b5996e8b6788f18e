/*
 * Checks how an event file's text becomes a decision, with no engine, scene or server involved. A
 * body is cut by next() into trimmed lines with their fields; read() takes one such line for one
 * kind of event and gives either a problem that stops it or a player id and version; decide()
 * joins that result with the stored flag and the player's own id. The tests take these stages in
 * turn, mostly as tables, so a new rule usually needs just a new row. They share no state beyond
 * the small helpers at the top.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/online/EventFile.hpp"

namespace unveil::game {
namespace {

using Button = EventFile::Decision::Button;

// One Line object goes into each next() call and is copied out afterwards, so the tests also rely
// on next() replacing whatever the previous line left in it.
std::vector<EventFile::Line> linesOf(std::string body) {
  EventFile file(std::move(body));
  std::vector<EventFile::Line> out;
  EventFile::Line line;
  while (file.next(line)) out.push_back(line);
  return out;
}

std::vector<std::string> textsOf(std::string body) {
  std::vector<std::string> out;
  for (const auto& l : linesOf(std::move(body))) out.push_back(l.text);
  return out;
}

// front() has an element even for an empty body, which reads as one empty line. A text with a line
// feed in it would silently lose what follows its first line.
EventFile::Line oneLine(std::string text) { return linesOf(std::move(text)).front(); }

TEST(EventFile, LinesEndAtLineFeedsOnlyAndCrLfReadsLikeLf) {
  EXPECT_EQ(textsOf(""), std::vector<std::string>{""}) << "an empty body is one empty line";
  EXPECT_EQ(textsOf("a,b\n"), (std::vector<std::string>{"a,b", ""})) << "a final line feed leaves an empty line";
  // Both sides give three lines, the last one empty: the CR before each line feed goes with the
  // trimming at the line's end.
  EXPECT_EQ(textsOf("a,b,c,1,x,1\r\nd,e,f,2,y,2\r\n"), textsOf("a,b,c,1,x,1\nd,e,f,2,y,2\n"));
  EXPECT_EQ(textsOf("one\rtwo"), std::vector<std::string>{"one\rtwo"}) << "a lone CR does not end a line";
  const auto lines = linesOf("x\ny\nz");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].number, 3);
}

TEST(EventFile, LinesAreTrimmedButFieldsAreNot) {
  // The tail is a no-break space, an ideographic space and a CR, so trimming has to know Unicode
  // blanks as well as ASCII ones. It works on the whole line before the commas are looked at,
  // which is why "a " and "  id " keep their blanks.
  const auto line = oneLine(" \t a , b,,1 ,  id ,1 \xC2\xA0\xE3\x80\x80\r");
  EXPECT_EQ(line.text, "a , b,,1 ,  id ,1");
  EXPECT_EQ(line.fields, (std::vector<std::string>{"a ", " b", "", "1 ", "  id ", "1"}));
  EXPECT_EQ(EventFile::trim("\xE2\x80\x83x\xE2\x80\x8B"), "x\xE2\x80\x8B")
      << "an em space goes, a zero-width space is no space";
}

TEST(EventFile, FieldsAfterFieldFiveAreCountedNotKept) {
  // Fields count from 0, so field 5 is the sixth and the last that an event reads. fieldCount
  // still gives the full nine.
  const auto line = oneLine("0,1,2,3,4,5,6,7,8");
  EXPECT_EQ(line.fieldCount, 9u);
  EXPECT_EQ(line.fields, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  // 200000 commas make 200001 fields; keeping six bounds the memory one long line can take.
  EXPECT_EQ(oneLine(std::string(200000, ',')).fields.size(), 6u) << "a line of commas keeps six empty fields";
}

TEST(EventFile, IntegersAreSigned32BitDecimalsWithBlanksAround) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // The two ends of int32_t are read, and one past the upper end gives no value instead of
  // wrapping round. Leading zeros stay decimal, and one sign at most is taken.
  const Case cases[] = {
      {"1", 1},
      {" 1 ", 1},
      {"\t-7", -7},
      {"+2", 2},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
      {"0x1", std::nullopt},
      {"+-1", std::nullopt},
      {"1 2", std::nullopt},
      {"one", std::nullopt},
      {"\xEF\xBC\x91", std::nullopt},  // a full-width digit one
  };
  for (const Case& c : cases) EXPECT_EQ(EventFile::readInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(EventFile, EachEventNeedsItsFieldsAndAnIntegerVersion) {
  struct Case {
    const char* line;
    EventFile::Event event;
    bool stops;
    const char* problemOrId;
    int version;
  };
  using E = EventFile::Event;
  // RewardBox needs four fields and takes its version from field 3; Social needs six and takes the
  // id from field 4 and the version from field 5. So "a,b,c,,id,1" stops the first, whose version
  // is empty, and passes for the second. A stopped row expects version 0.
  const Case cases[] = {
      {"a,b,c,1", E::RewardBox, false, "", 1},
      {"a,b,c,2,,", E::RewardBox, false, "", 2},
      {"a,b,c", E::RewardBox, true, "the line has 3 fields, 4 fields needed", 0},
      {"a,b,c", E::Social, true, "the line has 3 fields, 6 fields needed", 0},
      {"a,b,c,1,id", E::Social, true, "the line has 5 fields, 6 fields needed", 0},
      {"", E::RewardBox, true, "the line is empty", 0},
      {"a,b,c,one", E::RewardBox, true, "field 3 is not an integer (\"one\")", 0},
      {"a,b,c,,id,1", E::RewardBox, true, "field 3 is not an integer (\"\")", 0},
      {"a,b,c,,id,1", E::Social, false, "id", 1},
      {"a,b,c,1,id,x", E::Social, true, "field 5 is not an integer (\"x\")", 0},
      {"a,b,c,1, id ,-3", E::Social, false, " id ", -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto r = EventFile::read(oneLine(c.line), c.event);
    EXPECT_EQ(r.stops, c.stops);
    EXPECT_EQ(r.stops ? r.problem : r.playerId, c.problemOrId);
    EXPECT_EQ(r.version, c.version);
  }
}

// Binary bytes, NUL bytes and broken UTF-8 are no event line, whatever fields they might cut into.
TEST(EventFile, ALineThatIsNotTextStopsBothEvents) {
  struct Case {
    // A std::string, because the row with a NUL byte must give its length: 11 bytes, with the NUL
    // after the eight of "a,b,c,1,". Built from a plain literal, it would end there. Columns count
    // from 1, hence column 9 in the message.
    std::string line;
    const char* problem;
  };
  const Case cases[] = {
      {std::string("a,b,c,1,\0,1", 11), "the line is not text: a NUL byte at column 9"},
      {"a,b,c,1,\xFF\xFE,1", "the line is not text: bytes that are not UTF-8"},
      {"a,b,c,1,\xE2\x82,1", "the line is not text: bytes that are not UTF-8"},
      {"a,b,c,1,\x1B[31m,1", "the line is not text: a control character (\\x1b) at column 9"},
  };
  for (const Case& c : cases) {
    const auto line = oneLine(c.line);
    EXPECT_FALSE(line.isText);
    EXPECT_TRUE(line.fields.empty()) << "nothing of it is cut";
    for (auto event : {EventFile::Event::RewardBox, EventFile::Event::Social}) {
      const auto r = EventFile::read(line, event);
      EXPECT_TRUE(r.stops);
      EXPECT_EQ(r.problem, c.problem);
    }
  }
  EXPECT_TRUE(oneLine("a,b,c,1,Zeus\xE2\x80\x99s \xCE\xB6,1").isText) << "well-formed UTF-8 is text";
}

TEST(EventFile, DecisionsFollowTheVersionTheFlagAndTheExactId) {
  struct Case {
    const char* line;
    EventFile::Event event;
    int flag;
    const char* playerId;
    Button button;
    bool reset;
  };
  using E = EventFile::Event;
  // Only version 1 offers a reward: flag 0 shows the button and flag 1 leaves it as it is. Another
  // version hides it and resets the flag, even on a line that names a different player, as the p2
  // row shows. The id matters for version 1 only and is compared byte for byte, so two empty ids
  // match.
  const Case cases[] = {
      {"a,b,c,1", E::RewardBox, 0, "", Button::Show, false},
      {"a,b,c,1", E::RewardBox, 1, "", Button::Unchanged, false},
      {"a,b,c,2", E::RewardBox, 1, "", Button::Hide, true},
      {"a,b,c,0", E::RewardBox, 0, "", Button::Hide, true},
      {"a,b,c,-1", E::RewardBox, 0, "", Button::Hide, true},
      {"a,b,c,0,p1,1", E::Social, 0, "p1", Button::Show, false},
      {"a,b,c,0,p1,1", E::Social, 1, "p1", Button::Unchanged, false},
      {"a,b,c,0,P1,1", E::Social, 0, "p1", Button::Unchanged, false},
      {"a,b,c,0,p1 ,1", E::Social, 0, "p1", Button::Unchanged, false},
      {"a,b,c,0,,1", E::Social, 0, "", Button::Show, false},
      {"a,b,c,0,p2,0", E::Social, 1, "p1", Button::Hide, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " flag " + std::to_string(c.flag) + " id " + c.playerId);
    const auto d = EventFile::decide(EventFile::read(oneLine(c.line), c.event), c.flag, c.playerId);
    EXPECT_EQ(d.button, c.button);
    EXPECT_EQ(d.resetFlag, c.reset);
  }
}

TEST(EventFile, QuotedFieldsShowEveryByteSafelyAndShort) {
  EXPECT_EQ(EventFile::quoted("ok"), "\"ok\"");
  EXPECT_EQ(EventFile::quoted("a\"b\\c"), "\"a\\\"b\\\\c\"");
  // Bytes outside printable ASCII come out as \x and two lower-case hex digits, so a line feed
  // becomes \x0a and cannot break the message in two.
  EXPECT_EQ(EventFile::quoted("\x1B[2J\n\xFF"), "\"\\x1b[2J\\x0a\\xff\"");
  // Of 100 characters 40 are kept, and the dots stand inside the closing quote.
  EXPECT_EQ(EventFile::quoted(std::string(100, 'x')), "\"" + std::string(40, 'x') + "...\"");
}

}  // namespace
}  // namespace unveil::game
