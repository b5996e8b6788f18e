// The content checker against small fixtures: tests/data/content/base is a complete, sound
// content folder with its roster; every other folder there holds only the files that differ
// from it (and removed.txt, the base files it drops), so each fixture shows one fault.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "ContentChecker.hpp"
#include "ContentCommand.hpp"

namespace unveil::content {
namespace {

namespace fs = std::filesystem;

// The build defines the macro as the path of the fixture folder. The tests read from it and write
// only to copies elsewhere.
const fs::path kFixtures = UNVEIL_CONTENT_FIXTURES;

// One problem the checker must report. The file is named as check() labels it, not by its place on
// disk.
struct ExpectedProblem {
  std::string file;
  // Counted from 1. A 0 stands for the file as a whole, as when it is missing or empty and there
  // is no line to point at.
  std::size_t line;
  // A part of the message is enough, so a case can leave out wording that does not matter to it.
  std::string contains;
};

// The name serves as the fixture folder, the scratch folder and the test's name, so it must be
// unique and made of letters, digits and underscores, as GoogleTest requires.
struct FixtureCase {
  std::string name;
  // In the order of the report, since the two lists are compared by position. An empty list means
  // the content must pass.
  std::vector<ExpectedProblem> problems;
};

// GoogleTest finds this through the namespace of its argument. Without it a failing case would be
// shown as raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.name; }

fs::path scratch() { return fs::path(testing::TempDir()) / ("unveil-content-" + std::to_string(::getpid())); }

// Removes this run's copies once every test is done.
class ScratchCleanup : public testing::Environment {
 public:
  void TearDown() override { fs::remove_all(scratch()); }
};
[[maybe_unused]] testing::Environment* const kScratchCleanup = testing::AddGlobalTestEnvironment(new ScratchCleanup);

// A fresh copy of the base content with the case's files laid over it.
fs::path prepare(const std::string& name) {
  fs::path work = scratch() / name;
  fs::remove_all(work);
  fs::create_directories(work);
  fs::copy(kFixtures / "base", work, fs::copy_options::recursive);
  if (name == "base") return work;
  const fs::path overlay = kFixtures / name;
  for (const auto& entry : fs::recursive_directory_iterator(overlay)) {
    const fs::path relative = entry.path().lexically_relative(overlay);
    if (entry.is_directory() || relative == "removed.txt") continue;
    fs::create_directories((work / relative).parent_path());
    fs::copy_file(entry.path(), work / relative, fs::copy_options::overwrite_existing);
  }
  std::ifstream removed(overlay / "removed.txt");
  for (std::string line; std::getline(removed, line);) {
    if (!line.empty()) fs::remove(work / line);
  }
  return work;
}

ContentReport check(const fs::path& work) {
  return ContentChecker(work / "resources", "resources", work / "required_resources.txt", "required_resources.txt",
                        work / "champions.toml", "champions.toml")
      .run();
}

// Spells out the whole report for a failure message, since a wrong count alone would not show
// which problem is extra or absent.
std::string listed(const std::vector<Problem>& problems) {
  std::string text;
  for (const Problem& p : problems) text += "\n  " + p.text();
  return text.empty() ? " (none)" : text;
}

class ContentFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(ContentFixture, ReportsExactlyTheFaultItHolds) {
  const FixtureCase& fixture = GetParam();
  const ContentReport report = check(prepare(fixture.name));
  ASSERT_EQ(report.problems.size(), fixture.problems.size()) << "problems found:" << listed(report.problems);
  for (std::size_t i = 0; i < fixture.problems.size(); ++i) {
    const ExpectedProblem& want = fixture.problems[i];
    const Problem& got = report.problems[i];
    EXPECT_EQ(got.file, want.file) << got.text();
    EXPECT_EQ(got.line, want.line) << got.text();
    EXPECT_NE(got.what.find(want.contains), std::string::npos) << got.text() << "\n  should mention: " << want.contains;
  }
}

const std::string kQuestions = "resources/MyData.txt";
const std::string kTerms = "resources/Localization/Terms.csv";
const std::string kRequired = "required_resources.txt";
const std::string kSettings = "resources/settings.toml";
const std::string kAliases = "resources/Aliases.txt";
const std::string kRoster = "champions.toml";
const std::string kScene = "resources/scenes/Game.toml";
const std::string kLegends = "resources/Legends.csv";

const FixtureCase kCases[] = {
    // Sound content, with a Greek name in mixed case, Turkish dotted capitals, names with
    // spaces, and quoted terms holding commas, quotes and line breaks.
    {"base", {}},

    // Question file: the shape of lines.
    {"crlf_line_endings", {{kQuestions, 1, "carriage return"}, {kQuestions, 2, "carriage return"}}},
    {"final_line_feed", {{kQuestions, 4, "empty line at the end of the file"}}},
    {"empty_line_inside", {{kQuestions, 2, "empty line: the game reads it as a question"}}},
    {"missing_field", {{kQuestions, 2, "has 10 fields, expected 11"}}},
    {"slash_in_name", {{kQuestions, 3, "has 12 fields, expected 11"}}},
    {"invalid_utf8", {{kQuestions, 2, "not valid UTF-8"}}},
    {"byte_order_mark", {{kQuestions, 1, "byte-order mark"}}},
    {"question_file_missing",
     {{kQuestions, 0, "question file is missing"}, {kRequired, 2, "required resource MyData is missing"}}},
    {"question_file_empty", {{kQuestions, 0, "question file is empty"}}},

    // Question file: image ids and pictures.
    {"id_not_decimal",
     {{kQuestions, 2, "image id 'x2' is not a decimal integer"},
      {kQuestions, 3, "image id '+3' is not a decimal integer"}}},
    // The game reads these ids (its pictures would be "-2" and "-0"), but no roster has them.
    {"id_negative", {{kQuestions, 2, "image id '-2' is negative"}, {kQuestions, 3, "image id '-0' is negative"}}},
    {"id_too_large", {{kQuestions, 3, "image id '2147483648' is not a decimal integer"}}},
    {"id_leading_zero", {{kQuestions, 3, "leading zeros"}, {kQuestions, 3, "no picture ChampSkills_NEW/03"}}},
    {"duplicate_id", {{kQuestions, 3, "image id 1 is already used on line 1"}}},
    {"missing_picture",
     {{kQuestions, 2,
       "no picture ChampSkills_NEW/2 for image id 2 (expected "
       "resources/ChampSkills_NEW/2.png)"}}},
    {"picture_other_extension", {}},  // the loader takes any extension
    {"picture_not_png",
     {{kQuestions, 2, "resources/ChampSkills_NEW/2.png is not a PNG file"},
      {"resources/ChampSkills_NEW/2.png", 0, "the game cannot show this picture: it is not a PNG or JPEG"}}},
    // Every picture file, as the game decodes it: these two once hung the game for good.
    {"picture_cut_short",
     {{"resources/Icons/2.png", 0,
       "the game cannot show this picture: its bKGD chunk at byte 33 claims 655361 bytes, "
       "but the file ends at byte 276 (it is cut short or damaged)"},
      {"resources/UI/Panel.png", 0, "its cHRM chunk at byte 33 has no CRC: the file ends at byte 75"}}},

    // Question file: names in the form the answer check compares against.
    {"per_language_casing",
     {{kQuestions, 2,
       "Portuguese name 'Ártemis' is not stored upper-cased by pt rules: "
       "expected 'ÁRTEMIS'"},
      {kQuestions, 2,
       "Turkish name 'ARTEMis' is not stored upper-cased by tr rules: "
       "expected 'ARTEMİS'"},
      {kQuestions, 3,
       "Turkish name 'İlya Muromets' is not stored upper-cased by tr rules: "
       "expected 'İLYA MUROMETS'"},
      {kQuestions, 3,
       "Hungarian name 'STRAßE' is not stored upper-cased by hu rules: "
       "expected 'STRASSE'"}}},
    {"not_nfc", {{kQuestions, 3, "Spanish name 'ILIA\u0301 MU\u0301ROMETS' is not in Unicode NFC"}}},
    {"english_not_tiles",
     {{kQuestions, 1, "English name 'Zeus' must be 1 to 12 letters A-Z"},
      {kQuestions, 2, "English name 'ARTÉMIS' must be 1 to 12 letters A-Z"},
      {kQuestions, 3, "English name 'ILYAIVANOVICH' must be 1 to 12 letters A-Z"},
      // Only the English column wrote Artemis without an accent (the Turkish name here is
      // another word, or it would accept "Artemis" too).
      {kRoster, 10, "'Artemis' (champion id 2) is judged wrong on an en-US device"}}},
    {"english_with_space", {{kQuestions, 3, "English name 'ILYA MUROMETS' must be 1 to 12"}}},
    {"empty_name", {{kQuestions, 1, "Korean name is empty"}}},
    {"name_with_edge_space", {{kQuestions, 1, "Polish name 'ZEUS ' has spaces at the start"}}},

    // The roster: every champion answerable as English speakers write its name. The tile form
    // PIEDPIPER is no help to someone who types "Pied Piper".
    {"english_name_refused",
     {{kRoster, 16,
       "'Pied Piper' (champion id 3) is judged wrong on an en-US device: no name "
       "on resources/MyData.txt line 3 accepts it"}}},
    {"written_missing",
     {{kRoster, 5, "champion id 1 has no `written` name"}, {kRoster, 7, "champion id 2 has no `written` name"}}},
    {"roster_out_of_step",
     {{kRoster, 12, "champion id 3 is already in the roster on line 7"},
      {kRoster, 17, "champion id 4 has no line in resources/MyData.txt"},
      {kQuestions, 2, "image id 2 has no champion in champions.toml"}}},
    {"roster_missing", {{kRoster, 0, "roster is missing"}}},
    // The other names: each as its column stores names, none also naming another champion.
    {"alias_problems",
     {{kAliases, 2, "'ZEUS' (image id 2) also names image id 1"},
      {kAliases, 2, "'artemis' (image id 2) is not stored upper-cased by its language's rules"},
      {kAliases, 2, "'Diana' (image id 2) is not written in capitals A-Z"},
      {kAliases, 3, "image id 2 already has its line 2"},
      {kAliases, 4, "'xx:FOO' (image id 3) is no language code and name"},
      {kAliases, 4, "' ILYA' (image id 3) has stray blanks"},
      {kAliases, 4, "'δίας' (image id 3) also names image id 1"},
      {kAliases, 5, "image id 9 has no question line"}}},
    {"roster_invalid_toml", {{kRoster, 4, "not valid TOML"}}},

    // Terms table.
    {"terms_missing", {{kTerms, 0, "terms table is missing"}}},
    {"terms_wrong_header",
     {{kTerms, 1,
       "header is 'Term,English (United States),Portuguese "
       "(Brazil),German,Turkish,Spanish,Polish,Hungarian,Greek,Korean,Chinese (Simplified),Japanese', expected"}}},
    // A plural whose braces do not close, in one language of a row whose English is sound.
    {"terms_bad_message", {{kTerms, 11, "term KEYS_TEXT has a Polish text that is not a valid message"}}},
    {"terms_byte_order_mark", {{kTerms, 1, "byte-order mark"}}},
    {"terms_empty_text",
     {{kTerms, 3, "term SKIP_MSG_TEXT has no German (Germany) text"},
      {kTerms, 3, "term SKIP_MSG_TEXT has no Turkish text"},
      {kTerms, 10, "term LAST_TEXT has no Korean text"}}},
    {"terms_field_count", {{kTerms, 3, "has 11 fields, expected 12"}}},
    {"terms_unclosed_quote", {{kTerms, 10, "quoted field that starts on line 10 never closes"}}},
    {"terms_stray_quote", {{kTerms, 3, "quote inside a field that does not start with one"}}},
    {"terms_duplicate", {{kTerms, 11, "term LOADING_TXT is already defined on line 2"}}},
    {"terms_empty_line", {{kTerms, 4, "empty line"}}},
    {"terms_crlf", {}},  // RFC 4180 line breaks
    {"terms_invalid_utf8", {{kTerms, 4, "not valid UTF-8"}}},

    // Resources loaded by fixed names, and the settings.
    {"required_missing",
     {{kRequired, 6, "required resource Sound/MainSong is missing (no resources/Sound/MainSong.*"}}},
    {"required_outside",
     {{kRequired, 6, "'../secret' is not a path inside the resources folder"},
      {kRequired, 7, "'/etc/passwd' is not a path inside the resources folder"},
      {kRequired, 8, "'Sound/./GameLoop' is not a path inside the resources folder"}}},
    {"required_list_missing", {{kRequired, 0, "list of required resources is missing"}}},
    {"settings_missing_resource",
     {{kSettings, 4,
       "SoundBase.loseSound names resource Sound/Effects/Nope, which does not "
       "exist"}}},
    {"settings_invalid_toml", {{kSettings, 10, "not valid TOML"}}},
    {"settings_out_of_range", {{kSettings, 9, "Build.targetFrameRate: 0 is out of range (an integer from 1 to 1000)"}}},

    // Scene files, against the component declarations and the content.
    {"scene_too_many_questions",
     {{kScene, 9, "GameController: GameController.NumberOfTiles is 4 but the question file has 3 questions"}}},
    {"scene_too_few_questions",
     {{kScene, 9,
       "NumberOfTiles is 2 but the question file has 3 questions: the questions "
       "after the first 2 are never played"}}},
    {"scene_game_scene_too_few_questions",
     {{"resources/scenes/Quiz.toml", 4,
       "GamePlay: GamePlayNEW.NumberOfTiles is 2 but the question file has 3 questions: the questions after the "
       "first 2 are never played"}}},
    // A mistake in a file a scene includes is reported in that file.
    {"scene_include_mistake", {{"resources/scenes/common/Parts.toml", 6, "Badge: Image has no field colour"}}},
    {"scene_missing_resource",
     {{kScene, 5, "SoundBase: SoundBase.loseSound names resource Sound/Effects/Nope, which does not exist"}}},
    {"scene_misspelt_operation", {{kScene, 15, "Menu: Button.onClick: GameController has no operation LoadGaem"}}},
    {"scene_misspelt_field", {{kScene, 9, "GameController: GameController has no field NumberOfTile"}}},
    {"scene_misspelt_reference", {{kScene, 9, "GameController: MenuCanvas: no object Manu"}}},
    {"scene_wrong_value_type",
     {{kScene, 9, "GameController: GameController.NumberOfTiles: expects an integer, got a text"}}},
    {"scene_invalid_toml", {{kScene, 2, "expected ']'"}}},
    // Reported, where the check once ran out of memory and aborted.
    // Every text of a label laid out in it, in every language of the table: the base scene's
    // label holds every translation; here one is too narrow for the German word, one for the
    // longest player name even at its smallest size, one cuts the German message it is given at
    // run time to one line, and one is too narrow for the largest count but not for nine.
    {"scene_label_too_narrow",
     {{kScene, 24,
       "Menu/Title: LOADING_TXT, German (Germany): overflows its rectangle: \"Wird geladen...\" takes 1 line"},
      {kScene, 31,
       "Menu/Player: \"$name\", every language: is shrunk below its minimum size 30: \"MaximilianWolfgang99\""},
      {kScene, 39, "Menu/Note: SKIP_MSG_TEXT, German (Germany): is clipped: \"Übersprungen, bis später\""},
      {kScene, 39, "Menu/Note: SKIP_MSG_TXT: the terms table has no such term"},
      // A count is filled in as the game fills it: the largest there is, unless the label says.
      {kScene, 53, "Menu/Gifts: GIFT_TEXT, Portuguese (Brazil): overflows its rectangle: \"2147483647 chaves\""},
      {kScene, 53, "Menu/Gifts: GIFT_TEXT, German (Germany): overflows its rectangle: \"2147483647 Schlüssel\""},
      {kScene, 53, "Menu/Gifts: GIFT_TEXT, Turkish: overflows its rectangle: \"2147483647 anahtar\""}}},
    // A label that fits on the portrait screen but stands narrower on the wide one.
    {"scene_label_narrow_when_wide",
     {{kScene, 17,
       "Menu/Loading (wide screen): LOADING_TXT, German (Germany): overflows its rectangle: \"Wird geladen...\" takes "
       "1 line"}}},
    {"scene_templates_multiply", {{kScene, 0, "the objects expand to more than 16 MiB of text"}}},

    // Legend lines: one row per champion with a text in every language of the terms table (the
    // base's hold commas and quotes), each laid out in the label that shows them.
    {"legend_problems",
     {{kLegends, 3, "\"x\" is no image id"},
      {kLegends, 4, "image id 2 has no legend in Greek"},
      {kLegends, 5, "image id 9 is no question of the question file"},
      {kLegends, 6, "image id 1 already has a legend on line 2"},
      {kLegends, 0, "image id 3 (question line 3) has no legend"}}},
    {"legend_wrong_header",
     {{kLegends, 1, "\"Klingon\" is no language of the terms table"},
      {kLegends, 1, "has no column for Japanese: its players would see no legend"}}},
    {"legend_file_missing", {{kLegends, 0, "legend table is missing"}}},
    {"legend_too_long",
     {{kLegends, 3,
       "image id 2, German (Germany): does not fit resources/scenes/Game.toml:24 Menu/Legend: is shrunk below its "
       "minimum size 30: \"Artemis, die Bogenschützin"}}},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, ContentFixture, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FixtureCase>& param) { return param.param.name; });

TEST(ContentFixtures, EveryFixtureFolderHasACase) {
  std::vector<std::string> folders;
  for (const auto& entry : fs::directory_iterator(kFixtures)) {
    if (entry.is_directory()) folders.push_back(entry.path().filename().string());
  }
  for (const std::string& folder : folders) {
    const bool covered =
        std::any_of(std::begin(kCases), std::end(kCases), [&](const FixtureCase& c) { return c.name == folder; });
    EXPECT_TRUE(covered) << "fixture folder " << folder << " is not checked by any case";
  }
}

TEST(ContentChecker, CountsWhatItChecked) {
  const ContentReport report = check(prepare("base"));
  EXPECT_EQ(report.questions, 3u);
  EXPECT_EQ(report.pictures, 3u);
  EXPECT_EQ(report.terms, 5u);
  EXPECT_EQ(report.requiredResources, 3u);
  EXPECT_EQ(report.writtenNames, 3u);
  EXPECT_EQ(report.scenes, 1u);
  EXPECT_EQ(report.legends, 33u);
}

// The command line: exit codes and the FILE:LINE: WHAT lines.
struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// Calls the command in this process and collects both streams as text.
CommandRun runCommand(std::vector<std::string> args) {
  // The views point into args, which is a parameter held by value and so outlives the call below.
  std::vector<std::string_view> views(args.begin(), args.end());
  std::ostringstream out;
  std::ostringstream err;
  const int status = ContentCommand::run(views, out, err);
  return {status, out.str(), err.str()};
}

TEST(ContentCommand, SoundContentExitsZeroWithASummary) {
  const fs::path work = prepare("base");
  const std::string resources = (work / "resources").string();
  const CommandRun run = runCommand({"check", resources, "--required=" + (work / "required_resources.txt").string(),
                                     "--roster", (work / "champions.toml").string()});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "unveil-content: " + resources +
                         " is sound: 3 questions, 3 pictures, "
                         "5 terms, 3 required resources, 1 scene (2 labels, every text fits in every language), 3 "
                         "champions answerable as written in "
                         "English, 33 legend lines\n");
}

TEST(ContentCommand, ListsTheTranslationsMarkedUnsure) {
  const fs::path work = prepare("base");
  const std::string resources = (work / "resources").string();
  std::ofstream(work / "resources" / "Localization" / "Unsure.csv")
      << "Term,Language\nLAST_TEXT,Greek\nLAST_TEXT,Korean\n";
  const CommandRun run = runCommand({"check", resources, "--required=" + (work / "required_resources.txt").string(),
                                     "--roster", (work / "champions.toml").string(), "--unsure"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const std::string file = (work / "resources" / "Localization" / "Unsure.csv").generic_string();
  EXPECT_EQ(run.out.substr(0, run.out.find("unveil-content:")),
            file + ":2: LAST_TEXT, Greek: wants a native speaker's look\n" + file +
                ":3: LAST_TEXT, Korean: wants a native speaker's look\n");
}

TEST(ContentCommand, ProblemsAreListedOnePerLineAndExitOne) {
  const fs::path work = prepare("crlf_line_endings");
  const std::string resources = (work / "resources").string();
  const CommandRun run = runCommand({"check", resources, "--required", (work / "required_resources.txt").string(),
                                     "--roster=" + (work / "champions.toml").string()});
  EXPECT_EQ(run.status, 1);
  const std::string prefix = resources + "/MyData.txt:";
  EXPECT_EQ(run.out.find(prefix + "1: carriage return"), 0u) << run.out;
  EXPECT_NE(run.out.find("\n" + prefix + "2: carriage return"), std::string::npos) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
  EXPECT_NE(run.err.find("2 problems"), std::string::npos) << run.err;
}

TEST(ContentCommand, FindsTheRequiredListAndTheRosterBesideTheResourcesByDefault) {
  // base/ laid out like the repository: resources/, tools/content/required_resources.txt and
  // tools/roster/champions.toml.
  const fs::path work = prepare("base");
  fs::create_directories(work / "tools" / "content");
  fs::create_directories(work / "tools" / "roster");
  fs::rename(work / "required_resources.txt", work / "tools" / "content" / "required_resources.txt");
  fs::rename(work / "champions.toml", work / "tools" / "roster" / "champions.toml");
  EXPECT_EQ(runCommand({"check", (work / "resources").string()}).status, 0);
  fs::remove(work / "tools" / "content" / "required_resources.txt");
  fs::remove(work / "tools" / "roster" / "champions.toml");
  const CommandRun run = runCommand({"check", (work / "resources").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("tools/content/required_resources.txt:0: list of required resources "
                         "is missing"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("tools/roster/champions.toml:0: roster is missing"), std::string::npos) << run.out;
}

TEST(ContentCommand, BadCommandLinesExitTwo) {
  const std::vector<std::vector<std::string>> bad = {{},
                                                     {"verify"},
                                                     {"check", "--frobnicate"},
                                                     {"check", "a", "b"},
                                                     {"check", (kFixtures / "no-such-folder").string()}};
  for (const auto& args : bad) {
    const CommandRun run = runCommand(args);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(args);
    EXPECT_FALSE(run.err.empty()) << testing::PrintToString(args);
  }
}

TEST(ContentCommand, HelpPrintsUsageAndExitsZero) {
  for (const char* flag : {"--help", "-h"}) {
    const CommandRun run = runCommand({flag});
    EXPECT_EQ(run.status, 0);
    // Usage that was asked for goes to the normal output and must be the first thing there.
    EXPECT_EQ(run.out.find("Usage: unveil-content check [RESOURCES_DIR]"), 0u) << run.out;
  }
}

// `daily DATE`: an operator reads the champion of a date off the shipped question file, as the
// game draws it; three days in a row of a three-line file name all three champions.
TEST(ContentCommand, DailyNamesTheChampionOfADateFromTheQuestionFile) {
  const fs::path work = prepare("base");
  const std::string resources = (work / "resources").string();
  std::vector<std::string> names;
  for (const char* date : {"2027-01-04", "2027-01-05", "2027-01-06"}) {
    const CommandRun run = runCommand({"daily", date, resources});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(run.out.starts_with(std::string(date) + ": ")) << run.out;
    names.push_back(run.out.substr(12, run.out.find(' ', 12) - 12));
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ARTEMIS", "ILYAMUROMETS", "ZEUS"}));
  EXPECT_EQ(runCommand({"daily", "2027-01-04", resources}).out, runCommand({"daily", "2027-01-04", resources}).out);
  for (const char* bad : {"2027-02-29", "tomorrow"}) {
    const CommandRun run = runCommand({"daily", bad, resources});
    EXPECT_EQ(run.status, 2) << bad;
    EXPECT_NE(run.err.find("is not a date"), std::string::npos) << run.err;
  }
  EXPECT_EQ(runCommand({"daily", "2027-01-04", (work / "nowhere").string()}).status, 2);
}

}  // namespace
}  // namespace unveil::content
