#include "game/data/AnswerCheck.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/DataReader.hpp"
#include "platform/text/Culture.hpp"

namespace unveil::game {
namespace {

AnswerCheck::Names namesOf(const std::vector<std::string>& fields) {
  AnswerCheck::Names names{};
  for (size_t i = 0; i < names.size() && i + 1 < fields.size(); ++i) names[i] = fields[i + 1];
  return names;
}

bool right(const char* culture, const std::string& typed, const std::string& line) {
  const std::vector<std::string> fields = DataReader::GetLineStr(std::string_view(line));
  return AnswerCheck::IsRight(Culture(culture), typed, namesOf(fields));
}

const std::string kDionysus =
    "9/DIONYSUS/DIONÍSIO/DIONIZOS/DIONISO/DİONYSOS/DIONÜSZOSZ/Διόνυσος/디오니소스/狄俄尼索斯/ディオニューソス";
const std::string kZeus = "1/ZEUS/ZEUS/ZEUS/ZEUS/ZEUS/ZEUSZ/Δίας/제우스/宙斯/ゼウス";
const std::string kHades = "4/HADES/HADES/HADES/HADES/HADES/HÁDÉSZ/Αΐδης/하데스/哈迪斯/ハーデース";

// A name is right when the typed text, upper-cased by the device's culture or by the rules of
// the name's own language, equals it; the Greek name ignores case and the Greek accents.
TEST(AnswerCheck, EachNameIsJudgedByTheDevicesRulesOrByItsOwnLanguagesRules) {
  struct Case {
    const char* culture;
    std::string typed;
    const std::string& line;
    bool right;
  };
  const Case cases[] = {
      // The English name on a Turkish or Azeri device: i upper-cases to İ there.
      {"tr-TR", "dionysus", kDionysus, true},
      {"az-AZ", "dionysus", kDionysus, true},
      {"tr-TR", "zeus", kZeus, true},
      {"tr-TR", "dıonysus", kDionysus, true},  // the Turkish device's own upper-casing still counts
      // The Turkish name anywhere: its dotted capital İ comes from a lower-case i.
      {"en-US", "dionysos", kDionysus, true},
      {"tr-TR", "dionysos", kDionysus, true},
      {"de-DE", "Dionysos", kDionysus, true},
      {"en-US", "DİONYSOS", kDionysus, true},
      // The Greek name: capitals without tonos, with or without it, final sigma typed as sigma.
      {"en-US", "ΔΙΑΣ", kZeus, true},
      {"el-GR", "ΔΙΑΣ", kZeus, true},
      {"en-US", "ΔΊΑΣ", kZeus, true},
      {"en-US", "διας", kZeus, true},
      {"en-US", "δίασ", kZeus, true},
      {"tr-TR", "ΔΙΑΣ", kZeus, true},
      {"en-US", "ΔΙΟΝΥΣΟΣ", kDionysus, true},
      {"en-US", "ΑΙΔΗΣ", kHades, true},
      {"en-US", "αΐδης", kHades, true},
      {"en-US", "αϊδης", kHades, true},
      // Still wrong: other letters, a blank, another champion, a Latin lookalike.
      {"en-US", "ΔΙΑ", kZeus, false},
      {"en-US", "ΔΙΑΣ ", kZeus, false},
      {"en-US", "ΑΔΗΣ", kHades, false},
      {"en-US", "DIAS", kZeus, false},
      {"en-US", "dionisos", kDionysus, false},
      {"en-US", "", kZeus, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(right(c.culture, c.typed, c.line), c.right) << c.culture << " \"" << c.typed << "\"";
  }
}

AnswerCheck::Verdict judged(const char* culture, const std::string& typed, const std::string& line,
                            const std::string& aliasLine) {
  const std::vector<std::string> fields = DataReader::GetLineStr(std::string_view(line));
  const auto aliases = DataReader::ParseAliasLine(aliasLine);
  return AnswerCheck::Judge(Culture(culture), typed, namesOf(fields),
                            aliases ? aliases->aliases : AnswerCheck::Aliases{});
}

const std::string kHeracles =
    "16/HERACLES/HÉRACLES/HERAKLES/HERACLES/HERAKLES/HÉRAKLÉSZ/Ηρακλής/헤라클레스/赫拉克勒斯/ヘラクレス";
const std::string kHeraclesAliases = "16/en:HERCULES/pt:HÉRCULES/tr:HERKÜL/pl:HERKULES";
const std::string kPerseus =
    "17/PERSEUS/PERSEU/PERSEUSZ/PERSEO/PERSEUS/PERSZEUSZ/Περσέας/페르세우스/珀尔修斯/ペルセウス";
const std::string kFreyja = "51/FREYJA/FREIA/FREJA/FREYJA/FREYJA/FREYJA/Φρέγια/프레이야/芙蕾雅/フレイヤ";
const std::string kFreyjaAliases = "51/en:FREYA";
const std::string kOdin = "48/ODIN/ODIN/ODYN/ODÍN/ODİN/ODIN/Όντιν/오딘/奥丁/オーディン";
const std::string kOdinAliases = "48/en:WODEN/en:WOTAN";
const std::string kWukong =
    "127/SUNWUKONG/SUN WUKONG/SUN WUKONG/SUN WUKONG/SUN WUKONG/SZUN VU-KUNG/Σουν Γουκόνγκ/손오공/孙悟空/孫悟空";
const std::string kWukongAliases = "127/en:MONKEY KING/tr:MAYMUN KRAL/es:REY MONO";
const std::string kLancelot =
    "91/LANCELOT/LANCELOTE/LANCELOT/LANCELOT/LANCELOT/LANCELOT/Λάνσελοτ/랜슬롯/兰斯洛特/ランスロット";
const std::string kLancelotAliases = "91/en:SIR LANCELOT";
const std::string kZeusAliases = "1/el:Ζεύς";

// Other names count like the ten, by the same rules; a text one edit from an accepted name of five
// characters or more is almost right; two edits, or one from a shorter name, are wrong.
TEST(AnswerCheck, OtherNamesAreRightAndOneEditFromANameIsAlmost) {
  using V = AnswerCheck::Verdict;
  struct Case {
    const char* culture;
    std::string typed;
    const std::string& line;
    std::string aliases;
    V verdict;
  };
  const Case cases[] = {
      // Other names, in several languages and on several devices.
      {"en-US", "Hercules", kHeracles, kHeraclesAliases, V::Right},
      {"tr-TR", "HERKÜL", kHeracles, kHeraclesAliases, V::Right},
      {"tr-TR", "herkül", kHeracles, kHeraclesAliases, V::Right},
      {"en-US", "herkül", kHeracles, kHeraclesAliases, V::Right},
      {"de-DE", "Hércules", kHeracles, kHeraclesAliases, V::Right},
      {"pl-PL", "Herkules", kHeracles, kHeraclesAliases, V::Right},
      {"en-US", "Freya", kFreyja, kFreyjaAliases, V::Right},
      {"tr-TR", "freya", kFreyja, kFreyjaAliases, V::Right},
      {"en-US", "Sir Lancelot", kLancelot, kLancelotAliases, V::Right},
      {"de-DE", "wotan", kOdin, kOdinAliases, V::Right},
      {"en-US", "Woden", kOdin, kOdinAliases, V::Right},
      {"en-US", "monkey king", kWukong, kWukongAliases, V::Right},
      {"tr-TR", "Maymun Kral", kWukong, kWukongAliases, V::Right},
      {"es-ES", "rey mono", kWukong, kWukongAliases, V::Right},
      {"en-US", "ζευς", kZeus, kZeusAliases, V::Right},
      {"el-GR", "ΖΕΥΣ", kZeus, kZeusAliases, V::Right},
      // Without its line, or on another champion's, an other name answers nothing.
      {"en-US", "Hercules", kHeracles, "", V::Wrong},
      {"en-US", "Freya", kHeracles, kHeraclesAliases, V::Wrong},
      {"en-US", "Hercules", kFreyja, kFreyjaAliases, V::Wrong},
      // One edit: two neighbours swapped, a letter dropped, added or changed.
      {"en-US", "Persues", kPerseus, "", V::Almost},
      {"en-US", "Prseus", kPerseus, "", V::Almost},
      {"en-US", "Perseuss", kPerseus, "", V::Almost},
      {"en-US", "perzeus", kPerseus, "", V::Almost},
      {"en-US", "Perseus ", kPerseus, "", V::Almost},
      {"tr-TR", "persues", kPerseus, "", V::Almost},
      {"en-US", "Herculse", kHeracles, kHeraclesAliases, V::Almost},
      {"en-US", "Lancelto", kLancelot, kLancelotAliases, V::Almost},
      {"en-US", "Freyaa", kFreyja, kFreyjaAliases, V::Almost},
      // Accents fold first: a Greek name typed in capitals with one letter off.
      {"en-US", "ΠΕΡΣΕΑ", kPerseus, "", V::Almost},
      // Two edits or more are wrong.
      {"en-US", "Presues", kPerseus, "", V::Wrong},
      {"en-US", "Persis", kPerseus, "", V::Wrong},
      {"en-US", "Hercls", kHeracles, kHeraclesAliases, V::Wrong},
      // Names under five characters are never almost.
      {"en-US", "Zues", kZeus, "", V::Wrong},
      {"en-US", "Odni", kOdin, kOdinAliases, V::Wrong},
      {"en-US", "Zeu", kZeus, "", V::Wrong},
      {"en-US", "", kPerseus, "", V::Wrong},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(judged(c.culture, c.typed, c.line, c.aliases), c.verdict)
        << c.culture << " \"" << c.typed << "\" against " << c.line.substr(0, c.line.find('/', 3));
  }
}

// Edits are counted in characters as the player sees them, a letter with its accent or a joined
// emoji being one.
TEST(AnswerCheck, EditDistanceCountsCharactersAsSeen) {
  struct Case {
    std::string a;
    std::string b;
    size_t distance;
  };
  const Case cases[] = {
      {"PERSEUS", "PERSEUS", 0},
      {"PERSEUS", "PERSUES", 1},
      {"PERSEUS", "PRESUES", 2},
      {"ÁRTEMIS", "ARTEMIS", 1},
      {"E\u0301X", "EX", 1},
      {"\U0001F468\u200D\U0001F469X", "X", 1},
      {"ABC", "", 3},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnswerCheck::EditDistance(c.a, c.b, 1), std::min<size_t>(c.distance, 2)) << c.a << " / " << c.b;
    EXPECT_EQ(AnswerCheck::EditDistance(c.a, c.b, 5), c.distance) << c.a << " / " << c.b;
  }
}

std::vector<std::vector<std::string>> shippedQuestions() {
  std::ifstream in(std::string(UNVEIL_SOURCE_RESOURCES) + "/MyData.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::vector<std::string>> out;
  std::string line;
  while (std::getline(text, line)) {
    if (!line.empty()) out.push_back(DataReader::GetLineStr(std::string_view(line)));
  }
  return out;
}

// Every shipped name, typed in lower case as its own language writes it (Greek: in capitals, as
// a Greek keyboard with caps lock gives it), is right on a device of any of these cultures.
TEST(AnswerCheck, EveryShippedNameTypedInLowerCaseIsRightOnEveryDevice) {
  const char* columns[] = {"en", "pt", "pl", "es", "tr", "hu", "el", "ko", "zh", "ja"};
  const auto questions = shippedQuestions();
  ASSERT_GE(questions.size(), 100u);
  for (const char* device : {"en-US", "tr-TR", "az-AZ", "el-GR", "pt-BR", "de-DE"}) {
    int refused = 0;
    for (const auto& fields : questions) {
      ASSERT_GE(fields.size(), 11u);
      for (size_t column = 0; column < 10; ++column) {
        const Culture own(columns[column]);
        const std::string& name = fields[column + 1];
        const std::string typed = column == AnswerCheck::kGreek ? own.toUpper(name) : own.toLower(name);
        if (!AnswerCheck::IsRight(Culture(device), typed, namesOf(fields))) {
          ++refused;
          ADD_FAILURE() << device << ": \"" << typed << "\" refused for " << fields[1];
        }
      }
      if (refused > 5) break;
    }
  }
}

}  // namespace
}  // namespace unveil::game
