#include "platform/text/PluralMessage.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/TestDir.hpp"
#include "platform/text/Languages.hpp"
#include "platform/text/Localization.hpp"

namespace unveil {
namespace {

// The browser's reading of the table's messages gives what ICU gives on the desktop: every term
// with plural forms, in every language of the shipped table, for counts across the rules' edges
// (Polish 2–4 against 12–14, Portuguese 0 and 1, the millions of Spanish and Portuguese) and
// numbers large enough to be grouped.
TEST(PluralMessage, EveryShippedMessageReadsAsIcuReadsIt) {
  std::ifstream in(std::string(UNVEIL_SOURCE_RESOURCES) + "/Localization/Terms.csv", std::ios::binary);
  const std::string table((std::istreambuf_iterator<char>(in)), {});
  Log log{test::quietLog()};
  Localization icu(log, "");
  ASSERT_TRUE(icu.loadTerms(table, "Terms.csv"));
  const long long counts[] = {0,  1,  2,   3,   4,   5,    11,    12,     13,      14,      21,         22,
                              25, 99, 101, 102, 112, 1000, 10000, 100000, 1000000, 2000000, 2147483647, -1};
  int messages = 0;
  for (const std::string& language : icu.languages()) {
    ASSERT_TRUE(icu.setCurrentLanguage(language));
    const LanguageInfo* info = languageNamed(language);
    ASSERT_NE(info, nullptr) << language;
    for (const std::string& key : icu.termKeys()) {
      const std::string text = icu.textIn(key, language);
      if (text.find(", plural,") == std::string::npos) continue;
      ++messages;
      for (long long n : counts) {
        const std::string count = std::to_string(n);
        const std::string wanted = icu.term(key, {count, "1234567"});
        const std::optional<std::string> ours = PluralMessage::format(text, info->locale, {count, "1234567"});
        ASSERT_TRUE(ours.has_value()) << key << ", " << language;
        EXPECT_EQ(*ours, wanted) << key << ", " << language << ", " << n;
      }
    }
  }
  EXPECT_GT(messages, 20) << "the table's plural messages were all found";
}

TEST(PluralMessage, WhatIsNoMessageItReadsIsRefused) {
  const std::vector<std::string_view> values = {"3"};
  for (const char* text : {"{0, plural, one {# key}", "{0, select, a {x} other {y}}", "{1} keys",
                           "{0, plural, one {# key}}", "'{0}' {0, plural, other {#}}"})
    EXPECT_FALSE(PluralMessage::format(text, "en-US", values).has_value()) << text;
  EXPECT_EQ(PluralMessage::format("{0, plural, =0 {none} one {# key} other {# keys}}", "en-US", {"0"}), "none");
  EXPECT_EQ(PluralMessage::format("it''s {0, plural, one {# key} other {# keys}}", "en-US", {"1"}), "it's 1 key");
}

}  // namespace
}  // namespace unveil
