#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/DrawList.hpp"

namespace unveil {

// A rectangle of whole design units.
struct ScreenRegion {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// What a frame changes on screen against the frame last presented: where each command paints,
// and the part of the screen that has to be painted again. It keeps the presented list (and so
// the pictures it shows) alive until the next one is presented. Pure geometry: the renderer
// tells it how big a text is drawn and which commands can be cut to a region exactly.
class FrameChanges {
 public:
  struct Drawing {
    Vec2 designSize;
    // Output pixels per design unit, on each axis.
    Vec2 pixelsPerUnit{1, 1};
    // Where a text command paints, in design units.
    std::function<Rect(const DrawCommand&)> textBounds;
    // Whether a command cut to a rectangle paints exactly the pixels it paints uncut there.
    std::function<bool(const DrawCommand&)> clipsExactly;
  };

  // Where each command paints, cut to the clip it is drawn in (design units; empty for the clip
  // commands themselves, which paint nothing).
  static std::vector<Rect> bounds(const DrawList& list, const Drawing& drawing);

  // The commands both lists share at their start and at their end, unchanged, paint the same
  // pixels; every other command of either list marks where it paints. A pixel no such command
  // touches is covered by the same commands in the same order in both frames, so it stays as it
  // is. An empty region when nothing visible changed; none when so much changed that the whole
  // frame is drawn (or no frame with bounds was presented).
  std::optional<ScreenRegion> changedRegion(const DrawList& list, const std::vector<Rect>& bounds,
                                            const Drawing& drawing) const;

  void presented(DrawList&& list, std::vector<Rect> bounds);
  void clear() {
    presented_.clear();
    presentedBounds_.clear();
  }

 private:
  DrawList presented_;
  std::vector<Rect> presentedBounds_;  // where each of its commands painted, design units
};

bool isEmptyRect(const Rect& r);
Rect intersectRects(const Rect& a, const Rect& b);

}  // namespace unveil
