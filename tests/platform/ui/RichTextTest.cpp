/*
 * Checks how marked-up text is split into spans that carry their text together with bold, italic,
 * colour and size. The tests join the span texts to see what would be shown, and look at single
 * spans for the styling. Escaping is tested through the parser: escaped input must parse back to
 * the same text with no style on it.
 */
#include "platform/ui/RichText.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace unveil {
namespace {

// Joining the spans keeps the checks on shown text independent of where the parser cuts it.
std::string visible(const std::vector<TextSpan>& spans) {
  std::string out;
  for (const auto& s : spans) out += s.text;
  return out;
}

TEST(RichTextTest, TagsStyleTheirStretch) {
  // Each change of style starts a new span, which gives six. The letter c lies inside both tags
  // and is bold and italic, and the alpha digits 80 are hexadecimal for 128 out of 255.
  const auto spans = RichText::parse("a<b>b<i>c</i></b><color=#FF000080>d</color><size=20>e</size>f");
  ASSERT_EQ(spans.size(), 6u);
  EXPECT_EQ(visible(spans), "abcdef");
  EXPECT_FALSE(spans[0].bold);
  EXPECT_TRUE(spans[1].bold);
  EXPECT_FALSE(spans[1].italic);
  EXPECT_TRUE(spans[2].bold);
  EXPECT_TRUE(spans[2].italic);
  EXPECT_TRUE(spans[3].hasColor);
  EXPECT_FLOAT_EQ(spans[3].color.r, 1);
  EXPECT_FLOAT_EQ(spans[3].color.g, 0);
  EXPECT_NEAR(spans[3].color.a, 128 / 255.0, 1e-6);
  EXPECT_FALSE(spans[3].bold);
  EXPECT_EQ(spans[4].size, 20);
  // A size of 0 stands for no size tag in force, so the closing tag has to bring it back to 0.
  EXPECT_EQ(spans[5].size, 0);
  EXPECT_FALSE(spans[5].hasColor);
}

TEST(RichTextTest, NestedColoursRestoreTheOuterOne) {
  const auto spans = RichText::parse("<color=#00FF00>g<color=#0000FF>b</color>g</color>");
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_FLOAT_EQ(spans[0].color.g, 1);
  EXPECT_FLOAT_EQ(spans[1].color.b, 1);
  EXPECT_FLOAT_EQ(spans[2].color.g, 1);
}

// What is not a well-formed tag or entity is text.
TEST(RichTextTest, AnythingElseShowsLiterally) {
  // In the last case the outer signs are text around a real tag, so "<<b>>" shows "<>". An entity
  // needs its semicolon: "&amp" stays as typed while "&lt;" becomes "<".
  const struct {
    const char* markup;
    const char* shown;
  } cases[] = {
      {"1 < 2 > 0", "1 < 2 > 0"},
      {"<b", "<b"},
      {"</b>x", "</b>x"},                                // closes nothing
      {"<color=#12>x</color>", "<color=#12>x</color>"},  // not a colour; its closing tag then closes nothing
      {"<size=-3>x", "<size=-3>x"},
      {"<blink>x</blink>", "<blink>x</blink>"},
      {"R&D &amp &lt;", "R&D &amp <"},
      {"<<b>>", "<>"},
  };
  for (const auto& c : cases) EXPECT_EQ(visible(RichText::parse(c.markup)), c.shown) << c.markup;
}

// A player's name typed with tags must show exactly as typed, never styled.
TEST(RichTextTest, EscapedTextRoundTripsLiterally) {
  const char* inputs[] = {"<b>x</b> & y", "&lt;", "&amp;amp;",         "<<>>&&", "<color=#FF0000>red</color>",
                          "plain",        "",     "제우스 <i>宙斯</i>"};
  for (const char* in : inputs) {
    const std::string escaped = RichText::escape(in);
    // A "<" left in the escaped text could open a tag, so none may remain.
    EXPECT_EQ(escaped.find('<'), std::string::npos) << in;
    const auto spans = RichText::parse(escaped);
    EXPECT_EQ(visible(spans), in);
    for (const auto& s : spans) {
      EXPECT_FALSE(s.bold || s.italic || s.hasColor || s.size != 0) << in;
    }
  }
  EXPECT_EQ(RichText::escape("<b>x</b> & y"), "&lt;b&gt;x&lt;/b&gt; &amp; y");
}

}  // namespace
}  // namespace unveil
