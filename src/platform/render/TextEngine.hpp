#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/log/Log.hpp"
#include "platform/render/TextBlock.hpp"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;
typedef struct _FcConfig FcConfig;

namespace unveil {

// Text through SDL2_ttf with per-character font fallback: DejaVu Sans (regular and bold) for
// Latin and Greek, WenQuanYi Micro Hei for whatever DejaVu lacks (Hangul, CJK, kana). Fonts
// are found through fontconfig; a face is opened per size on first use (the least used close
// when many are open). Measuring and layout need no window, so headless runs and tests lay text out
// exactly as the screen would.
class TextEngine {
 public:
  explicit TextEngine(Log& log);
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // False when no font could be found or SDL_ttf failed to start: text then lays out empty.
  bool available() const;
  // The font files in fallback order ("…/DejaVuSans.ttf", "…/wqy-microhei.ttc").
  std::vector<std::string> fontFiles() const;

  // The player's text size, 1 (as designed) to 2: every label is laid out as large as its box
  // allows up to its designed size times the scale, and never smaller than at 1. A best-fit
  // label grows its largest size by the scale and still shrinks to its minimum where it must;
  // any other label grows from its own size by as much as fits. Laid-out texts are stale once
  // the generation changes.
  float textScale() const { return textScale_; }
  void setTextScale(float scale);
  uint64_t textScaleGeneration() const { return scaleGeneration_; }
  static constexpr float kMaxTextScale = 2;
  // The style a label is laid out with at `scale`.
  static TextStyle scaled(const TextStyle& style, float scale);

  // Lays `spans` out in a box of `box` design units. With style.bestFit the label's size is
  // the largest in [minSize, maxSize] whose layout fits the box (minSize when none does),
  // and spans with their own size scale with it.
  TextBlock layout(const std::vector<TextSpan>& spans, const TextStyle& style, Vec2 box);
  std::shared_ptr<const TextBlock> layoutShared(const std::vector<TextSpan>& spans, const TextStyle& style, Vec2 box);
  // One line, no wrapping: width of the advance and the line height.
  Vec2 measure(std::string_view utf8, int size, bool bold = false, bool italic = false);
  float lineHeight(int size, bool bold = false);
  // The face index that draws `codePoint` (0 primary; the fallback when the primary lacks it).
  // The faces are asked at `probeSize`: a size the caller opens anyway spares a font opened only
  // to ask (a tenth of a millisecond each, on the first frame's path).
  int faceFor(char32_t codePoint, bool bold, int probeSize = 16);

  // Paints the block's ink (its bounds) into a new RGBA32 surface at `pixelScale` pixels per
  // design unit; the caller frees it. Pieces without their own colour are painted in
  // `baseColor` (its alpha ignored), then the block's effects are painted (a gradient colours
  // every letter); nullptr for an empty block.
  SDL_Surface* renderBlock(const TextBlock& block, const Color& baseColor, float pixelScale = 1.0f);
  // Texture pixels kept clear around a rendered block, on every side: glyphs may reach past
  // their advance (the tail of a "y", a bold edge, the slant of a synthesised italic), and an
  // outline or a shadow past the glyphs.
  static int renderMargin(const TextBlock& block, float pixelScale);
  // The most pixels one text is painted into (4096 x 4096, 64 MiB): a whole screen of text at
  // twice the design resolution is half of that. A larger one is not painted (nullptr).
  static constexpr long long kMaxSurfacePixels = 4096LL * 4096;
  static constexpr int kMaxSurfaceSide = 16384;

 private:
  float textScale_ = 1;
  uint64_t scaleGeneration_ = 0;
  struct Face {
    std::string file;
    int index = 0;
    bool synthesiseBold = false;  // no bold file: SDL_ttf emboldens the regular one
    bool unreadable = false;
  };
  struct Segment {
    std::string text;
    int face = 0;
  };

  struct FaceLookup {
    std::vector<Face> faces;
    std::vector<LogLine> messages;  // written to the log by the thread that waits for the lookup
  };
  static FaceLookup findFaces();
  static bool findPackagedFaces(FaceLookup& out);
  static std::optional<Face> findFace(FcConfig* config, const std::string& pattern, bool forBold,
                                      std::vector<LogLine>& messages);
  void ensureFaces() const;
#ifdef __EMSCRIPTEN__
  // Replaces a partial fallback font with the whole one once its file is there; true when it did.
  bool takeWholeFallback();
#endif
  static constexpr const char* kWholeFallbackFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  static constexpr const char* kFirstFallbackFile = "/usr/share/fonts/truetype/wqy/wqy-microhei-first.ttf";
  void closeLeastUsedFont();
  TTF_Font* font(int face, int size, bool bold, bool italic);
  float advanceOf(int face, int size, bool italic, char32_t cp);
  static SDL_Surface* fitToLayout(SDL_Surface* glyphs, TTF_Font* font, const TextPiece& piece, float pixelScale);
  std::vector<Segment> splitByFace(std::string_view utf8, bool bold, int size);
  TextBlock layoutAtSize(const std::vector<TextSpan>& spans, const TextStyle& style, Vec2 box, int size);
  // No lines dropped, no word broken, and the lines inside the box.
  static bool fits(const TextBlock& block, Vec2 box);

  Log& log_;
  bool ttfStarted_ = false;
  mutable std::future<FaceLookup> lookup_;
  mutable std::vector<Face> faces_;  // [0] regular, [1] bold (may be regular again), [2] fallback
  struct OpenFont {
    TTF_Font* font;
    uint64_t lastUse;
  };
  std::map<std::tuple<int, int, int>, OpenFont> fonts_;  // (face, size, style) → opened font
  uint64_t fontUse_ = 0;
  std::map<std::pair<char32_t, bool>, int> faceOfCodePoint_;
  size_t refusedSurfaces_ = 0;  // texts too large to paint (the first is logged)
};

}  // namespace unveil
