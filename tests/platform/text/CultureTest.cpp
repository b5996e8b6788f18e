/*
 * Checks Culture against tables of literal inputs and expected UTF-8 results. The cases run from
 * parsing a locale name, through upper casing, lower casing and equality that depend on the
 * culture, to static helpers that take no culture: composition, counting, trimming and cutting.
 * Ill-formed bytes appear in several of the tables, because text with them must still give a
 * defined result instead of failing. The last group reads the process environment, so its fixture
 * saves the two variables it changes and puts them back.
 */
#include "platform/text/Culture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

namespace unveil {
namespace {

// U+FFFD in UTF-8, the character that ill-formed input turns into.
const std::string kReplacement = "\xEF\xBF\xBD";

// The underscore becomes a hyphen, and an encoding or modifier is dropped, so "tr_TR.UTF-8" gives
// "tr-TR". "C", "POSIX", an empty name and one that cannot be parsed all end up as "en-US", so
// name() is usable whatever was given.
TEST(Culture, NamesInPosixOrBcp47FormAreAccepted) {
  struct Case {
    const char* given;
    const char* name;
  };
  for (const Case c :
       {Case{"tr-TR", "tr-TR"}, Case{"tr_TR.UTF-8", "tr-TR"}, Case{"en_US", "en-US"}, Case{"de_DE@euro", "de-DE"},
        Case{"az-Latn-AZ", "az-Latn-AZ"}, Case{"el", "el"}, Case{"C", "en-US"}, Case{"POSIX", "en-US"},
        Case{"C.UTF-8", "en-US"}, Case{"", "en-US"}, Case{"!!", "en-US"}}) {
    EXPECT_EQ(Culture(c.given).name(), c.name) << "given \"" << c.given << "\"";
  }
}

// The result can be longer than the input ("straße" gives "STRASSE"), so casing cannot work in
// place, and scripts without case come back unchanged. A sequence cut short, such as "\xe4\xb8",
// gives one replacement character, not one for each byte.
TEST(Culture, UpperCaseFollowsTheCulture) {
  struct Case {
    const char* culture;
    std::string text;
    std::string upper;
  };
  // The literal with \xff is split before "b" because a hex escape takes in every hex digit that
  // follows it, and b is one.
  const Case cases[] = {
      {"tr-TR", "istanbul", "İSTANBUL"},
      {"tr_TR.UTF-8", "ılık diyarbakır", "ILIK DİYARBAKIR"},
      {"az-AZ", "xizi", "XİZİ"},
      {"en-US", "istanbul", "ISTANBUL"},
      {"en-US", "ılık", "ILIK"},
      {"de-DE", "straße", "STRASSE"},
      {"en-US", "Kha'Zix", "KHA'ZIX"},
      {"el-GR", "Οδυσσέας", "ΟΔΥΣΣΕΑΣ"},  // Greek capitals drop the accent
      {"pl-PL", "żółć", "ŻÓŁĆ"},
      {"ko-KR", "이즈리얼", "이즈리얼"},
      {"ja-JP", "アーリ", "アーリ"},
      {"en-US",
       "a\xff"
       "b",
       "A" + kReplacement + "B"},
      {"en-US", "\xe4\xb8", kReplacement},
  };
  for (const Case& c : cases) EXPECT_EQ(Culture(c.culture).toUpper(c.text), c.upper) << c.culture << " " << c.text;
}

TEST(Culture, EqualityIgnoringCaseUsesFullFoldingAndTheTurkishIRules) {
  struct Case {
    const char* culture;
    std::string a;
    std::string b;
    bool equal;
  };
  // In the last row an ill-formed byte equals a real U+FFFD, so broken text can match text that
  // truly holds that character.
  const Case cases[] = {
      {"tr-TR", "İSTANBUL", "istanbul", true},
      {"tr-TR", "ISTANBUL", "istanbul", false},
      {"tr-TR", "ILIK", "ılık", true},
      {"tr-TR", "I\xcc\x87STANBUL", "istanbul", true},  // İ typed as I + combining dot
      {"az-AZ", "İSTANBUL", "istanbul", true},
      {"en-US", "ISTANBUL", "istanbul", true},
      {"en-US", "İSTANBUL", "istanbul", false},
      {"en-US", "ILIK", "ılık", false},
      {"de-DE", "STRASSE", "straße", true},
      {"de-DE", "MASSE", "Maße", true},
      {"el-GR", "ΟΔΥΣΣΕΥΣ", "οδυσσευς", true},  // final sigma
      {"el-GR", "ΟΔΥΣΣΕΥΣ", "οδυσσευσ", true},
      {"el-GR", "ΣΊΣΥΦΟΣ", "σίσυφος", true},
      {"el-GR", "ΣΙΣΥΦΟΣ", "σίσυφος", false},                         // accents are not case
      {"en-US", "\xc3\xa9", "E\xcc\x81", true},                       // é precomposed against e + combining acute
      {"ko-KR", "한", "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab", true},  // conjoining jamo
      {"en-US", "Ahri ", "Ahri", false},                              // no trimming
      {"en-US", "", "", true},
      {"en-US", "a\xff", "A" + kReplacement, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Culture(c.culture).equalsIgnoreCase(c.a, c.b), c.equal)
        << c.culture << " \"" << c.a << "\" \"" << c.b << "\"";
}

// Sigma depends on its place in the word: the inner ones become σ and the last ς, so lowering has
// to see the whole word, not one letter at a time.
TEST(Culture, LowerCaseFollowsTheCulture) {
  EXPECT_EQ(Culture("tr-TR").toLower("İSTANBUL ILIK"), "istanbul ılık");
  EXPECT_EQ(Culture("en-US").toLower("ISTANBUL"), "istanbul");
  EXPECT_EQ(Culture("el-GR").toLower("ΟΔΥΣΣΕΥΣ"), "οδυσσευς");  // final sigma at the end of the word
}

// Unlike equalsIgnoreCase with el-GR, which tells ΣΙΣΥΦΟΣ from σίσυφος, this comparison drops the
// accents too. A missing letter, a trailing space or Latin look-alikes still make the texts
// differ.
TEST(Culture, GreekEqualityIgnoresCaseTonosAndDialytika) {
  struct Case {
    std::string a;
    std::string b;
    bool equal;
  };
  const Case cases[] = {
      {"ΔΙΑΣ", "Δίας", true},         {"διας", "Δίας", true},   {"δίασ", "Δίας", true},  // final sigma typed as sigma
      {"Δι\xcc\x81ας", "Δίας", true},                                                    // tonos as a combining mark
      {"ΑΙΔΗΣ", "Αΐδης", true},                                                          // dialytika with tonos
      {"αϊδης", "Αΐδης", true},       {"ΑΔΗΣ", "Αΐδης", false}, {"ΔΙΑΣ ", "Δίας", false},
      {"ΔΙΑ", "Δίας", false},         {"DIAS", "Δίας", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Culture::equalsIgnoreCaseAndGreekAccents(c.a, c.b), c.equal) << "\"" << c.a << "\" \"" << c.b << "\"";
}

// C0 can never begin a valid sequence, so C0 AF becomes two replacement characters, one for each
// byte.
TEST(Culture, NfcComposesAndReplacesInvalidBytes) {
  struct Case {
    std::string text;
    std::string nfc;
  };
  const Case cases[] = {
      {"e\xcc\x81", "\xc3\xa9"},
      {"\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab\xea\xb5\xad", "한국"},  // jamo, then a precomposed syllable
      {"A\xcc\x8a", "\xc3\x85"},
      {"Ωραία", "Ωραία"},
      {"bad\xc0\xaf", "bad" + kReplacement + kReplacement},
  };
  for (const Case& c : cases) EXPECT_EQ(Culture::toNfc(c.text), c.nfc);
}

// "a\xe4\xb8z" counts 3: the a, the truncated sequence and the z. A letter with a combining accent
// counts 2 here, though it is a single grapheme.
TEST(Culture, CodePointsCountEachCharacterAndEachInvalidSequenceOnce) {
  struct Case {
    std::string text;
    size_t count;
  };
  const Case cases[] = {{"", 0},          {"abc", 3},      {"İstanbul", 8}, {"한국어", 3},    {"\xf0\x9f\x98\x80", 1},
                        {"e\xcc\x81", 2}, {"\xff\xfe", 2}, {"\xe4\xb8", 1}, {"a\xe4\xb8z", 3}};
  for (const Case& c : cases) EXPECT_EQ(Culture::codePointCount(c.text), c.count) << c.text;
}

// Characters as the player sees them: a letter with its accents, a flag, a family emoji joined
// with zero-width joiners are one each; invisible characters take no place but white space does.
TEST(Culture, CharactersAreGraphemeClustersAndInvisibleOnesAreNoCharacter) {
  // Four emoji of 4 bytes and three joiners of 3 bytes: 25 bytes, seven code points, one grapheme.
  const std::string family =
      "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D\xF0\x9F\x91\xA6";
  // Two regional indicators form one flag, so two flags in a row are four indicators that must be
  // paired off from the start.
  const std::string flag = "\xF0\x9F\x87\xB9\xF0\x9F\x87\xB7";
  const std::string heart = "\xE2\x9D\xA4\xEF\xB8\x8F";  // with its emoji presentation selector
  const std::string zwsp = "\xE2\x80\x8B";
  const std::string bom = "\xEF\xBB\xBF";
  // White space counts as a character but is not visible. For zwsp + " ab " + bom there are 6
  // graphemes and 4 characters (two spaces, a and b), and trimming strips both kinds from the
  // ends. An invisible character between letters stays.
  struct Case {
    std::string text;
    size_t graphemes;
    size_t characters;
    bool visible;
    std::string trimmed;
  };
  const Case cases[] = {
      {"", 0, 0, false, ""},
      {"abc", 3, 3, true, "abc"},
      {"ab\xCC\x81", 2, 2, true, "ab\xCC\x81"},  // b with a combining acute
      {"\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB", 1, 1, true, "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB"},  // 한 as jamo
      {family, 1, 1, true, family},
      {flag + flag, 2, 2, true, flag + flag},
      {heart + heart, 2, 2, true, heart + heart},
      {zwsp + zwsp + zwsp, 3, 0, false, ""},
      {bom + bom + bom, 3, 0, false, ""},
      {"\xE2\x80\x8E\xE2\x80\x8D\xC2\xAD\xE2\x81\xA0", 4, 0, false, ""},  // LRM, ZWJ, soft hyphen, word joiner
      {"\xE3\x85\xA4\xE3\x85\xA4", 2, 0, false, ""},                      // Hangul fillers
      {"  \t", 3, 3, false, ""},
      {" " + zwsp + "\xE3\x80\x80", 3, 2, false, ""},
      {zwsp + " ab " + bom, 6, 4, true, "ab"},
      {"a" + zwsp + "b", 3, 2, true, "a" + zwsp + "b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Culture::graphemeCount(c.text), c.graphemes) << c.text;
    EXPECT_EQ(Culture::characterCount(c.text), c.characters) << c.text;
    EXPECT_EQ(Culture::hasVisibleCharacter(c.text), c.visible) << c.text;
    EXPECT_EQ(Culture::trimmed(c.text), c.trimmed) << c.text;
  }
  // A cut after n characters never splits one.
  const std::string name = "ab" + family + "c" + flag;
  // Byte offsets for n = 0 to 6: 0, 1, 2, 27, 28, 36, 36. The name has five characters, so asking
  // for a sixth gives the whole length.
  const size_t cuts[] = {0, 1, 2, 2 + family.size(), 3 + family.size(), name.size(), name.size()};
  for (size_t n = 0; n < std::size(cuts); ++n) EXPECT_EQ(Culture::graphemePrefixBytes(name, n), cuts[n]) << n;
  EXPECT_EQ(Culture::graphemePrefixBytes("a\xFF\xFE", 2), 2u) << "an ill-formed byte is one character";
}

class CultureEnvironment : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"LC_ALL", "LANG"})
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
  }
  // Both are unset first because a variable that was absent before has no entry in saved_ and
  // would otherwise leak into later tests.
  void TearDown() override {
    unsetenv("LC_ALL");
    unsetenv("LANG");
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  // Unset and set to an empty string are different states, which is why the value is optional.
  static void set(const char* name, std::optional<std::string> value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

// An empty LC_ALL is passed over as if it were unset: with LANG at pt_BR.UTF-8 the result is
// pt-BR.
TEST_F(CultureEnvironment, LcAllWinsThenLangThenEnglish) {
  struct Case {
    std::optional<std::string> lcAll;
    std::optional<std::string> lang;
    const char* expected;
  };
  const Case cases[] = {
      {"tr_TR.UTF-8", "de_DE.UTF-8", "tr-TR"}, {std::nullopt, "de_DE.UTF-8", "de-DE"}, {"", "pt_BR.UTF-8", "pt-BR"},
      {std::nullopt, std::nullopt, "en-US"},   {std::nullopt, "C", "en-US"},
  };
  for (const Case& c : cases) {
    set("LC_ALL", c.lcAll);
    set("LANG", c.lang);
    EXPECT_EQ(Culture::fromEnvironment(), c.expected)
        << "LC_ALL=" << c.lcAll.value_or("(unset)") << " LANG=" << c.lang.value_or("(unset)");
  }
}

}  // namespace
}  // namespace unveil
