#include "platform/ui/SpriteRenderer.hpp"

#include "platform/render/DrawList.hpp"

namespace unveil {

void SpriteRenderer::draw(DrawList& list, const WorldMap& map, float alpha) const {
  const Color tint = withAlphaFactor(color(), alpha);
  if (!picture_ || tint.a <= 0) return;
  list.picture(map.rect(), picture_, tint, drawRotation(), {}, flipX_);
}

}  // namespace unveil
