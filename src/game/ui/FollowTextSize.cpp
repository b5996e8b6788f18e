/*
 * Copies the size another label resolved to onto its own label, after dividing out the canvas
 * scale read once at start.
 */
#include "game/ui/FollowTextSize.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/Canvas.hpp"

namespace unveil::game {

void FollowTextSize::onStart() {
  if (const Canvas* canvas = object().getInParents<Canvas>()) scaleFactor = canvas->scaleFactor();
}

void FollowTextSize::update() {
  Text* source = followed.get();
  if (!source) return;
  // A resolved size of 45 at scale 1.5 gives 30, fractions dropped. A scale of 0 gives 0, which
  // the test below ignores.
  followedSize = scaleFactor != 0 ? static_cast<int>(static_cast<float>(source->resolvedFontSize()) / scaleFactor) : 0;
  Text* own = object().get<Text>();
  if (own && followedSize > 0 && followedSize != own->fontSize()) own->setFontSize(followedSize);
}

void FollowTextSize::declare(Declaration<FollowTextSize>& d) { d.ref(UNVEIL_MEMBER(followed)); }

UNVEIL_REGISTER_COMPONENT(FollowTextSize)

}  // namespace unveil::game
