/*
 * Checks how Localization loads a CSV table of terms, serves texts in the current language and
 * keeps the chosen language between runs. The fixture gives each of its tests a temporary
 * directory and a capturing log, and a second Localization on the same prefs file plays the next
 * run of the program. Reading the log also empties it, so each check sees just the lines written
 * since the one before. Plural forms and the first pick from the system's locales are tested
 * without the fixture, each with a log of its own.
 */
#include "platform/text/Localization.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/store/TestDir.hpp"

namespace unveil {
namespace {

using testing::ElementsAre;

// The order of the columns matters: languages() returns them in this order, and the first language
// is the one used when nothing valid is stored.
const std::string kHeader = "Term,English (United States),Portuguese (Brazil),German (Germany),Turkish";

// Written the way a spreadsheet exports it: byte-order mark, CRLF, quotes where needed.
const std::string kTerms =
    "\xEF\xBB\xBF" + kHeader + "\r\n" +
    "LOADING_TXT,Loading...,Carregando...,Wird geladen...,Yükleniyor...\r\n"
    "NAMEERROR_TEXT,\"Name, please\",\"Nome, por favor\",\"Name, bitte\",\"İsim, lütfen\"\r\n"
    "ICONDESC_TEXT,\"Pick an icon\nfor your profile\",Escolha,Wähle,\"Bir \"\"simge\"\" seç\"\r\n"
    "SKIP_MSG_TEXT,Skip?,Pular?,,Geç?\r\n"
    "EXCHANGED_TEXT,{0} keys for {1} IP ({0}),{1} IP por {0},{x} {0} {9} {},{1} IP {0} anahtar\r\n";

// Takes everything captured so far, so lines of the other levels are discarded as well; a test
// that wants two levels cannot get them from two calls in a row.
std::vector<std::string> linesAt(Log& log, LogLevel level) {
  std::vector<std::string> out;
  for (const LogLine& line : log.takeCaptured())
    if (line.level == level) out.push_back(line.text);
  return out;
}

class LocalizationTest : public testing::Test {
 protected:
  // An empty path means that no prefs file is used. The load is checked with EXPECT because ASSERT
  // returns without a value and cannot be used in a function that returns one.
  std::unique_ptr<Localization> make(const std::string& prefsFile) {
    auto localization = std::make_unique<Localization>(log_, prefsFile);
    EXPECT_TRUE(localization->loadTerms(kTerms, "terms.csv"));
    return localization;
  }
  // Gives the path only; the file does not exist until a test writes it or a language is chosen.
  std::string prefs() const { return dir_.file("platform.toml"); }

  test::TestDir dir_;
  Log log_{test::quietLog()};
};

// The byte-order mark must not hide the "Term" header, a line break inside quotes belongs to the
// text, and a doubled quote stands for one. Keys are matched with exact case.
TEST_F(LocalizationTest, ReadsTermsOfTheCurrentLanguage) {
  auto l = make(prefs());
  EXPECT_THAT(l->languages(),
              ElementsAre("English (United States)", "Portuguese (Brazil)", "German (Germany)", "Turkish"));
  EXPECT_EQ(l->currentLanguage(), "English (United States)") << "nothing stored: the first column";
  EXPECT_EQ(l->term("LOADING_TXT"), "Loading...");
  EXPECT_EQ(l->term("NAMEERROR_TEXT"), "Name, please");
  EXPECT_EQ(l->term("ICONDESC_TEXT"), "Pick an icon\nfor your profile");
  EXPECT_TRUE(l->setCurrentLanguage("Turkish"));
  EXPECT_EQ(l->currentLanguage(), "Turkish");
  EXPECT_EQ(l->term("NAMEERROR_TEXT"), "İsim, lütfen");
  EXPECT_EQ(l->term("ICONDESC_TEXT"), "Bir \"simge\" seç");
  EXPECT_TRUE(l->hasTerm("SKIP_MSG_TEXT"));
  EXPECT_FALSE(l->hasTerm("skip_msg_text"));
  EXPECT_TRUE(log_.allCaptured().empty());
}

// Each language orders the values its own way; what is no numbered placeholder, or has no value,
// stays as written, and a value is never read again for placeholders.
TEST_F(LocalizationTest, PlaceholdersAreFilledInTheLanguagesOwnOrder) {
  auto l = make(prefs());
  EXPECT_EQ(l->term("EXCHANGED_TEXT", {"2", "10"}), "2 keys for 10 IP (2)");
  EXPECT_EQ(l->term("EXCHANGED_TEXT", {"{1}", "10"}), "{1} keys for 10 IP ({1})");
  EXPECT_TRUE(l->setCurrentLanguage("Turkish"));
  EXPECT_EQ(l->term("EXCHANGED_TEXT", {"2", "10"}), "10 IP 2 anahtar");
  EXPECT_TRUE(l->setCurrentLanguage("German (Germany)"));
  // With a single value only {0} can be filled: "{x} {0} {9} {}" becomes "{x} 2 {9} {}".
  EXPECT_EQ(l->term("EXCHANGED_TEXT", {"2"}), "{x} 2 {9} {}");
}

TEST_F(LocalizationTest, AMissingTermOrEmptyTextShowsTheKeyAndWarnsOnce) {
  auto l = make({});
  EXPECT_EQ(l->term("NO_SUCH_TEXT"), "NO_SUCH_TEXT");
  EXPECT_EQ(l->term("NO_SUCH_TEXT"), "NO_SUCH_TEXT");
  EXPECT_THAT(linesAt(log_, LogLevel::Warning), ElementsAre("Localization: no term NO_SUCH_TEXT; showing the key"));

  // The German cell of this row is empty: the term exists but has no text, which gets a warning of
  // its own that names the language.
  ASSERT_TRUE(l->setCurrentLanguage("German (Germany)"));
  EXPECT_EQ(l->term("SKIP_MSG_TEXT"), "SKIP_MSG_TEXT");
  EXPECT_EQ(l->term("SKIP_MSG_TEXT"), "SKIP_MSG_TEXT");
  EXPECT_THAT(linesAt(log_, LogLevel::Warning),
              ElementsAre("Localization: term SKIP_MSG_TEXT has no German (Germany) text; showing the key"));
  ASSERT_TRUE(l->setCurrentLanguage("Turkish"));
  EXPECT_EQ(l->term("SKIP_MSG_TEXT"), "Geç?");
  EXPECT_EQ(l->term("NO_SUCH_TEXT"), "NO_SUCH_TEXT");
  EXPECT_THAT(linesAt(log_, LogLevel::Warning), testing::IsEmpty()) << "a missing term is told once, not per language";
}

// The name is checked before anything takes effect, so a refused call leaves the current language,
// tells no subscriber and does not create the prefs file.
TEST_F(LocalizationTest, AnUnknownLanguageIsRefusedAndNothingChanges) {
  auto l = make(prefs());
  int calls = 0;
  l->subscribe([&] { ++calls; });
  EXPECT_FALSE(l->setCurrentLanguage("Klingon"));
  EXPECT_FALSE(l->setCurrentLanguage("turkish")) << "names are exact";
  EXPECT_EQ(l->currentLanguage(), "English (United States)");
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(std::filesystem::exists(prefs()));
  EXPECT_THAT(linesAt(log_, LogLevel::Warning),
              ElementsAre("Localization: unknown language Klingon; staying with English (United States)",
                          "Localization: unknown language turkish; staying with English (United States)"));
}

TEST_F(LocalizationTest, TheLanguageIsKeptAcrossRunsBesideOtherPlatformSettings) {
  test::writeBytes(prefs(), "volume = 3\nlanguage = \"German (Germany)\"\n");
  EXPECT_EQ(make(prefs())->currentLanguage(), "German (Germany)");
  // This object is gone at the end of the statement, so the next line can get the language only
  // from the file.
  make(prefs())->setCurrentLanguage("Portuguese (Brazil)");
  EXPECT_EQ(make(prefs())->currentLanguage(), "Portuguese (Brazil)");
  EXPECT_THAT(test::readBytes(prefs()), testing::HasSubstr("volume = 3")) << "other platform settings stay";
}

// The file is valid here, but its language has no column in the table, so the stored name is
// ignored.
TEST_F(LocalizationTest, AStoredLanguageTheTableLacksFallsBackToTheFirstColumn) {
  test::writeBytes(prefs(), "language = \"Japanese\"\n");
  EXPECT_EQ(make(prefs())->currentLanguage(), "English (United States)");
}

// A bare word is not a TOML string, so the file cannot be parsed. Loading goes on with the first
// column, and the next choice writes a file that can be read again.
TEST_F(LocalizationTest, AnUnreadablePrefsFileIsReportedAndReplacedOnTheNextChoice) {
  test::writeBytes(prefs(), "language = Turkish\n");
  auto l = make(prefs());
  EXPECT_EQ(l->currentLanguage(), "English (United States)");
  const std::vector<std::string> warnings = linesAt(log_, LogLevel::Warning);
  // Has to be an ASSERT: warnings[0] below must not be read when the list is empty.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], testing::StartsWith("Localization: " + prefs() + ":1: "));
  l->setCurrentLanguage("Turkish");
  EXPECT_EQ(make(prefs())->currentLanguage(), "Turkish");
}

TEST_F(LocalizationTest, WithoutAPrefsFileOrWhereItCannotBeWrittenTheLanguageLastsOneRun) {
  auto l = make({});
  EXPECT_TRUE(l->setCurrentLanguage("Turkish"));
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));

  // The parent folder is not created for the file, so the write fails. The call still returns
  // true, since the language does change for this run, and the failure shows up as a warning.
  const std::string unwritable = dir_.file("missing-folder/platform.txt");
  auto m = make(unwritable);
  EXPECT_TRUE(m->setCurrentLanguage("Turkish"));
  EXPECT_EQ(m->currentLanguage(), "Turkish");
  EXPECT_THAT(linesAt(log_, LogLevel::Warning), ElementsAre("Localization: could not keep the language in " +
                                                            unwritable + "; it applies to this run only"));
}

// In the first round the first subscriber removes the second before its turn, so only the first
// and third are heard. Choosing Turkish again is no change and tells nobody. After the first is
// removed too, German reaches just the third.
TEST_F(LocalizationTest, SubscribersHearEachChangeAndMayUnsubscribeWhileBeingTold) {
  auto l = make({});
  std::vector<std::string> heard;
  // Declared ahead of the first subscriber, whose callback captures it by reference; the real id
  // is filled in below, before any language change can run that callback.
  int second = 0;
  const int first = l->subscribe([&] {
    heard.push_back("first " + l->currentLanguage());
    l->unsubscribe(second);
  });
  second = l->subscribe([&] { heard.push_back("second"); });
  // Reads a term from inside the callback, which shows that the new language is already in force
  // when subscribers are told.
  l->subscribe([&] { heard.push_back("third " + l->term("LOADING_TXT")); });

  l->setCurrentLanguage("Turkish");
  l->setCurrentLanguage("Turkish");
  l->unsubscribe(first);
  l->setCurrentLanguage("German (Germany)");
  EXPECT_THAT(heard, ElementsAre("first Turkish", "third Yükleniyor...", "third Wird geladen..."));
}

TEST_F(LocalizationTest, BadRowsAreReportedWithTheirLineAndSkipped) {
  const std::string csv = kHeader + "\n" +
                          "A_TEXT,a,a,a,a\n"
                          "SHORT_TEXT,only,three\n"
                          "MULTI_TEXT,\"two\nlines\",b,c,d\n"
                          "QUOTE_TEXT,say \"hi\",b,c,d\n"
                          "AFTER_TEXT,\"closed\"x,b,c,d\n"
                          ",no,term,at,all\n"
                          "A_TEXT,again,b,c,d\n"
                          "\n"
                          "B_TEXT,b,b,b,b\n";
  Localization l(log_, {});
  // False means that something was reported, not that the table is empty: the good rows before and
  // after the bad ones are loaded.
  EXPECT_FALSE(l.loadTerms(csv, "terms.csv"));
  EXPECT_THAT(linesAt(log_, LogLevel::Error),
              ElementsAre("terms.csv:3: 3 columns where the header has 5",
                          "terms.csv:6: a quote inside a field that does not start with one",
                          "terms.csv:7: text after the closing quote of a field", "terms.csv:8: a row without a term",
                          "terms.csv:9: term A_TEXT is already defined"));
  EXPECT_EQ(l.term("A_TEXT"), "a") << "the first definition stays";
  EXPECT_EQ(l.term("MULTI_TEXT"), "two\nlines");
  EXPECT_EQ(l.term("B_TEXT"), "b");
  EXPECT_FALSE(l.hasTerm("SHORT_TEXT"));
}

TEST_F(LocalizationTest, AQuoteThatNeverClosesEndsTheFile) {
  Localization l(log_, {});
  EXPECT_FALSE(l.loadTerms(kHeader + "\nA_TEXT,a,a,a,a\nB_TEXT,\"open,b,b,b\nC_TEXT,c,c,c,c\n", "terms.csv"));
  EXPECT_THAT(linesAt(log_, LogLevel::Error),
              ElementsAre("terms.csv:3: the quoted field that starts on line 3 never closes"));
  EXPECT_TRUE(l.hasTerm("A_TEXT"));
  EXPECT_FALSE(l.hasTerm("C_TEXT"));
}

// Without a valid header there are no languages at all, yet term() can still be called and gives
// back the key.
TEST_F(LocalizationTest, AFileWithoutTheTermHeaderLoadsNothing) {
  Localization l(log_, {});
  EXPECT_FALSE(l.loadTerms("Key,English (United States)\nA_TEXT,a\n", "terms.csv"));
  EXPECT_FALSE(l.loadTerms("", "terms.csv"));
  EXPECT_TRUE(l.languages().empty());
  EXPECT_EQ(l.term("A_TEXT"), "A_TEXT");
  EXPECT_THAT(linesAt(log_, LogLevel::Error),
              ElementsAre("terms.csv:1: the header must be Term followed by the language names",
                          "terms.csv:1: the header must be Term followed by the language names"));
}

// A count's words follow the language's own plural rules: English one/other, Polish one, few and
// many, Korean none; a value that is no number goes in as text.
TEST(LocalizationPluralTest, ACountPicksTheLanguagesPluralForm) {
  Log log{test::quietLog()};
  Localization l(log, "");
  // The broken message does not fail the load, because its CSV is well formed; its syntax is only
  // reported when the text is asked for.
  ASSERT_TRUE(l.loadTerms(
      "Term,English (United States),Polish,Korean\n"
      "KEYS_TEXT,\"{0, plural, one {# key} other {# keys}} for {1}\","
      "\"{0, plural, one {# klucz} few {# klucze} many {# kluczy} other {# klucza}} za {1}\",열쇠 {0}개 / {1}\n"
      "BROKEN_TEXT,\"{0, plural, one {# key}\",x,y\n",
      "terms.csv"));
  struct Case {
    const char* language;
    const char* count;
    const char* shown;
  };
  // The count arrives as text but is read as a number to choose the form. In Polish 22 ends in 2
  // and takes few, "klucze", while 12 falls in the exception from 12 to 14 and takes many,
  // "kluczy".
  const Case cases[] = {
      {"English (United States)", "1", "1 key for Ayla"},
      {"English (United States)", "2", "2 keys for Ayla"},
      {"English (United States)", "0", "0 keys for Ayla"},
      {"Polish", "1", "1 klucz za Ayla"},
      {"Polish", "3", "3 klucze za Ayla"},
      {"Polish", "5", "5 kluczy za Ayla"},
      {"Polish", "22", "22 klucze za Ayla"},
      {"Polish", "12", "12 kluczy za Ayla"},
      {"Korean", "1", "열쇠 1개 / Ayla"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(l.setCurrentLanguage(c.language));
    EXPECT_EQ(l.term("KEYS_TEXT", {c.count, "Ayla"}), c.shown) << c.language << " " << c.count;
  }
  // The loop ends in Korean, whose cell for this term is a plain "y"; the broken message is in the
  // English column.
  l.setCurrentLanguage("English (United States)");
  EXPECT_EQ(l.term("BROKEN_TEXT", {"1"}), "{0, plural, one {# key}") << "a broken message shows as written";
  EXPECT_THAT(linesAt(log, LogLevel::Warning),
              ElementsAre("Localization: the English (United States) text of term BROKEN_TEXT is not a valid "
                          "message (U_PATTERN_SYNTAX_ERROR); showing it as written"));
}

// The first start speaks the desktop's language when the table has it; a stored choice wins.
TEST(LocalizationLocaleTest, TheFirstStartPicksTheSystemsLanguage) {
  struct Case {
    std::vector<std::string> locales;
    bool stored;
    const char* language;
  };
  // Locales are tried in order: fr-FR has no column, so tr-TR decides. The region need not match,
  // as pt-PT finds Portuguese (Brazil). With no match the first column stays.
  const Case cases[] = {
      {{"de_DE.UTF-8"}, false, "German (Germany)"},  {{"pt-PT"}, false, "Portuguese (Brazil)"},
      {{"C"}, false, "English (United States)"},     {{"fr-FR", "tr-TR"}, false, "Turkish"},
      {{"fr-FR"}, false, "English (United States)"}, {{"de-DE"}, true, "Turkish"},
      {{}, false, "English (United States)"},
  };
  for (const Case& c : cases) {
    // A new directory for each row, so that a choice stored in one case cannot reach the next.
    test::TestDir dir;
    Log log{test::quietLog()};
    if (c.stored) {
      // Plays an earlier run in which the user chose Turkish; its scope ends before the tested
      // object is built on the same file.
      Localization earlier(log, dir.file("platform.toml"));
      ASSERT_TRUE(earlier.loadTerms(kTerms, "terms.csv"));
      ASSERT_TRUE(earlier.setCurrentLanguage("Turkish"));
    }
    Localization l(log, dir.file("platform.toml"));
    ASSERT_TRUE(l.loadTerms(kTerms, "terms.csv"));
    // Comes after loadTerms, because the locales are matched against the table's languages.
    l.pickFromLocales(c.locales);
    EXPECT_EQ(l.currentLanguage(), c.language) << (c.locales.empty() ? "none" : c.locales.back());
    // Picked, not chosen: the next run without the locale starts in English again.
    Localization next(log, dir.file("platform.toml"));
    ASSERT_TRUE(next.loadTerms(kTerms, "terms.csv"));
    EXPECT_EQ(next.currentLanguage(), c.stored ? "Turkish" : "English (United States)");
  }
}

}  // namespace
}  // namespace unveil
