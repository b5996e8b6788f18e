/*
 * Checks the table of legend texts, a comma-separated file with one row per image id and one
 * column per language. Parse turns the whole text into languages, rows and a list of problems,
 * leaving out bad rows while it keeps the good ones. Of reads the file from the resources and
 * gives the one text for an id and a language, or nothing and a line in the log.
 */
#include "game/data/LegendTable.hpp"

#include <gtest/gtest.h>

#include "game/data/TestFiles.hpp"

namespace unveil::game {
namespace {

// Four columns: rows in these tests are measured against this count, and the names after Id are
// the languages as Of must be asked for them.
constexpr std::string_view kHeader = "Id,English (United States),Turkish,Greek\n";

TEST(LegendTableParse, QuotedTextsKeepTheirCommasQuotesAndLetters) {
  // Inside quotes a comma does not cut and a doubled quote stands for one. The first row ends in a
  // carriage return and line feed, the second in a line feed alone; neither leaves anything in the
  // last text.
  const LegendTable::Parsed parsed =
      LegendTable::Parse(std::string(kHeader) +
                         "1,\"Zeus, king of the gods, says \"\"no\"\".\",Zeus göğe hükmeder.,\"Ο Δίας, βασιλιάς.\"\r\n"
                         "16,Heracles,Herakles,\n");
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(parsed.problems.empty()) << parsed.problems.front();
  ASSERT_EQ(parsed.languages, (std::vector<std::string>{"English (United States)", "Turkish", "Greek"}));
  ASSERT_EQ(parsed.rows.size(), 2u);
  EXPECT_EQ(parsed.rows[0].imageId, 1);
  EXPECT_EQ(parsed.rows[0].texts, (std::vector<std::string>{"Zeus, king of the gods, says \"no\".",
                                                            "Zeus göğe hükmeder.", "Ο Δίας, βασιλιάς."}));
  EXPECT_EQ(parsed.rows[1].line, 3);
  EXPECT_EQ(parsed.rows[1].texts.back(), "") << "an empty text is kept empty, for the checker to name";
}

TEST(LegendTableParse, BadRowsAreNamedAndLeftOutTheRestStillReads) {
  struct Case {
    const char* name;
    std::string text;
    std::string problem;
    size_t rows;
  };
  // Each text has a single fault, and rows tells how many good rows remain. An empty line still
  // counts in the numbering. An unclosed quote costs its own row but not the one before it, while
  // a missing header leaves no rows at all.
  const Case cases[] = {
      {"no image id", std::string(kHeader) + "x,a,b,c\n2,a,b,c\n", "line 2: \"x\" is no image id", 1},
      {"a leading zero", std::string(kHeader) + "01,a,b,c\n2,a,b,c\n", "line 2: \"01\" is no image id", 1},
      {"too few fields", std::string(kHeader) + "1,a,b\n2,a,b,c\n", "line 2: has 3 fields, the header 4", 1},
      {"an empty line", std::string(kHeader) + "1,a,b,c\n\n2,a,b,c\n", "line 3: an empty line", 2},
      {"an unclosed quote", std::string(kHeader) + "1,a,b,c\n2,\"a,b,c\n", "line 3:", 1},
      {"no header", "1,a,b,c\n", "line 1: the header must start with \"Id\"", 0},
      {"nothing", "", "line 1: the file is empty", 0},
  };
  for (const Case& c : cases) {
    const LegendTable::Parsed parsed = LegendTable::Parse(c.text);
    ASSERT_EQ(parsed.problems.size(), 1u) << c.name;
    // Only the start is compared, so the unclosed quote case fixes just the line number, not the
    // wording.
    EXPECT_TRUE(parsed.problems[0].starts_with(c.problem)) << c.name << ": " << parsed.problems[0];
    EXPECT_EQ(parsed.rows.size(), c.rows) << c.name;
  }
}

class LegendTableOf : public testing::GameTest {
 protected:
  // Drops what the engine logged while starting, so the tests can compare the log as a whole.
  LegendTableOf() { logTexts(); }
  std::optional<std::string> of(int id, std::string_view language) {
    return LegendTable::Of(engine->resources(), engine->log(), "Legends", id, language);
  }
};

TEST_F(LegendTableOf, ReadsTheInterfaceLanguagesColumnOfTheChampionsRow) {
  // Row 2 has no Turkish text, yet the log stays empty: a gap is reported when it is asked for,
  // not when the file is read.
  dir.write("Legends.csv", std::string(kHeader) + "1,Zeus rules.,Zeus hükmeder.,Ο Δίας κυβερνά.\n2,Hera.,,Ήρα.\n");
  EXPECT_EQ(of(1, "Turkish"), "Zeus hükmeder.");
  EXPECT_EQ(of(2, "Greek"), "Ήρα.");
  EXPECT_EQ(of(1, "English (United States)"), "Zeus rules.");
  EXPECT_TRUE(logTexts().empty());
}

TEST_F(LegendTableOf, AMissingTextIsNothingAndAWarning) {
  dir.write("Legends.csv", std::string(kHeader) + "1,Zeus rules.,Zeus hükmeder.,Ο Δίας κυβερνά.\n2,Hera.,,Ήρα.\n");
  EXPECT_EQ(of(2, "Turkish"), std::nullopt) << "an empty text";
  EXPECT_EQ(of(3, "Greek"), std::nullopt) << "no row";
  EXPECT_EQ(of(1, "Japanese"), std::nullopt) << "no column";
  // The three causes give the same form of message, one for each call and in call order; only the
  // id and language tell them apart.
  EXPECT_EQ(logTexts(), (std::vector<std::string>{"Legends: no legend of image id 2 in Turkish, none shown",
                                                  "Legends: no legend of image id 3 in Greek, none shown",
                                                  "Legends: no legend of image id 1 in Japanese, none shown"}));
}

TEST_F(LegendTableOf, NoFileIsNothingAndTheResourcesSaySo) {
  EXPECT_EQ(LegendTable::Of(engine->resources(), engine->log(), "NoLegends", 1, "Turkish"), std::nullopt);
  // The missing file is reported once, by the resources; Of adds no line of its own about the
  // legend.
  EXPECT_EQ(logTexts(), (std::vector<std::string>{"Resources: no text \"NoLegends\""}));
}

}  // namespace
}  // namespace unveil::game
