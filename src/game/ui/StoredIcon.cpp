/*
 * Builds a picture path from a number in the player store and gives it to the image.
 */
#include "game/ui/StoredIcon.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Image.hpp"

namespace unveil::game {

void StoredIcon::Show() {
  if (!image) return;
  const int stored = engine().store().getInt(key, 0);
  // Zero and negative numbers also fall back to 1: with the default prefix, -3 gives "Icons/1" and
  // 7 gives "Icons/7".
  image->setPicturePath(prefix + std::to_string(stored > 0 ? stored : 1));
}

void StoredIcon::declare(Declaration<StoredIcon>& d) {
  d.ref(UNVEIL_MEMBER(image));
  d.field(UNVEIL_MEMBER(key));
  d.field(UNVEIL_MEMBER(prefix));
  d.op(UNVEIL_MEMBER(Show));
}

UNVEIL_REGISTER_COMPONENT(StoredIcon)

}  // namespace unveil::game
