#pragma once

#include "platform/render/DrawList.hpp"

namespace unveil {

// The high-contrast look of a frame, made from the frame as designed: every text sits on a
// solid plate of the opposite brightness and is pushed towards pure white or black, so no text
// is read over a picture; framed panels and buttons are drawn opaque with a light edge, and a
// large unframed picture (a backdrop) is dimmed so it stays behind what is in front of it.
class ContrastTheme {
 public:
  static DrawList apply(const DrawList& designed);

  static constexpr float kPlatePadding = 10;  // design units around a text's ink
  static constexpr float kPlateAlpha = 0.85f;
  static constexpr float kEdgeWidth = 4;
  static constexpr float kBackdropShare = 0.3f;  // of the design screen's area
  static constexpr float kBackdropDim = 0.4f;
  // Light or dark text and plates, and the edge of panels.
  static constexpr Color kLight{1, 1, 1, 1};
  static constexpr Color kDark{0, 0, 0, 1};
  static constexpr Color kEdge{0.96f, 0.94f, 0.89f, 1};

  // Relative luminance (sRGB, 0..1).
  static float luminance(const Color& c);
};

}  // namespace unveil
