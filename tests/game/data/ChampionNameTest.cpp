/*
 * Checks how a question line, split at its slashes, yields the champion's name for an interface
 * language. Field 0 is the question number and field 1 the English name, which is the fallback
 * when a language has no usable column. Each case splits a line through DataReader and hands the
 * fields to ChampionName::in.
 */
#include "game/data/ChampionName.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/DataReader.hpp"

namespace unveil::game {
namespace {

std::vector<std::string> fieldsOf(std::string_view line) { return DataReader::GetLineStr(line); }

// Every interface language reads its own column of the question line; German has none and reads
// the English one, as does a language the table does not know.
TEST(ChampionName, EachInterfaceLanguageReadsItsOwnColumnOrTheEnglishOne) {
  const auto poseidon =
      fieldsOf("3/POSEIDON/POSÊIDON/POSEJDON/POSEIDÓN/POSEİDON/POSZEIDÓN/Ποσειδώνας/포세이돈/波塞冬/ポセイドン");
  struct Case {
    const char* language;
    const char* name;
  };
  const Case cases[] = {
      {"English (United States)", "POSEIDON"},
      {"Portuguese (Brazil)", "POSÊIDON"},
      {"German (Germany)", "POSEIDON"},
      {"Turkish", "POSEİDON"},
      {"Spanish", "POSEIDÓN"},
      {"Polish", "POSEJDON"},
      {"Hungarian", "POSZEIDÓN"},
      {"Greek", "Ποσειδώνας"},
      {"Korean", "포세이돈"},
      {"Chinese (Simplified)", "波塞冬"},
      {"Japanese", "ポセイドン"},
      {"Klingon", "POSEIDON"},
      {"", "POSEIDON"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChampionName::in(poseidon, c.language), c.name) << c.language;
}

TEST(ChampionName, AnEmptyOrMissingColumnReadsTheEnglishNameAndALineEndIsNoPartOfIt) {
  struct Case {
    std::string line;
    const char* language;
    const char* name;
  };
  // In the first line two slashes meet at field 5, the Turkish column, so that name is empty; the
  // second line ends at field 2, short of the Japanese field 10. A \r sticks to whichever field
  // comes last, and that can be the English fallback itself.
  const Case cases[] = {
      {"2/HERA/HERA/HERA/HERA//HÉRA/Ήρα/헤라/赫拉/ヘラ", "Turkish", "HERA"},
      {"2/HERA/HERA", "Japanese", "HERA"},
      {"2/HERA/HERA/HERA/HERA/HERA/HÉRA/Ήρα/헤라/赫拉/ヘラ\r", "Japanese", "ヘラ"},
      {"2/HERA\r", "Japanese", "HERA"},
      {"2", "Turkish", ""},
      {"", "English (United States)", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ChampionName::in(fieldsOf(c.line), c.language), c.name) << c.line;
  EXPECT_EQ(ChampionName::in({}, "Turkish"), "");
}

}  // namespace
}  // namespace unveil::game
