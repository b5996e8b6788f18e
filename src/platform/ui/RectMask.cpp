/*
 * Clips to the object's whole world rectangle, computed afresh on each call, and declares no
 * properties.
 */
#include "platform/ui/RectMask.hpp"

#include "platform/scene/ComponentRegistry.hpp"

#include "platform/core/ScreenObject.hpp"

namespace unveil {

std::optional<Rect> RectMask::clipRect() const { return object().worldRect(); }

void RectMask::declare(Declaration<RectMask>&) {}

UNVEIL_REGISTER_COMPONENT(RectMask)

}  // namespace unveil
