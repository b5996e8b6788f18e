#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/TextBlock.hpp"

namespace unveil {

class Picture;

// Nine-slice borders in picture pixels: the corners keep their size, the edges stretch one
// way and the middle both ways. All zero: the picture stretches whole.
struct SliceBorders {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
  float scale = 1;  // design units a border pixel covers on screen

  bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
  friend bool operator==(const SliceBorders&, const SliceBorders&) = default;
};

enum class BlendMode : uint8_t { Alpha, Additive };

enum class DrawKind : uint8_t { Rect, Picture, Text, PushClip, PopClip };

// One step of a frame. Rectangles are in design units (1080×1920, y down).
struct DrawCommand {
  DrawKind kind = DrawKind::Rect;
  Rect rect;
  Color color;         // fill colour, picture tint or text tint (alpha included)
  float rotation = 0;  // degrees clockwise about the rect's centre (pictures and rects)
  bool flipX = false;
  BlendMode blend = BlendMode::Alpha;
  SliceBorders slice;  // pictures only
  std::shared_ptr<const Picture> picture;
  std::shared_ptr<const TextBlock> text;  // laid out in text->box; drawn stretched into rect
};

// The frame's draw commands in painting order, and a fingerprint of them so the renderer can
// tell whether anything on screen changed since the last frame it presented.
class DrawList {
 public:
  void fillRect(const Rect& rect, const Color& color, float rotation = 0, BlendMode blend = BlendMode::Alpha);
  void picture(const Rect& rect, std::shared_ptr<const Picture> picture, const Color& tint, float rotation = 0,
               const SliceBorders& slice = {}, bool flipX = false, BlendMode blend = BlendMode::Alpha);
  void text(const Rect& rect, std::shared_ptr<const TextBlock> block, const Color& tint);
  // Everything until the matching popClip is cut to `rect` (intersected with the clip around it).
  void pushClip(const Rect& rect);
  void popClip();

  const std::vector<DrawCommand>& commands() const { return commands_; }
  size_t size() const { return commands_.size(); }
  bool empty() const { return commands_.empty(); }
  void clear() { commands_.clear(); }

  // Fingerprint of the whole list. Pictures count by identity (the renderer keeps the last
  // presented list, so a picture it shows cannot be freed and its address reused unseen);
  // text counts by its content.
  uint64_t hash() const;

 private:
  std::vector<DrawCommand> commands_;
};

}  // namespace unveil
