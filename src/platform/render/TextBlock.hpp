#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace unveil {

// Where a text block sits in its box.
enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// What happens to lines that do not fit the box's height.
enum class TextOverflow : uint8_t { Overflow, Truncate };

// How a label's letters are painted beyond one flat colour: a vertical gradient through the
// letters of each line, an outline around them and a soft shadow under both (the look of a
// title drawn into art). Widths, offsets and the blur are parts of the font size, so the look
// holds at whatever size best fit picks.
struct TextEffects {
  std::vector<Color> gradient;  // top to bottom of each line's letters, evenly spaced; empty: the label's colour
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;         // 0: no outline
  Color shadowColor{0, 0, 0, 0};  // transparent: no shadow
  Vec2 shadowOffset;              // down and right are positive
  float shadowBlur = 0;           // the shadow's softness (standard deviation)

  bool hasOutline() const { return outlineWidth > 0 && outlineColor.a > 0; }
  bool hasShadow() const { return shadowColor.a > 0; }
  bool any() const { return !gradient.empty() || hasOutline() || hasShadow(); }
  friend bool operator==(const TextEffects&, const TextEffects&) = default;
};

// Layout settings of a text label.
struct TextStyle {
  int fontSize = 40;
  bool bold = false;
  bool italic = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // wrap at the box's width; false: lines run past it
  float lineSpacing = 1.0f;
  TextOverflow overflow = TextOverflow::Overflow;
  bool bestFit = false;  // the largest size in [minSize, maxSize] whose layout fits the box
  int minSize = 10;
  int maxSize = 40;
  TextEffects effects;  // painted, not laid out; an outline counts when best fit measures
};

// A stretch of text with one look (rich text gives several; a plain label gives one).
// `size` 0 means the label's (possibly best-fit) size; `size` is relative to the label's
// own size when best fit scales it (see TextEngine::layout).
struct TextSpan {
  std::string text;  // UTF-8
  int size = 0;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;  // false: the label's colour
  Color color;
};

// A piece of one line drawn with one font: the fallback font takes over per character.
struct TextPiece {
  std::string text;
  int font = 0;  // index into the engine's faces (0 primary, 1 fallback)
  int size = 0;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
  Color color;
  float x = 0;  // top-left in box coordinates (design units)
  float y = 0;
  float width = 0;
  float height = 0;
  int line = 0;  // the line it sits on, from 0
};

// A laid-out text: its pieces placed inside a box of `box` (design units), the bounds of the
// ink, the size the layout used and a content hash (text, sizes, styles, colours, box).
struct TextBlock {
  Vec2 box;
  Rect bounds;  // union of the pieces, box coordinates
  int fontSize = 0;
  Vec2 extent;  // widest line and total height of the lines
  int lineCount = 0;
  bool truncated = false;  // lines were dropped (TextOverflow::Truncate)
  bool brokeWord = false;  // a word wider than the box was broken between letters
  bool coloured = false;   // some piece carries its own colour
  TextEffects effects;
  std::vector<TextPiece> pieces;
  uint64_t hash = 0;
};

}  // namespace unveil
