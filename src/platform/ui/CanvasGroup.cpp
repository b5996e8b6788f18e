/*
 * Works out how the groups on an object and its ancestors combine. Each query walks up the parent
 * chain and caches nothing, so a changed group or a new parent counts from the next call.
 */
#include "platform/ui/CanvasGroup.hpp"

#include "platform/scene/ComponentRegistry.hpp"

#include <algorithm>

#include "platform/core/ScreenObject.hpp"

namespace unveil {

void CanvasGroup::setAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::effectiveAlpha(const ScreenObject& object) {
  float alpha = 1;
  for (const ScreenObject* o = &object; o; o = o->parent()) {
    // A disabled group is passed over as if absent. Two enabled groups at 0.5, one inside the
    // other, give 0.25.
    if (const auto* g = o->get<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha();
  }
  return alpha;
}

bool CanvasGroup::effectiveInteractable(const ScreenObject& object) {
  for (const ScreenObject* o = &object; o; o = o->parent()) {
    // One such group settles it; a nearer interactable group cannot switch its controls back on.
    if (const auto* g = o->get<CanvasGroup>(); g && g->enabled() && !g->interactable()) return false;
  }
  return true;
}

bool CanvasGroup::effectiveBlocksRaycasts(const ScreenObject& object) {
  for (const ScreenObject* o = &object; o; o = o->parent()) {
    if (const auto* g = o->get<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts()) return false;
  }
  return true;
}

void CanvasGroup::declare(Declaration<CanvasGroup>& d) {
  d.property("alpha", &CanvasGroup::setAlpha).range(0, 1);
  d.property("interactable", &CanvasGroup::setInteractable);
  d.property("blocksRaycasts", &CanvasGroup::setBlocksRaycasts);
}

UNVEIL_REGISTER_COMPONENT(CanvasGroup)

}  // namespace unveil
