#include "platform/render/TextEngine.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/Background.hpp"
#include "platform/core/Hasher.hpp"
#include "platform/log/Log.hpp"
#include "platform/log/Printable.hpp"
#include "platform/render/TextEffectsPainter.hpp"
#include "platform/text/Utf8.hpp"

namespace unveil {

namespace {

constexpr int kRegular = 0;
constexpr int kBold = 1;
constexpr int kFallback = 2;
#ifdef __EMSCRIPTEN__
constexpr size_t kFallbackIndex = kFallback;
#endif
// Each open size keeps its font file open; best fit over a wide range would otherwise pile them up.
constexpr size_t kMaxOpenFonts = 48;

// Ideographs, kana and full-width forms may break a line between any two characters;
// Latin, Greek and Hangul break at spaces.
bool breaksAnywhere(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool isSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0; }

// One character of a paragraph as the line breaker sees it.
struct Glyph {
  char32_t cp;
  size_t span;
  int face;
  int size;
  float advance;
  bool space;
  bool breakAfter;
};

struct Line {
  size_t begin;
  size_t end;   // exclusive, trailing spaces included
  float width;  // without trailing spaces
};

}  // namespace

TextEngine::TextEngine(Log& log) : log_(log) {
  // SDL_ttf counts its starts: every engine starts it once and stops it once, so another engine
  // going away first does not close the fonts under this one.
  if (TTF_Init() != 0) {
    log_.error(std::string("Text: SDL_ttf failed to start (") + TTF_GetError() + "); labels stay empty");
    return;
  }
  ttfStarted_ = true;
  // fontconfig takes several milliseconds to load its configuration and caches; it does that
  // while the window and the first scene are made, and the first text waits for it.
  // (In the browser its fonts come with the page, where findPackagedFaces looks.)
  lookup_ = std::async(kBackground, &TextEngine::findFaces);
}

TextEngine::~TextEngine() {
  if (lookup_.valid()) lookup_.wait();
  for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

void TextEngine::ensureFaces() const {
  if (!lookup_.valid()) return;
  FaceLookup found = lookup_.get();
  faces_ = std::move(found.faces);
  for (const LogLine& line : found.messages) log_.write(line.level, line.text);
}

bool TextEngine::available() const {
  ensureFaces();
  return !faces_.empty();
}

std::vector<std::string> TextEngine::fontFiles() const {
  ensureFaces();
  std::vector<std::string> out;
  for (const Face& f : faces_) out.push_back(f.file);
  return out;
}

// Where the font packages the game depends on put their files: found there, the faces need no
// fontconfig, whose configuration and caches take several milliseconds of every start to load.
bool TextEngine::findPackagedFaces(FaceLookup& out) {
  static constexpr const char* kPackaged[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
#ifdef __EMSCRIPTEN__
                                              // The page's first package: the shipped texts'
                                              // characters only (see takeWholeFallback).
                                              kFirstFallbackFile};
#else
                                              kWholeFallbackFile};
#endif
  std::vector<Face> faces;
  for (const char* file : kPackaged) {
    SDL_RWops* probe = SDL_RWFromFile(file, "rb");
    if (!probe) return false;
    SDL_RWclose(probe);
    Face f;
    f.file = file;
    faces.push_back(f);
  }
  out.faces = std::move(faces);
  return true;
}

TextEngine::FaceLookup TextEngine::findFaces() {
  FaceLookup out;
  if (findPackagedFaces(out)) return out;
#ifdef __EMSCRIPTEN__
  out.messages.push_back({LogLevel::Error, "Text: the page came without its fonts; labels stay empty"});
  return out;
}
#else
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    out.messages.push_back({LogLevel::Error, "Text: fontconfig failed to start; labels stay empty"});
    return out;
  }
  auto regular = findFace(config, "DejaVu Sans", false, out.messages);
  auto bold = findFace(config, "DejaVu Sans:bold", true, out.messages);
  auto fallback = findFace(config, "WenQuanYi Micro Hei", false, out.messages);
  FcConfigDestroy(config);
  if (!regular) {
    out.messages.push_back(
        {LogLevel::Error, "Text: no font found for \"DejaVu Sans\" (install fonts-dejavu-core); labels stay empty"});
    return out;
  }
  out.faces.push_back(*regular);
  if (!bold) {
    // No bold file: the regular one, emboldened by SDL_ttf.
    bold = regular;
    bold->synthesiseBold = true;
  }
  out.faces.push_back(*bold);
  if (!fallback) {
    out.messages.push_back({LogLevel::Warning,
                            "Text: no font found for \"WenQuanYi Micro Hei\" (install "
                            "fonts-wqy-microhei); Hangul, CJK and kana show as boxes"});
    fallback = regular;
  }
  out.faces.push_back(*fallback);
  return out;
}

std::optional<TextEngine::Face> TextEngine::findFace(FcConfig* config, const std::string& pattern, bool forBold,
                                                     std::vector<LogLine>& messages) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pat, &result);
  std::optional<Face> face;
  if (match) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    const std::string wanted = pattern.substr(0, pattern.find(':'));
    // fontconfig always answers with something; only the family asked for counts.
    const bool familyMatches = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                               strcasecmp(reinterpret_cast<const char*>(family), wanted.c_str()) == 0;
    const bool weightMatches = !forBold || weight >= FC_WEIGHT_BOLD;
    if (familyMatches && weightMatches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      face.emplace();
      face->file = reinterpret_cast<const char*>(file);
      face->index = index;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  if (!face) return std::nullopt;
  SDL_RWops* probe = SDL_RWFromFile(face->file.c_str(), "rb");
  if (!probe) {
    messages.push_back({LogLevel::Warning, "Text: cannot read font " + face->file});
    return std::nullopt;
  }
  SDL_RWclose(probe);
  return face;
}
#endif

TTF_Font* TextEngine::font(int face, int size, bool bold, bool italic) {
  ensureFaces();
  if (faces_.empty()) return nullptr;
  size = std::clamp(size, 1, 1000);
  const bool synthBold = bold && (face != kBold || faces_[static_cast<size_t>(face)].synthesiseBold);
  const int style = (synthBold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
  auto key = std::make_tuple(face, size, style);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.lastUse = ++fontUse_;
    return it->second.font;
  }
  Face& f = faces_[static_cast<size_t>(face)];
  if (f.unreadable) return nullptr;
  if (fonts_.size() >= kMaxOpenFonts) closeLeastUsedFont();
  // FreeType reads the file as it needs it: opening the 5 MB CJK font costs a fraction of
  // a millisecond this way, against several to read it whole.
  SDL_RWops* rw = SDL_RWFromFile(f.file.c_str(), "rb");
  TTF_Font* opened = rw ? TTF_OpenFontIndexRW(rw, 1, size, f.index) : nullptr;
  if (!opened) {
    log_.warning("Text: cannot open font " + f.file + " at size " + std::to_string(size) + ": " +
                 SDL_GetError());  // TTF_GetError is SDL_GetError
    f.unreadable = true;
    return nullptr;
  }
  // Layout adds up advances; without kerning the painted pieces land exactly where measured.
  TTF_SetFontKerning(opened, 0);
  TTF_SetFontStyle(opened, style);
  fonts_.emplace(key, OpenFont{opened, ++fontUse_});
  return opened;
}

void TextEngine::closeLeastUsedFont() {
  auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                 [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
  if (oldest == fonts_.end()) return;
  TTF_CloseFont(oldest->second.font);
  fonts_.erase(oldest);
}

// In the browser the fallback starts as a cut of the CJK font holding the shipped texts'
// characters; a character it lacks (a name typed in Hangul) waits for the whole font, which the
// page fetches behind the first screens. The cut's glyphs are the whole font's, so text laid out
// before looks the same after.
#ifdef __EMSCRIPTEN__
bool TextEngine::takeWholeFallback() {
  if (faces_.size() <= kFallbackIndex || faces_[kFallbackIndex].file == kWholeFallbackFile) return false;
  SDL_RWops* probe = SDL_RWFromFile(kWholeFallbackFile, "rb");
  if (!probe) return false;
  SDL_RWclose(probe);
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (std::get<0>(it->first) == kFallback) {
      TTF_CloseFont(it->second.font);
      it = fonts_.erase(it);
    } else {
      ++it;
    }
  }
  faces_[kFallbackIndex] = Face{kWholeFallbackFile};
  return true;
}
#endif

int TextEngine::faceFor(char32_t codePoint, bool bold, int probeSize) {
  const int primary = bold ? kBold : kRegular;
  ensureFaces();
  if (faces_.empty()) return primary;
  auto key = std::make_pair(codePoint, bold);
  if (auto it = faceOfCodePoint_.find(key); it != faceOfCodePoint_.end()) return it->second;
  int face = primary;
  TTF_Font* first = font(primary, probeSize, false, false);
  if (first && !TTF_GlyphIsProvided32(first, codePoint) && !isSpace(codePoint)) {
    TTF_Font* other = font(kFallback, probeSize, false, false);
    if (other && TTF_GlyphIsProvided32(other, codePoint)) {
      face = kFallback;
#ifdef __EMSCRIPTEN__
    } else if (takeWholeFallback()) {
      return faceFor(codePoint, bold, probeSize);
    } else if (faces_[kFallbackIndex].file != kWholeFallbackFile) {
      return face;  // asked again once the whole font is in
#endif
    }
  }
  faceOfCodePoint_.emplace(key, face);
  return face;
}

std::vector<TextEngine::Segment> TextEngine::splitByFace(std::string_view utf8, bool bold, int size) {
  std::vector<Segment> out;
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t start = i;
    const char32_t cp = utf8::decode(utf8, i);
    // Spaces stay with the run they are in, so "宙斯 ゼウス" is one piece of one font.
    const int face = isSpace(cp) && !out.empty() ? out.back().face : faceFor(cp, bold, size);
    if (out.empty() || out.back().face != face) out.push_back({std::string(), face});
    out.back().text.append(utf8.substr(start, i - start));
  }
  return out;
}

// Emboldened by SDL_ttf (a face without a bold file), each glyph's metrics are wider by the
// emboldening, while a painted piece is wider by it once: letters laid out at those metrics stand
// apart from what follows them (a bold Hangul word left a gap before its "!"). Laid out at the
// face's own advances, a painted piece fits its place.
float TextEngine::advanceOf(int face, int size, bool italic, char32_t cp) {
  // The bold face's own file, when there is one, is opened without the emboldening style.
  TTF_Font* f = font(face, size, false, italic);
  int advance = 0;
  if (f) TTF_GlyphMetrics32(f, cp, nullptr, nullptr, nullptr, nullptr, &advance);
  return static_cast<float>(advance);
}

Vec2 TextEngine::measure(std::string_view utf8, int size, bool bold, bool italic) {
  float width = 0;
  float height = lineHeight(size, bold);
  for (const Segment& seg : splitByFace(utf8, bold, size)) {
    TTF_Font* f = font(seg.face, size, bold, italic);
    if (!f) continue;
    size_t i = 0;
    while (i < seg.text.size()) width += advanceOf(seg.face, size, italic, utf8::decode(seg.text, i));
    height = std::max(height, static_cast<float>(TTF_FontLineSkip(f)));
  }
  return {width, height};
}

float TextEngine::lineHeight(int size, bool bold) {
  TTF_Font* f = font(bold ? kBold : kRegular, size, false, false);
  return f ? static_cast<float>(TTF_FontLineSkip(f)) : 0.0f;
}

void TextEngine::setTextScale(float scale) {
  const float clamped = std::isnan(scale) ? 1.0f : std::clamp(scale, 1.0f, kMaxTextScale);
  if (clamped == textScale_) return;
  textScale_ = clamped;
  ++scaleGeneration_;
}

TextStyle TextEngine::scaled(const TextStyle& style, float scale) {
  if (scale <= 1) return style;
  TextStyle out = style;
  auto grown = [scale](int size) {
    return std::max(size, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
  };
  if (style.bestFit) {
    out.maxSize = grown(style.maxSize);
  } else {
    // As large as the box takes, from the designed size up: a label that fits now never fits worse.
    out.bestFit = true;
    out.minSize = std::max(1, style.fontSize);
    out.maxSize = grown(out.minSize);
  }
  return out;
}

TextBlock TextEngine::layout(const std::vector<TextSpan>& spans, const TextStyle& designed, Vec2 box) {
  ensureFaces();
  const TextStyle style = scaled(designed, textScale_);
  if (!style.bestFit) return layoutAtSize(spans, style, box, style.fontSize);
  int lo = std::max(1, std::min(style.minSize, style.maxSize));
  int hi = std::max(lo, style.maxSize);
  TextBlock best = layoutAtSize(spans, style, box, lo);
  if (!fits(best, box)) return best;
  // Fitting is monotonic in the size for all practical text: binary search for the largest.
  while (lo < hi) {
    const int mid = lo + (hi - lo + 1) / 2;
    TextBlock tried = layoutAtSize(spans, style, box, mid);
    if (fits(tried, box)) {
      lo = mid;
      best = std::move(tried);
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

std::shared_ptr<const TextBlock> TextEngine::layoutShared(const std::vector<TextSpan>& spans, const TextStyle& style,
                                                          Vec2 box) {
  return std::make_shared<const TextBlock>(layout(spans, style, box));
}

bool TextEngine::fits(const TextBlock& block, Vec2 box) {
  constexpr float kSlack = 0.5f;
  // An outline is ink too: it must stay inside the box with the letters.
  const float outline =
      block.effects.hasOutline() ? 2 * block.effects.outlineWidth * static_cast<float>(block.fontSize) : 0;
  return !block.truncated && !block.brokeWord && block.extent.x + outline <= box.x + kSlack &&
         block.extent.y + outline <= box.y + kSlack;
}

TextBlock TextEngine::layoutAtSize(const std::vector<TextSpan>& spans, const TextStyle& style, Vec2 box, int size) {
  TextBlock block;
  block.box = box;
  block.fontSize = size;
  Hasher h;
  h.u64(static_cast<uint64_t>(size));
  h.f(box.x);
  h.f(box.y);
  h.u64(static_cast<uint64_t>(style.alignment) | static_cast<uint64_t>(style.wrap) << 8 |
        static_cast<uint64_t>(style.overflow) << 9 | static_cast<uint64_t>(style.bold) << 10 |
        static_cast<uint64_t>(style.italic) << 11);
  h.f(style.lineSpacing);
  block.effects = style.effects;
  if (style.effects.any()) {
    const TextEffects& e = style.effects;
    h.u64(e.gradient.size());
    for (const Color& c : e.gradient) h.color(c);
    h.color(e.outlineColor);
    h.f(e.outlineWidth);
    h.color(e.shadowColor);
    h.f(e.shadowOffset.x);
    h.f(e.shadowOffset.y);
    h.f(e.shadowBlur);
  }
  for (const TextSpan& s : spans) {
    h.str(s.text);
    h.u64(static_cast<uint64_t>(s.size) | static_cast<uint64_t>(s.bold) << 32 | static_cast<uint64_t>(s.italic) << 33 |
          static_cast<uint64_t>(s.hasColor) << 34);
    if (s.hasColor) {
      h.f(s.color.r);
      h.f(s.color.g);
      h.f(s.color.b);
      h.f(s.color.a);
      block.coloured = true;
    }
  }
  block.hash = h.result();
  if (faces_.empty()) return block;

  auto spanSize = [&](const TextSpan& s) {
    if (s.size <= 0) return size;
    if (!style.bestFit || style.fontSize <= 0) return s.size;
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(s.size) * size / style.fontSize)));
  };
  auto spanBold = [&](const TextSpan& s) { return s.bold || style.bold; };
  auto spanItalic = [&](const TextSpan& s) { return s.italic || style.italic; };

  // Paragraphs of glyphs, split at '\n'.
  std::vector<std::vector<Glyph>> paragraphs(1);
  for (size_t si = 0; si < spans.size(); ++si) {
    const TextSpan& s = spans[si];
    const int gsize = spanSize(s);
    const bool b = spanBold(s);
    const bool it = spanItalic(s);
    size_t i = 0;
    while (i < s.text.size()) {
      const char32_t cp = utf8::decode(s.text, i);
      if (cp == '\n') {
        paragraphs.emplace_back();
        continue;
      }
      if (cp == '\r') continue;
      const int face = faceFor(cp, b, gsize);
      const float advance = advanceOf(face, gsize, it, cp == '\t' ? U' ' : cp);
      auto& para = paragraphs.back();
      if (!para.empty() && breaksAnywhere(cp)) para.back().breakAfter = true;
      para.push_back(Glyph{cp, si, face, gsize, advance, isSpace(cp), isSpace(cp) || breaksAnywhere(cp)});
    }
  }

  TTF_Font* baseFont = font(style.bold ? kBold : kRegular, size, false, false);
  const float baseSkip = baseFont ? static_cast<float>(TTF_FontLineSkip(baseFont)) : static_cast<float>(size);

  struct PlacedLine {
    const std::vector<Glyph>* glyphs;
    Line line;
    float height;
    float ascent;
  };
  std::vector<PlacedLine> lines;
  bool brokeWord = false;
  // Lines break early enough to leave room for an outline on both sides.
  const float wrapWidth =
      box.x - (style.effects.hasOutline() ? 2 * style.effects.outlineWidth * static_cast<float>(size) : 0.0f);
  for (const auto& para : paragraphs) {
    std::vector<Line> paraLines;
    size_t begin = 0;
    while (begin < para.size() || (paraLines.empty() && para.empty())) {
      float width = 0;
      size_t end = begin;
      size_t lastBreak = SIZE_MAX;
      while (end < para.size()) {
        const Glyph& g = para[end];
        if (style.wrap && !g.space && width + g.advance > wrapWidth + 0.5f && end > begin) break;
        width += g.advance;
        if (g.breakAfter) lastBreak = end;
        ++end;
      }
      if (end < para.size() && lastBreak != SIZE_MAX && lastBreak + 1 > begin) {
        end = lastBreak + 1;
      } else if (end < para.size()) {
        brokeWord = true;  // one word wider than the box: it breaks between letters
      }
      float visible = 0;
      float run = 0;
      for (size_t k = begin; k < end; ++k) {
        run += para[k].advance;
        if (!para[k].space) visible = run;
      }
      paraLines.push_back(Line{begin, end, visible});
      if (para.empty()) break;
      begin = end;
      while (begin < para.size() && para[begin].space) ++begin;  // the break swallows spaces
    }
    for (const Line& l : paraLines) {
      float height = baseSkip;
      float ascent = baseFont ? static_cast<float>(TTF_FontAscent(baseFont)) : 0.0f;
      for (size_t k = l.begin; k < l.end; ++k) {
        const Glyph& g = para[k];
        const TextSpan& s = spans[g.span];
        if (TTF_Font* f = font(g.face, g.size, spanBold(s), spanItalic(s))) {
          height = std::max(height, static_cast<float>(TTF_FontLineSkip(f)));
          ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(f)));
        }
      }
      lines.push_back(PlacedLine{&para, l, height * style.lineSpacing, ascent});
    }
  }

  if (style.overflow == TextOverflow::Truncate) {
    float total = 0;
    size_t keep = 0;
    while (keep < lines.size() && total + lines[keep].height <= box.y + 0.5f) total += lines[keep++].height;
    if (keep < lines.size()) block.truncated = true;
    lines.resize(keep);
  }
  block.brokeWord = brokeWord;
  block.lineCount = static_cast<int>(lines.size());

  float totalHeight = 0;
  for (const auto& l : lines) {
    totalHeight += l.height;
    block.extent.x = std::max(block.extent.x, l.line.width);
  }
  block.extent.y = totalHeight;
  const int anchor = static_cast<int>(style.alignment);
  const int column = anchor % 3;
  const int row = anchor / 3;
  float y = row == 0 ? 0 : row == 1 ? (box.y - totalHeight) / 2 : box.y - totalHeight;

  bool haveBounds = false;
  int lineIndex = -1;
  for (const auto& pl : lines) {
    ++lineIndex;
    const auto& para = *pl.glyphs;
    const float lineWidth = pl.line.width;
    float x = column == 0 ? 0 : column == 1 ? (box.x - lineWidth) / 2 : box.x - lineWidth;
    size_t k = pl.line.begin;
    while (k < pl.line.end) {
      const Glyph& first = para[k];
      TextPiece piece;
      const TextSpan& s = spans[first.span];
      piece.font = first.face;
      piece.size = first.size;
      piece.bold = spanBold(s);
      piece.italic = spanItalic(s);
      piece.hasColor = s.hasColor;
      piece.color = s.color;
      piece.x = x;
      piece.line = lineIndex;
      bool ink = false;
      // Spaces join the piece they sit in, so a line is a few pieces, not one per word.
      while (k < pl.line.end && para[k].span == first.span &&
             (para[k].face == first.face || (para[k].space && k + 1 < pl.line.end && para[k + 1].face == first.face &&
                                             para[k + 1].span == first.span))) {
        utf8::append(piece.text, para[k].cp == '\t' ? U' ' : para[k].cp);
        piece.width += para[k].advance;
        ink = ink || !para[k].space;
        ++k;
      }
      x += piece.width;
      TTF_Font* f = font(piece.font, piece.size, piece.bold, piece.italic);
      if (!ink || !f) continue;
      piece.y = y + pl.ascent - static_cast<float>(TTF_FontAscent(f));
      piece.height = static_cast<float>(TTF_FontHeight(f));
      const Rect r{piece.x, piece.y, piece.width, piece.height};
      if (!haveBounds) {
        block.bounds = r;
        haveBounds = true;
      } else {
        const float x0 = std::min(block.bounds.x, r.x);
        const float y0 = std::min(block.bounds.y, r.y);
        const float x1 = std::max(block.bounds.x + block.bounds.w, r.x + r.w);
        const float y1 = std::max(block.bounds.y + block.bounds.h, r.y + r.h);
        block.bounds = {x0, y0, x1 - x0, y1 - y0};
      }
      block.pieces.push_back(std::move(piece));
    }
    y += pl.height;
  }
  return block;
}

int TextEngine::renderMargin(const TextBlock& block, float pixelScale) {
  int size = 0;
  bool italic = false;
  for (const TextPiece& p : block.pieces) {
    size = std::max(size, p.size);
    italic = italic || p.italic;
  }
  return 2 + static_cast<int>(std::ceil(static_cast<float>(size) * pixelScale * (italic ? 0.3f : 0.08f))) +
         TextEffectsPainter::reach(block, pixelScale);
}

// Hinted glyphs at a small font size are wider than the layout's advances scaled down, so a
// piece painted smaller than it was laid out can run past its place (and its last letters past
// the block). Such a piece is narrowed to the width the layout gave it.
SDL_Surface* TextEngine::fitToLayout(SDL_Surface* glyphs, TTF_Font* font, const TextPiece& piece, float pixelScale) {
  int advance = 0;
  if (TTF_SizeUTF8(font, piece.text.c_str(), &advance, nullptr) != 0 || advance <= 0) return glyphs;
  const float allotted = piece.width * pixelScale;
  if (static_cast<float>(advance) <= allotted + 0.5f) return glyphs;
  const float squeeze = allotted / static_cast<float>(advance);
  const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(glyphs->w) * squeeze)));
  SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, w, glyphs->h, 32, glyphs->format->format);
  if (!narrow) return glyphs;
  if (SDL_SoftStretchLinear(glyphs, nullptr, narrow, nullptr) != 0) {
    SDL_FreeSurface(narrow);
    return glyphs;
  }
  SDL_FreeSurface(glyphs);
  return narrow;
}

SDL_Surface* TextEngine::renderBlock(const TextBlock& block, const Color& baseColor, float pixelScale) {
  ensureFaces();
  if (block.pieces.empty() || faces_.empty() || pixelScale <= 0) return nullptr;
  const int margin = renderMargin(block, pixelScale);
  const double wantW = std::ceil(static_cast<double>(block.bounds.w) * pixelScale) + 2.0 * margin;
  const double wantH = std::ceil(static_cast<double>(block.bounds.h) * pixelScale) + 2.0 * margin;
  if (!(wantW * wantH <= static_cast<double>(kMaxSurfacePixels)) || wantW > kMaxSurfaceSide ||
      wantH > kMaxSurfaceSide) {
    // A huge font, scale or text would take gigabytes of pixels: such a text is not painted.
    if (refusedSurfaces_++ == 0) {
      log_.warning(
          fmt::format("Text: \"{}\" would be painted into {:.0f}x{:.0f} pixels, more than the {} a text "
                      "may have (at most {} a side); it is not drawn",
                      printable(block.pieces.front().text, 40), wantW, wantH, kMaxSurfacePixels, kMaxSurfaceSide));
    }
    return nullptr;
  }
  const int w = std::max(1, static_cast<int>(wantW));
  const int h = std::max(1, static_cast<int>(wantH));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  auto to8 = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (const TextPiece& p : block.pieces) {
    const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(p.size) * pixelScale)));
    TTF_Font* f = font(p.font, size, p.bold, p.italic);
    if (!f) continue;
    const Color c = p.hasColor ? p.color : baseColor.withAlpha(1);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, p.text.c_str(), SDL_Color{to8(c.r), to8(c.g), to8(c.b), 255});
    if (!glyphs) continue;
    glyphs = fitToLayout(glyphs, f, p, pixelScale);
    const int ox = static_cast<int>(std::lround((p.x - block.bounds.x) * pixelScale)) + margin;
    const int oy = static_cast<int>(std::lround((p.y - block.bounds.y) * pixelScale)) + margin;
    const Uint32 pieceAlpha = to8(c.a);
    // Straight-alpha "over" by hand: SDL's blend onto a transparent surface would darken the
    // anti-aliased edges. Pieces rarely overlap, so most pixels take the plain copy.
    for (int yy = 0; yy < glyphs->h; ++yy) {
      const int ty = oy + yy;
      if (ty < 0 || ty >= h) continue;
      const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + yy * glyphs->pitch);
      auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + ty * out->pitch);
      for (int xx = 0; xx < glyphs->w; ++xx) {
        const int tx = ox + xx;
        if (tx < 0 || tx >= w) continue;
        const Uint32 s = src[xx];
        const Uint32 sa = (s >> 24) * pieceAlpha / 255;
        if (sa == 0) continue;
        const Uint32 d = dst[tx];
        const Uint32 da = d >> 24;
        if (da == 0) {
          dst[tx] = sa << 24 | (s & 0xFFFFFF);
          continue;
        }
        const Uint32 keep = da * (255 - sa) / 255;  // destination's share, premultiplied
        const Uint32 oa = sa + keep;
        auto mix = [&](int shift) { return (((s >> shift) & 0xFF) * sa + ((d >> shift) & 0xFF) * keep) / oa; };
        dst[tx] = oa << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
      }
    }
    SDL_FreeSurface(glyphs);
  }
  TextEffectsPainter::paint(out, block, pixelScale, margin);
  return out;
}

}  // namespace unveil
