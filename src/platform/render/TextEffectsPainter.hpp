#pragma once

#include "platform/render/TextBlock.hpp"

struct SDL_Surface;

namespace unveil {

// Paints a text block's effects (see TextEffects) around letters already painted: the letters
// take the gradient, and the outline and the shadow go in under them. Works on the block's
// surface as TextEngine::renderBlock paints it (ARGB8888, straight alpha, `margin` pixels kept
// clear on every side), at `pixelScale` pixels per design unit.
class TextEffectsPainter {
 public:
  // Pixels the effects reach past the letters, on any side.
  static int reach(const TextBlock& block, float pixelScale);
  static void paint(SDL_Surface* surface, const TextBlock& block, float pixelScale, int margin);
};

}  // namespace unveil
