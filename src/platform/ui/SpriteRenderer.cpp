/*
 * Draws one picture in the object's rectangle, with colour, fade, rotation and mirroring applied
 * at draw time, and declares its settings for scenes.
 */
#include "platform/ui/SpriteRenderer.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/UiDeclarations.hpp"

#include "platform/render/DrawList.hpp"

namespace unveil {

void SpriteRenderer::draw(DrawList& list, const WorldMap& map, float alpha) const {
  const Color tint = withAlphaFactor(color(), alpha);
  // Without a picture, or once fully faded out, nothing is added to the list.
  if (!picture_ || tint.a <= 0) return;
  list.picture(map.rect(), picture_, tint, drawRotation(), {}, flipX_);
}

void SpriteRenderer::declare(Declaration<SpriteRenderer>& d) {
  declareGraphic(d);
  d.property("picture", &SpriteRenderer::setPicture);
  d.property("flipX", &SpriteRenderer::setFlipX);
  d.property("sortingOrder", &SpriteRenderer::setSortingOrder).range(-100000, 100000);
}

UNVEIL_REGISTER_COMPONENT(SpriteRenderer)

}  // namespace unveil
