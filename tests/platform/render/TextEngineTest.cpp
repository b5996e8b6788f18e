#include "platform/render/TextEngine.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/log/Log.hpp"

namespace unveil {
namespace {

class TextEngineTest : public ::testing::Test {
 protected:
  static TextSpan span(std::string text) {
    TextSpan s;
    s.text = std::move(text);
    return s;
  }
  TextBlock layout(const std::string& text, const TextStyle& style, Vec2 box) {
    return engine.layout({span(text)}, style, box);
  }

  Log log{LogOptions{false, "", 10000}};
  TextEngine engine{log};
};

TEST_F(TextEngineTest, FindsPrimaryAndFallbackFontsThroughFontconfig) {
  ASSERT_TRUE(engine.available());
  const auto files = engine.fontFiles();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_NE(files[0].find("DejaVuSans.ttf"), std::string::npos);
  EXPECT_NE(files[1].find("DejaVuSans-Bold.ttf"), std::string::npos);
  EXPECT_NE(files[2].find("wqy-microhei"), std::string::npos);
}

// Each engine holds SDL_ttf started while it lives: one made later and gone first leaves the
// other's fonts working (the renderer of a test or a benchmark sits beside the engine's own).
TEST_F(TextEngineTest, AnotherEngineGoingFirstLeavesThisOnesFontsWorking) {
  const TextStyle style;
  {
    TextEngine other(log);
    const TextBlock block = other.layout({span("Hera")}, style, {400, 100});
    SDL_Surface* s = other.renderBlock(block, {1, 1, 1, 1});
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
  }
  const TextBlock block = layout("Zeus", style, {400, 100});
  SDL_Surface* s = engine.renderBlock(block, {1, 1, 1, 1});
  ASSERT_NE(s, nullptr);
  EXPECT_GT(s->w, 10);
  SDL_FreeSurface(s);
}

TEST_F(TextEngineTest, EachScriptGoesToTheFontThatHasIt) {
  struct Case {
    char32_t cp;
    int regular;
    int bold;
  };
  const Case cases[] = {
      {U'Z', 0, 1},  {U'é', 0, 1},  {U'Ζ', 0, 1},  {U'ύ', 0, 1},   // Latin, Greek: DejaVu
      {U'제', 2, 2}, {U'宙', 2, 2}, {U'ゼ', 2, 2}, {U'ウ', 2, 2},  // Hangul, CJK, kana: WenQuanYi
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine.faceFor(c.cp, false), c.regular) << static_cast<uint32_t>(c.cp);
    EXPECT_EQ(engine.faceFor(c.cp, true), c.bold) << static_cast<uint32_t>(c.cp);
  }
}

// Bold text in a face without a bold file (Hangul, CJK) is measured as it is painted: the
// emboldening widens the painted word once, not each of its letters, so nothing stands apart from
// the Latin punctuation after it.
TEST_F(TextEngineTest, AnEmboldenedWordIsMeasuredAsItIsPainted) {
  for (const char* word : {"환영해요", "欢迎来到", "ようこそ"}) {
    const float regular = engine.measure(word, 40, false).x;
    const float bold = engine.measure(word, 40, true).x;
    EXPECT_GE(bold, regular) << word;
    EXPECT_LE(bold, regular + 2) << word << ": " << bold << " against " << regular;
  }
}

// Each script of a mixed line is drawn by a font that has it, and paints ink where it stands.
TEST_F(TextEngineTest, MixedScriptsRenderInkInEveryPart) {
  TextStyle style;
  style.fontSize = 48;
  style.wrap = false;
  const std::string line = "Zeus 제우스 宙斯 ゼウス Ζεύς";
  const TextBlock block = layout(line, style, {2000, 200});
  ASSERT_EQ(block.lineCount, 1);
  // Hangul, CJK and kana share the fallback font, so the spaces between them join one piece.
  const std::pair<std::string, int> pieces[] = {{"Zeus", 0}, {"제우스 宙斯 ゼウス", 2}, {"Ζεύς", 0}};
  ASSERT_EQ(block.pieces.size(), std::size(pieces));
  for (size_t i = 0; i < block.pieces.size(); ++i) {
    // A space stays with the font it is drawn in.
    EXPECT_NE(block.pieces[i].text.find(pieces[i].first), std::string::npos) << block.pieces[i].text;
    EXPECT_EQ(block.pieces[i].font, pieces[i].second) << pieces[i].first;
  }

  SDL_Surface* s = engine.renderBlock(block, Color{1, 1, 1, 1});
  ASSERT_NE(s, nullptr);
  const char* words[] = {"Zeus", "제우스", "宙斯", "ゼウス", "Ζεύς"};
  for (const char* word : words) {
    const size_t at = line.find(word);
    const float x0 = engine.measure(line.substr(0, at), 48).x;
    const float x1 = engine.measure(line.substr(0, at + std::string(word).size()), 48).x;
    int ink = 0;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = static_cast<int>(x0) + 1; x < std::min(s->w, static_cast<int>(x1) + 1); ++x) {
        ink += (row[x] >> 24) > 128 ? 1 : 0;
      }
    }
    EXPECT_GT(ink, 100) << word;
  }
  SDL_FreeSurface(s);
}

// Glyphs that reach past their advance (a "y" tail, an italic edge) are drawn whole: the
// rendered block keeps a clear border on every side.
TEST_F(TextEngineTest, GlyphsReachingPastTheirAdvanceAreNotCut) {
  for (bool italic : {false, true}) {
    TextStyle style;
    style.fontSize = 64;
    style.wrap = false;
    style.italic = italic;
    style.bold = true;
    const TextBlock block = layout("key fly", style, {2000, 200});
    SDL_Surface* s = engine.renderBlock(block, Color{1, 1, 1, 1});
    ASSERT_NE(s, nullptr);
    auto alphaAt = [&](int x, int y) {
      return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24;
    };
    int edgeInk = 0;
    for (int y = 0; y < s->h; ++y) edgeInk += alphaAt(0, y) + alphaAt(s->w - 1, y);
    for (int x = 0; x < s->w; ++x) edgeInk += alphaAt(x, 0) + alphaAt(x, s->h - 1);
    EXPECT_EQ(edgeInk, 0) << (italic ? "italic" : "upright");
    SDL_FreeSurface(s);
  }
}

// In a small window text is painted at a smaller, rounded font size than it was laid out at,
// and hinted glyphs do not shrink in proportion: the line must still fit its block whole.
TEST_F(TextEngineTest, TextPaintedSmallerThanItsLayoutKeepsItsLastLetters) {
  TextStyle style;
  style.fontSize = 44;
  style.wrap = false;
  style.bold = true;
  const TextBlock block = layout("Dein Spielstand konnte dieses Mal nicht gespeichert werden", style, {4000, 200});
  for (float scale : {1.0f, 0.5f, 0.42f, 0.3f}) {
    SDL_Surface* s = engine.renderBlock(block, Color{1, 1, 1, 1}, scale);
    ASSERT_NE(s, nullptr);
    int edgeInk = 0;
    for (int y = 0; y < s->h; ++y) {
      edgeInk += static_cast<int>(
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[s->w - 1] >> 24);
    }
    EXPECT_EQ(edgeInk, 0) << "scale " << scale;
    SDL_FreeSurface(s);
  }
}

TEST_F(TextEngineTest, MeasuresWithoutAWindow) {
  const Vec2 one = engine.measure("Unveil", 40);
  const Vec2 two = engine.measure("UnveilUnveil", 40);
  EXPECT_GT(one.x, 40);
  EXPECT_NEAR(two.x, 2 * one.x, 0.01);
  EXPECT_GT(engine.measure("Unveil", 80).x, 1.8f * one.x);
  EXPECT_GT(engine.measure("Unveil", 40, true).x, one.x);  // bold is wider
  EXPECT_FLOAT_EQ(one.y, engine.lineHeight(40));
}

TEST_F(TextEngineTest, WrapsAtSpacesAndBetweenIdeographs) {
  TextStyle style;
  style.fontSize = 40;
  const float width = engine.measure("Unveil the", 40).x + 1;
  const TextBlock latin = layout("Unveil the champion", style, {width, 500});
  EXPECT_EQ(latin.lineCount, 2);
  EXPECT_FALSE(latin.brokeWord);
  EXPECT_LE(latin.extent.x, width);

  const TextBlock cjk = layout("宙斯宙斯宙斯宙斯", style, {engine.measure("宙斯宙", 40).x + 1, 500});
  EXPECT_EQ(cjk.lineCount, 3);  // 3 + 3 + 2 ideographs, no spaces needed
  EXPECT_FALSE(cjk.brokeWord);

  style.wrap = false;
  EXPECT_EQ(layout("Unveil the champion", style, {width, 500}).lineCount, 1);
  EXPECT_EQ(layout("one\ntwo\n\nfour", style, {width, 500}).lineCount, 4);
}

// The line (advance width × line height) sits at the anchor's corner, edge or centre.
TEST_F(TextEngineTest, AlignsTheLineInTheBox) {
  TextStyle style;
  style.fontSize = 40;
  style.wrap = false;
  const Vec2 box{600, 300};
  struct Case {
    TextAnchor anchor;
    float fx;  // where the line's left edge goes: box × fx − line × fx
    float fy;
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},          {TextAnchor::UpperCenter, 0.5f, 0},
                        {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::MiddleRight, 1, 0.5f},
                        {TextAnchor::LowerLeft, 0, 1},          {TextAnchor::LowerRight, 1, 1}};
  for (const Case& c : cases) {
    style.alignment = c.anchor;
    const TextBlock b = layout("Zeus", style, box);
    ASSERT_EQ(b.pieces.size(), 1u);
    const TextPiece& p = b.pieces[0];
    EXPECT_NEAR(p.x, (box.x - b.extent.x) * c.fx, 0.5) << static_cast<int>(c.anchor);
    // Piece tops sit on the line's top here: one font, one size.
    EXPECT_NEAR(p.y, (box.y - b.extent.y) * c.fy, 0.5) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextEngineTest, TruncateDropsTheLinesBelowTheBox) {
  TextStyle style;
  style.fontSize = 40;
  style.overflow = TextOverflow::Truncate;
  const float lh = engine.lineHeight(40);
  const TextBlock b = layout("one\ntwo\nthree\nfour", style, {500, lh * 2.5f});
  EXPECT_EQ(b.lineCount, 2);
  EXPECT_TRUE(b.truncated);
  style.overflow = TextOverflow::Overflow;
  EXPECT_EQ(layout("one\ntwo\nthree\nfour", style, {500, lh * 2.5f}).lineCount, 4);
}

// The size best fit reports is the largest in [min, max] whose layout fits: one size more
// does not fit (unless it is already the maximum).
TEST_F(TextEngineTest, BestFitPicksTheLargestSizeThatFits) {
  struct Case {
    const char* text;
    Vec2 box;
    int min;
    int max;
    bool wrap;
  };
  const Case cases[] = {
      {"Zeus", {800, 300}, 10, 60, true},                                    // room to spare: the maximum
      {"ZEUS THE KING OF THE GODS", {300, 120}, 10, 80, true},               // must shrink and wrap
      {"Ζεύς 宙斯 ゼウス 제우스", {260, 60}, 12, 90, false},                 // one line, mixed scripts
      {"Supercalifragilistic", {200, 200}, 14, 70, true},                    // one long word may not break
      {"much too long a text for such a tiny box", {40, 10}, 20, 40, true},  // nothing fits: the minimum
  };
  for (const Case& c : cases) {
    TextStyle style;
    style.bestFit = true;
    style.minSize = c.min;
    style.maxSize = c.max;
    style.wrap = c.wrap;
    const TextBlock b = layout(c.text, style, c.box);
    SCOPED_TRACE(c.text);
    EXPECT_GE(b.fontSize, c.min);
    EXPECT_LE(b.fontSize, c.max);
    auto fitsAt = [&](int size) {
      TextStyle fixed = style;
      fixed.bestFit = false;
      fixed.fontSize = size;
      const TextBlock t = layout(c.text, fixed, c.box);
      return !t.brokeWord && t.extent.x <= c.box.x + 0.5f && t.extent.y <= c.box.y + 0.5f;
    };
    if (b.fontSize > c.min) {
      EXPECT_TRUE(fitsAt(b.fontSize));
    }
    if (b.fontSize < c.max) {
      EXPECT_FALSE(fitsAt(b.fontSize + 1));
    }
  }
}

// An outline is part of what must fit: best fit leaves room for it on every side, and lines
// break early enough for it, so a banner's word keeps its outline inside the ribbon at the
// largest size that allows in every language.
TEST_F(TextEngineTest, BestFitLeavesRoomForTheOutline) {
  const char* words[] = {"DOUBLE KILL", "SECHSFACHKILL", "PIĘCIOKROTNE ZABÓJSTWO", "ΤΕΤΡΑΠΛΟΣ ΦΟΝΟΣ", "ダブルキル！"};
  constexpr Vec2 kBox{720, 150};
  constexpr float kOutline = 0.083f;
  TextStyle style;
  style.bestFit = true;
  style.bold = true;
  style.minSize = 24;
  style.maxSize = 114;
  style.effects.outlineWidth = kOutline;
  auto fitsAt = [&](const char* word, int size) {
    TextStyle fixed = style;
    fixed.bestFit = false;
    fixed.fontSize = size;
    const TextBlock t = layout(word, fixed, kBox);
    const float outline = 2 * kOutline * static_cast<float>(size);
    return !t.brokeWord && t.extent.x + outline <= kBox.x + 0.5f && t.extent.y + outline <= kBox.y + 0.5f;
  };
  for (const char* word : words) {
    SCOPED_TRACE(word);
    const TextBlock b = layout(word, style, kBox);
    EXPECT_GT(b.fontSize, style.minSize);
    EXPECT_TRUE(fitsAt(word, b.fontSize));
    // And the largest such size.
    if (b.fontSize < style.maxSize) {
      EXPECT_FALSE(fitsAt(word, b.fontSize + 1));
    }
    // Without the outline the same word may be larger: the room is taken from the letters.
    TextStyle plain = style;
    plain.effects = {};
    EXPECT_GE(layout(word, plain, kBox).fontSize, b.fontSize);
  }
}

TEST_F(TextEngineTest, LayoutHashFollowsContent) {
  TextStyle style;
  const uint64_t base = layout("Zeus", style, {400, 100}).hash;
  EXPECT_EQ(layout("Zeus", style, {400, 100}).hash, base);
  EXPECT_NE(layout("Zeuss", style, {400, 100}).hash, base);
  EXPECT_NE(layout("Zeus", style, {401, 100}).hash, base);
  style.bold = true;
  EXPECT_NE(layout("Zeus", style, {400, 100}).hash, base);
}

TEST_F(TextEngineTest, MalformedUtf8StillLaysOut) {
  TextStyle style;
  const TextBlock b = layout(std::string("ok\xff\xc3", 4), style, {400, 100});
  EXPECT_EQ(b.lineCount, 1);
  ASSERT_FALSE(b.pieces.empty());
}

// A text painted larger than any screen shows it (a 1000-point label scaled up took 1.5 GB and
// more) is not painted at all, and that is said once; the same text at a size a screen can show
// is painted.
TEST_F(TextEngineTest, ATextTooLargeToPaintIsRefusedOnce) {
  ASSERT_TRUE(engine.available());
  TextStyle style;
  style.fontSize = 1000;
  style.wrap = false;
  const TextBlock block = layout("WWWWW", style, {20000, 2000});
  ASSERT_FALSE(block.pieces.empty());
  log.takeCaptured();
  EXPECT_EQ(engine.renderBlock(block, Color{1, 1, 1, 1}, 2.0f), nullptr);
  EXPECT_EQ(engine.renderBlock(block, Color{1, 1, 1, 1}, 8.0f), nullptr);
  const std::vector<LogLine> said = log.takeCaptured();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].level, LogLevel::Warning);
  EXPECT_NE(said[0].text.find("Text: \"WWWWW\" would be painted into "), std::string::npos) << said[0].text;
  EXPECT_NE(said[0].text.find("more than the 16777216 a text may have (at most 16384 a side)"), std::string::npos)
      << said[0].text;

  SDL_Surface* shown = engine.renderBlock(block, Color{1, 1, 1, 1}, 1.0f);
  ASSERT_NE(shown, nullptr);
  EXPECT_LE(static_cast<long long>(shown->w) * shown->h, 4096LL * 4096);
  SDL_FreeSurface(shown);
}

}  // namespace
}  // namespace unveil
