#pragma once

#include "platform/core/Component.hpp"

namespace unveil {

class ScreenObject;

// A transparency group: its alpha multiplies into the drawing of its object and every
// descendant; when not interactable, no control below it reacts; when it does not block
// raycasts, touches pass through everything below it.
class CanvasGroup : public Component {
  UNVEIL_COMPONENT(CanvasGroup)

 public:
  float alpha() const { return alpha_; }
  void setAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void setBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

  // Products/conjunctions over the enabled groups on `object` and its parents.
  static float effectiveAlpha(const ScreenObject& object);
  static bool effectiveInteractable(const ScreenObject& object);
  static bool effectiveBlocksRaycasts(const ScreenObject& object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace unveil
