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
  std::vector<TextPiece> pieces;
  uint64_t hash = 0;
};

}  // namespace unveil
