#include "platform/log/Printable.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace unveil {
namespace {

// What outside text looks like in a message: one line, no control character, cut where asked
// at a character's start.
TEST(PrintableTest, ControlCharactersBecomeEscapesAndLongTextsAreCut) {
  using namespace std::string_literals;
  const std::pair<std::string, std::string> cases[] = {
      {"plain text, Ζεύς, 宙斯", "plain text, Ζεύς, 宙斯"}, {"a\0b"s, "a\\x00b"},
      {"line\nnext\r\tend", "line\\nnext\\r\\tend"},        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
      {"already \\x00 escaped", "already \\x00 escaped"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(printable(text), expected);
  EXPECT_EQ(printable("abcdef", 3), "abc…");
  EXPECT_EQ(printable("aΖεύς", 2), "a…") << "not inside a character";
  EXPECT_EQ(printable("abc", 3), "abc");
  EXPECT_TRUE(hasControlCharacters("a\nb"));
  EXPECT_FALSE(hasControlCharacters("Ζεύς"));
}

}  // namespace
}  // namespace unveil
