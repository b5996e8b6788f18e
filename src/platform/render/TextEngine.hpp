#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/render/TextBlock.hpp"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;
typedef struct _FcConfig FcConfig;

namespace unveil {

class Log;

// Text through SDL2_ttf with per-character font fallback: DejaVu Sans (regular and bold) for
// Latin and Greek, WenQuanYi Micro Hei for whatever DejaVu lacks (Hangul, CJK, kana). Fonts
// are found through fontconfig and read into memory on first use; a face is opened per size
// on first use. Measuring and layout need no window, so headless runs and tests lay text out
// exactly as the screen would.
class TextEngine {
 public:
  explicit TextEngine(Log& log);
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  // False when no font could be found or SDL_ttf failed to start: text then lays out empty.
  bool available() const { return !faces_.empty(); }
  // The font files in fallback order ("…/DejaVuSans.ttf", "…/wqy-microhei.ttc").
  std::vector<std::string> fontFiles() const;

  // Lays `spans` out in a box of `box` design units. With style.bestFit the label's size is
  // the largest in [minSize, maxSize] whose layout fits the box (minSize when none does),
  // and spans with their own size scale with it.
  TextBlock layout(const std::vector<TextSpan>& spans, const TextStyle& style, Vec2 box);
  std::shared_ptr<const TextBlock> layoutShared(const std::vector<TextSpan>& spans, const TextStyle& style, Vec2 box);
  // One line, no wrapping: width of the advance and the line height.
  Vec2 measure(std::string_view utf8, int size, bool bold = false, bool italic = false);
  float lineHeight(int size, bool bold = false);
  // The face index that draws `codePoint` (0 primary; the fallback when the primary lacks it).
  int faceFor(char32_t codePoint, bool bold);

  // Paints the block's ink (its bounds) into a new RGBA32 surface at `pixelScale` pixels per
  // design unit; the caller frees it. Pieces without their own colour are painted in
  // `baseColor` (its alpha ignored); nullptr for an empty block.
  SDL_Surface* renderBlock(const TextBlock& block, const Color& baseColor, float pixelScale = 1.0f);

 private:
  struct Face {
    std::string file;
    int index = 0;
    std::vector<unsigned char> bytes;  // the font file, kept for SDL_ttf's memory reader
    bool synthesiseBold = false;       // no bold file: SDL_ttf emboldens the regular one
    bool unreadable = false;
  };
  struct Segment {
    std::string text;
    int face = 0;
  };

  void loadFaces();
  bool addFace(FcConfig* config, const std::string& pattern, bool forBold);
  bool readFace(Face& face);
  TTF_Font* font(int face, int size, bool bold, bool italic);
  std::vector<Segment> splitByFace(std::string_view utf8, bool bold);
  TextBlock layoutAtSize(const std::vector<TextSpan>& spans, const TextStyle& style, Vec2 box, int size);
  static bool fits(const TextBlock& block, const TextStyle& style, Vec2 box);

  Log& log_;
  bool ttfStarted_ = false;
  std::vector<Face> faces_;  // [0] regular, [1] bold (may be regular again), [2] fallback
  std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;  // (face, size, style) → opened font
  std::map<std::pair<char32_t, bool>, int> faceOfCodePoint_;
};

}  // namespace unveil
