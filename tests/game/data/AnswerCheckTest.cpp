#include "game/data/AnswerCheck.hpp"

#include <gtest/gtest.h>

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
