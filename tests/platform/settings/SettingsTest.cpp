/*
 * Checks how settings are read from TOML text, looked up by table and field, and changed by
 * command-line assignments. A text parsed with no defaults stands on its own; one parsed against
 * the shipped settings may use just the tables, fields and kinds found there. Getters don't fail
 * but return the caller's default, whereas parse() and applyOverride() refuse bad input and
 * explain it in a list of errors. The build numbers have declared ranges on top of this, which
 * hold on each of these routes.
 */
#include "platform/settings/Settings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace unveil {
namespace {

using testing::ElementsAre;

// The values matter as much for their kind as for themselves, since other files are checked
// against them: 2.5 makes delay a number, 10 makes FirstLoginIP an integer, and [1, 2.5] is a list
// of numbers despite its first item. Huge is too large for 32 bits on purpose.
constexpr std::string_view kShipped = R"(# shipped defaults
[Build]
scenes = ["Boot", "SingleScreen"]
targetFrameRate = 60
facebookAppId = ""

[Build.Links]
facebook = "https://facebook.com/unveil"

[GameLoad]
delay = 2.5

[GameController]
FirstLoginIP = 10
SkipPrices = [10, 15, 20]
TimeWindows = [1, 2.5]
isTimer = true
WinClip = "Sound/Win"
Huge = 5000000000
)";

// The shipped text is parsed anew for each test, so a test may change shipped_ without affecting
// the others.
class SettingsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> errors;
    auto parsed = Settings::parse(kShipped, "settings.toml", nullptr, errors);
    // A fatal failure in SetUp keeps the test body from running, so no test works on empty
    // defaults.
    ASSERT_TRUE(parsed) << testing::PrintToString(errors);
    shipped_ = std::move(*parsed);
  }

  // Parses `text` against the shipped defaults; the errors, or nothing when it parsed.
  std::vector<std::string> errorsOf(std::string_view text) {
    std::vector<std::string> errors;
    const auto parsed = Settings::parse(text, "mine.toml", &shipped_, errors);
    // Holds parse() to its contract on each use: it gives settings exactly when it reports no
    // error.
    EXPECT_EQ(parsed.has_value(), errors.empty());
    return errors;
  }

  Settings shipped_;
};

TEST_F(SettingsTest, ReadsEveryKindWithTheDefaultAtTheCallSite) {
  const Settings& s = shipped_;
  EXPECT_EQ(s.getInt("GameController", "FirstLoginIP", -1), 10);
  EXPECT_FLOAT_EQ(s.getFloat("GameLoad", "delay", -1), 2.5f);
  EXPECT_FLOAT_EQ(s.getFloat("GameController", "FirstLoginIP", -1), 10.0f) << "integers read as numbers";
  EXPECT_TRUE(s.getBool("GameController", "isTimer", false));
  EXPECT_EQ(s.getString("GameController", "WinClip", "-"), "Sound/Win");
  // An empty string that is set counts as a value; the default "-" would show if it were taken for
  // an absent one.
  EXPECT_EQ(s.getString("Build", "facebookAppId", "-"), "");
  EXPECT_EQ(s.getString("Build.Links", "facebook", "-"), "https://facebook.com/unveil");
  EXPECT_THAT(s.getIntList("GameController", "SkipPrices"), ElementsAre(10, 15, 20));
  EXPECT_THAT(s.getFloatList("GameController", "TimeWindows"), ElementsAre(1.0f, 2.5f));
  EXPECT_THAT(s.getStringList("Build", "scenes"), ElementsAre("Boot", "SingleScreen"));
  // The names come back sorted, not in file order, where GameLoad precedes GameController. A
  // nested table is listed under its full dotted name.
  EXPECT_THAT(s.tables(), ElementsAre("Build", "Build.Links", "GameController", "GameLoad"));
  EXPECT_TRUE(s.has("GameLoad", "delay"));
  EXPECT_FALSE(s.has("GameLoad", "Delay")) << "names are case-sensitive";
}

TEST_F(SettingsTest, AMissingOrMistypedValueReadsAsTheDefault) {
  const Settings& s = shipped_;
  EXPECT_EQ(s.getInt("GameController", "Missing", 7), 7);
  EXPECT_EQ(s.getInt("NoSuchTable", "FirstLoginIP", 7), 7);
  EXPECT_EQ(s.getInt("GameLoad", "delay", 7), 7) << "a number with a fraction is not an integer";
  EXPECT_EQ(s.getInt("GameController", "WinClip", 7), 7);
  EXPECT_EQ(s.getInt("GameController", "Huge", 7), 7) << "beyond 32 bits";
  // The same field that is too large for getInt is readable as a float, so the 32-bit limit
  // belongs to the getter, not to the stored value.
  EXPECT_FLOAT_EQ(s.getFloat("GameController", "Huge", 7), 5e9f);
  EXPECT_EQ(s.getString("GameController", "FirstLoginIP", "d"), "d");
  EXPECT_TRUE(s.getBool("GameController", "FirstLoginIP", true));
  EXPECT_THAT(s.getIntList("GameController", "FirstLoginIP", {1}), ElementsAre(1)) << "a scalar is not a list";
  // One unsuitable item makes the whole list fall back to the default; the 1 that would fit isn't
  // returned by itself.
  EXPECT_THAT(s.getIntList("GameController", "TimeWindows", {1}), ElementsAre(1)) << "2.5 is not an integer";
  EXPECT_THAT(s.getStringList("GameController", "SkipPrices", {"x"}), ElementsAre("x"));
  EXPECT_EQ(s.getInt("GameController", "SkipPrices", 7), 7) << "a list is not a scalar";
}

TEST_F(SettingsTest, AFileCheckedAgainstTheDefaultsNamesFileLineAndField) {
  struct Case {
    const char* text;
    const char* error;
  };
  // For an unknown table the error stands at its header, and the fields inside add none of their
  // own. The last number is the largest 64-bit integer: it is well-formed TOML, so the range check
  // has to refuse it, not the syntax.
  const Case cases[] = {
      {"[GameController]\nFoo = 1\n", "mine.toml:2: unknown field GameController.Foo"},
      {"\n[Nope]\nx = 1\n", "mine.toml:2: unknown table Nope"},
      {"[Build.Nope]\nx = 1\n", "mine.toml:1: unknown table Build.Nope"},
      {"[GameController]\n\nFirstLoginIP = \"ten\"\n",
       "mine.toml:3: GameController.FirstLoginIP is a string, expected an integer"},
      {"[GameController]\nFirstLoginIP = 2.5\n",
       "mine.toml:2: GameController.FirstLoginIP is a number, expected an integer"},
      {"[GameController]\nSkipPrices = 10\n",
       "mine.toml:2: GameController.SkipPrices is an integer, expected a list of integers"},
      {"[GameController]\nSkipPrices = [\"a\"]\n",
       "mine.toml:2: GameController.SkipPrices is a list of strings, expected a list of integers"},
      {"[GameController]\nSkipPrices = [1, \"a\"]\n",
       "mine.toml:2: GameController.SkipPrices: all items of a list must be of one type"},
      {"[GameController]\nisTimer = 1\n", "mine.toml:2: GameController.isTimer is an integer, expected true or false"},
      {"[GameController]\nWinClip = 1979-05-27\n",
       "mine.toml:2: GameController.WinClip: only numbers, true/false, strings and lists of them are settings"},
      {"orphan = 1\n[GameLoad]\n", "mine.toml:1: orphan is outside any table"},
      {"[GameController]\nFirstLoginIP = 9223372036854775807\n",
       "mine.toml:2: GameController.FirstLoginIP: 9223372036854775807 is out of range (an integer from -2147483648 to "
       "2147483647)"},
  };
  // One expected item means exactly one error, so a mistake that set off a second message would
  // fail here.
  for (const Case& c : cases) EXPECT_THAT(errorsOf(c.text), ElementsAre(c.error)) << c.text;
}

// Each number of the build settings has a declared range and is refused outside it like a typo,
// in a file, on the command line and in the shipped file itself (a number without a range too):
// a frame rate of 2^31 made a one-second wait last 2^31 frames, and 0 or -1 were taken silently.
TEST_F(SettingsTest, BuildNumbersOutsideTheirDeclaredRangeAreRefused) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"[Build]\ntargetFrameRate = 2147483647\n",
       "mine.toml:2: Build.targetFrameRate: 2147483647 is out of range (an integer from 1 to 1000)"},
      {"[Build]\ntargetFrameRate = 0\n",
       "mine.toml:2: Build.targetFrameRate: 0 is out of range (an integer from 1 to 1000)"},
      {"[Build]\n\ntargetFrameRate = -1\n",
       "mine.toml:3: Build.targetFrameRate: -1 is out of range (an integer from 1 to 1000)"},
      // A key may hold any character: a control character in it is written as an escape.
      {"[GameController]\n\"Fo\\u001b[31mo\" = 1\n", "mine.toml:2: unknown field GameController.Fo\\x1b[31mo"},
  };
  for (const Case& c : cases) EXPECT_THAT(errorsOf(c.text), ElementsAre(c.error)) << c.text;
  // The upper bound itself is allowed.
  EXPECT_TRUE(errorsOf("[Build]\ntargetFrameRate = 1000\n").empty());

  std::vector<std::string> errors;
  // An override has no file or line, so its error starts with the assignment as it was typed.
  EXPECT_FALSE(shipped_.applyOverride("Build.targetFrameRate=0", errors));
  EXPECT_THAT(errors, ElementsAre("--set Build.targetFrameRate=0: Build.targetFrameRate: 0 is out of range (an integer "
                                  "from 1 to 1000)"));
  EXPECT_EQ(shipped_.getInt("Build", "targetFrameRate", -1), 60) << "a refused override changes nothing";

  // Emptied so that the next comparison sees the errors of the next call alone.
  errors.clear();
  EXPECT_FALSE(
      Settings::parse("[Build]\ntargetFrameRate = 60\nmaxTextureSize = 4096\n", "settings.toml", nullptr, errors));
  EXPECT_THAT(errors, ElementsAre("settings.toml:3: Build.maxTextureSize: a number, but no range is declared for it"));
  errors.clear();
  EXPECT_FALSE(Settings::parse("[Build]\nmaxPictureSize = 100000\n", "settings.toml", nullptr, errors));
  EXPECT_THAT(errors,
              ElementsAre("settings.toml:2: Build.maxPictureSize: 100000 is out of range (an integer from 64 to "
                          "8192)"));
}

TEST_F(SettingsTest, SyntaxErrorsCarryTheirLine) {
  const std::vector<std::string> duplicate = errorsOf("[GameController]\nFirstLoginIP = 1\nFirstLoginIP = 2\n");
  ASSERT_EQ(duplicate.size(), 1u);
  EXPECT_THAT(duplicate[0], testing::StartsWith("mine.toml:3: "));
  const std::vector<std::string> unclosed = errorsOf("[GameLoad]\ndelay = 1\n[GameController\n");
  ASSERT_EQ(unclosed.size(), 1u);
  EXPECT_THAT(unclosed[0], testing::StartsWith("mine.toml:3: "));
}

// Checking goes on after a mistake and the errors come in file order. Other is reported although
// it has no fields.
TEST_F(SettingsTest, EveryErrorOfAFileIsReported) {
  EXPECT_THAT(errorsOf("[GameController]\nFoo = 1\nFirstLoginIP = true\n[Other]\n"),
              ElementsAre("mine.toml:2: unknown field GameController.Foo",
                          "mine.toml:3: GameController.FirstLoginIP is true or false, expected an integer",
                          "mine.toml:4: unknown table Other"));
}

TEST_F(SettingsTest, AValidFileReplacesTheDefaultsAndAcceptsIntegersForNumbers) {
  std::vector<std::string> errors;
  auto mine =
      Settings::parse("[GameLoad]\ndelay = 4\n[GameController]\nTimeWindows = []\n", "mine.toml", &shipped_, errors);
  ASSERT_TRUE(mine) << testing::PrintToString(errors);
  EXPECT_FLOAT_EQ(mine->getFloat("GameLoad", "delay", 0), 4.0f);
  // An empty list has no items to show its kind, yet it is accepted for a list of numbers. The
  // default {9} tells a list that is set and empty from one that is absent.
  EXPECT_TRUE(mine->getFloatList("GameController", "TimeWindows", {9}).empty());
  // The defaults serve to check the file and aren't merged into it: the result is the caller's -1,
  // not the shipped 10.
  EXPECT_EQ(mine->getInt("GameController", "FirstLoginIP", -1), -1) << "a field the file leaves out is not set";
}

TEST_F(SettingsTest, OverridesTakeTomlValuesAndBareStrings) {
  // Each case pairs an assignment with a test of the settings after it; the fallback in each
  // getter differs from the expected value, so an override that did nothing can't pass.
  struct Case {
    const char* assignment;
    std::function<bool(const Settings&)> holds;
  };
  // The assignment is split at its first "=", so a later one, as in the link, stays in the value.
  // The field is what follows the last dot before it: Build.Links.facebook is field facebook of
  // table Build.Links. The field's kind decides how the value is read, which is why true becomes
  // the text "true" for WinClip. Spaces around the name and the value are dropped.
  const Case cases[] = {
      {"GameController.FirstLoginIP=3",
       [](const Settings& s) { return s.getInt("GameController", "FirstLoginIP", 0) == 3; }},
      {" GameController.FirstLoginIP = -7 ",
       [](const Settings& s) { return s.getInt("GameController", "FirstLoginIP", 0) == -7; }},
      {"GameLoad.delay=0.5", [](const Settings& s) { return s.getFloat("GameLoad", "delay", 0) == 0.5f; }},
      {"GameLoad.delay=4", [](const Settings& s) { return s.getFloat("GameLoad", "delay", 0) == 4.0f; }},
      {"GameController.isTimer=false", [](const Settings& s) { return !s.getBool("GameController", "isTimer", true); }},
      {"GameController.SkipPrices=[1, 2, 3]",
       [](const Settings& s) {
         return s.getIntList("GameController", "SkipPrices") == std::vector<int>{1, 2, 3};
       }},
      {"GameController.WinClip=\"Sound/Lose\"",
       [](const Settings& s) { return s.getString("GameController", "WinClip", "") == "Sound/Lose"; }},
      {"GameController.WinClip=Sound/Lose",
       [](const Settings& s) { return s.getString("GameController", "WinClip", "") == "Sound/Lose"; }},
      {"GameController.WinClip=true",
       [](const Settings& s) { return s.getString("GameController", "WinClip", "") == "true"; }},
      {"Build.Links.facebook=https://example.com/a?b=c",
       [](const Settings& s) { return s.getString("Build.Links", "facebook", "") == "https://example.com/a?b=c"; }},
      {"Build.facebookAppId=", [](const Settings& s) { return s.getString("Build", "facebookAppId", "x").empty(); }},
      {"GameController.FirstLoginIP=2147483647",
       [](const Settings& s) { return s.getInt("GameController", "FirstLoginIP", 0) == 2147483647; }},
      {"GameController.FirstLoginIP=-2147483648",
       [](const Settings& s) { return s.getInt("GameController", "FirstLoginIP", 0) == -2147483648; }},
      {"GameController.TimeWindows=[5000000000]",
       [](const Settings& s) { return s.getFloatList("GameController", "TimeWindows") == std::vector<float>{5e9f}; }},
      {"Build.scenes=[\"Boot\", \"MainMenu\"]",
       [](const Settings& s) {
         return s.getStringList("Build", "scenes") == std::vector<std::string>{"Boot", "MainMenu"};
       }},
  };
  for (const Case& c : cases) {
    // Each case works on its own copy, so no override carries over into the next.
    Settings s = shipped_;
    std::vector<std::string> errors;
    EXPECT_TRUE(s.applyOverride(c.assignment, errors)) << c.assignment << ": " << testing::PrintToString(errors);
    EXPECT_TRUE(c.holds(s)) << c.assignment;
  }
}

TEST_F(SettingsTest, ABadOverrideIsRefusedWithAReasonAndChangesNothing) {
  struct Case {
    const char* assignment;
    const char* error;
  };
  // The wording depends on how far the value gets. "ten" isn't TOML at all and is called not an
  // integer; 2.5 is read and then refused for its kind. A value with line breaks is still one
  // value, so it can't bring in a table of its own. An integer too long even for 64 bits is
  // reported as out of range, like the smaller ones.
  const Case cases[] = {
      {"GameController.Foo=1", "--set GameController.Foo=1: unknown field GameController.Foo"},
      {"Nope.x=1", "--set Nope.x=1: unknown table Nope"},
      {"GameController.FirstLoginIP=ten", "--set GameController.FirstLoginIP=ten: ten is not an integer"},
      {"GameController.FirstLoginIP=2.5",
       "--set GameController.FirstLoginIP=2.5: GameController.FirstLoginIP is a number, expected an integer"},
      {"GameController.SkipPrices=[1, 2", "--set GameController.SkipPrices=[1, 2: [1, 2 is not a list of integers"},
      {"GameController.FirstLoginIP=1\n[Other]\nx=2",
       "--set GameController.FirstLoginIP=1\n[Other]\nx=2: 1\n[Other]\nx=2 is not an integer"},
      {"FirstLoginIP=3", "--set FirstLoginIP=3: expected Class.Field=VALUE"},
      {"GameController.FirstLoginIP", "--set GameController.FirstLoginIP: expected Class.Field=VALUE"},
      {".x=1", "--set .x=1: expected Class.Field=VALUE"},
      // Integers are read as 32 bits; a larger one once read as the default without a word.
      {"GameController.FirstLoginIP=9223372036854775807",
       "--set GameController.FirstLoginIP=9223372036854775807: GameController.FirstLoginIP: 9223372036854775807 is out "
       "of range (an integer from -2147483648 to 2147483647)"},
      {"GameController.FirstLoginIP=2147483648",
       "--set GameController.FirstLoginIP=2147483648: GameController.FirstLoginIP: 2147483648 is out of range (an "
       "integer from -2147483648 to 2147483647)"},
      {"GameController.FirstLoginIP=-99999999999999999999",
       "--set GameController.FirstLoginIP=-99999999999999999999: -99999999999999999999 is out of range (an integer "
       "from -2147483648 to 2147483647)"},
      {"GameController.SkipPrices=[1, -2147483649]",
       "--set GameController.SkipPrices=[1, -2147483649]: GameController.SkipPrices: -2147483649 is out of range (an "
       "integer from -2147483648 to 2147483647)"},
  };
  for (const Case& c : cases) {
    Settings s = shipped_;
    std::vector<std::string> errors;
    EXPECT_FALSE(s.applyOverride(c.assignment, errors));
    EXPECT_THAT(errors, ElementsAre(c.error));
    EXPECT_EQ(s.getInt("GameController", "FirstLoginIP", 0), 10);
    // In [1, -2147483649] the first item is valid, but a list is replaced whole or not at all, so
    // the shipped one remains.
    EXPECT_THAT(s.getIntList("GameController", "SkipPrices"), ElementsAre(10, 15, 20));
  }
}

// A long list keeps every item and the kind its items make, however late a number with a
// fraction comes (its reading time is in bench/SettingsBench).
TEST_F(SettingsTest, LongListsKeepEveryItemAndTheirKind) {
  std::string ints = "[GameController]\nSkipPrices = [";
  std::string numbers = "[GameController]\nTimeWindows = [";
  std::string mixed = "[GameController]\nSkipPrices = [";
  // Large enough that each list has its deciding item far from the start.
  constexpr int kItems = 100000;
  // Each item is followed by a comma. For the integer list this leaves one before the closing
  // bracket, which TOML allows in arrays; the other two lists get a final item there.
  for (int i = 0; i < kItems; ++i) {
    ints += std::to_string(i) + ",";
    numbers += std::to_string(i) + ",";
    mixed += std::to_string(i) + ",";
  }
  ints += "]\n";
  // The one fraction comes last, after 100000 integers, and still has to make the whole list one
  // of numbers.
  numbers += "0.5]\n";
  mixed += "\"x\"]\n";
  std::vector<std::string> errors;
  const auto a = Settings::parse(ints, "mine.toml", &shipped_, errors);
  ASSERT_TRUE(a) << testing::PrintToString(errors);
  const std::vector<int> read = a->getIntList("GameController", "SkipPrices");
  ASSERT_EQ(read.size(), static_cast<size_t>(kItems));
  EXPECT_EQ(read.front(), 0);
  EXPECT_EQ(read.back(), kItems - 1);
  const auto b = Settings::parse(numbers, "mine.toml", &shipped_, errors);
  ASSERT_TRUE(b) << testing::PrintToString(errors);
  // One more than kItems, for the 0.5 at the end.
  EXPECT_EQ(b->getFloatList("GameController", "TimeWindows").size(), static_cast<size_t>(kItems) + 1);
  // An integer followed by a fraction is fine, but a string after integers is an error even as the
  // very last item.
  EXPECT_THAT(errorsOf(mixed),
              ElementsAre("mine.toml:2: GameController.SkipPrices: all items of a list must be of one type"));
}

TEST_F(SettingsTest, OverridesOfAReplacementFileAreCheckedAgainstTheDefaults) {
  std::vector<std::string> errors;
  auto mine = Settings::parse("[GameLoad]\ndelay = 1\n", "mine.toml", &shipped_, errors);
  ASSERT_TRUE(mine);
  // The defaults aren't passed again: the settings know from their parse which fields exist. The
  // file had no GameController table, so the override also has to add one.
  EXPECT_TRUE(mine->applyOverride("GameController.FirstLoginIP=4", errors)) << "known to the defaults, absent here";
  EXPECT_EQ(mine->getInt("GameController", "FirstLoginIP", 0), 4);
  // A field the defaults don't know stays unknown, even though the table now exists here.
  EXPECT_FALSE(mine->applyOverride("GameController.Foo=4", errors));
}

#ifdef UNVEIL_SOURCE_RESOURCES
TEST(ShippedSettings, TheGamesOwnSettingsFileParses) {
  // The path is formed by joining two adjacent string literals, so the macro has to expand to a
  // quoted folder name.
  std::ifstream in(UNVEIL_SOURCE_RESOURCES "/settings.toml");
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  // Parsed without defaults, since this file is itself what others are checked against; its build
  // numbers still have to lie in their declared ranges.
  EXPECT_TRUE(Settings::parse(text.str(), "settings.toml", nullptr, errors)) << testing::PrintToString(errors);
}
#endif

}  // namespace
}  // namespace unveil
