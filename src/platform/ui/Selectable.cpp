/*
 * Keeps the pressed state of a control, passes selection on to the event system and tints a
 * graphic to match. Pointer events only set a flag; the colour follows in lateUpdate, which weighs
 * that flag against whether the control and the groups above it are interactable.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"

namespace unveil {

namespace {

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// The tint's memory is copied too: without base_ and applied_, a copy would take an already tinted
// colour for its own and darken it again. The pressed state is not copied.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      PointerHandler(other),
      navUp(other.navUp),
      navDown(other.navDown),
      navLeft(other.navLeft),
      navRight(other.navRight),
      interactable_(other.interactable_),
      navigable_(other.navigable_),
      cancel_(other.cancel_),
      tab_(other.tab_),
      transition_(other.transition_),
      colors_(other.colors_),
      targetChosen_(other.targetChosen_),
      target_(other.target_),
      tinted_(other.tinted_),
      base_(other.base_),
      applied_(other.applied_) {}

bool Selectable::interactableInHierarchy() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::effectiveInteractable(object());
}

Graphic* Selectable::targetGraphic() const {
  if (!targetChosen_) return object().get<Graphic>();
  return target_.get(object());
}

void Selectable::setTargetGraphic(Graphic* graphic) {
  // Ends the default lookup for good, even when the graphic is null.
  targetChosen_ = true;
  target_.set(object(), graphic);
  // The new graphic's present colour becomes the base at the next tint.
  tinted_ = false;
}

bool Selectable::isSelected() const { return services().events().selected() == this; }

void Selectable::select() { services().events().select(this); }

void Selectable::onPointerDown(const PointerEvent&) { pressed_ = true; }

void Selectable::onPointerUp(const PointerEvent&) { pressed_ = false; }

void Selectable::onDisable() {
  // A disabled control must neither look held when it returns nor keep receiving keys.
  pressed_ = false;
  if (isSelected()) services().events().select(nullptr);
}

void Selectable::lateUpdate() { applyTint(); }

void Selectable::applyTint() {
  Graphic* g = targetGraphic();
  if (!g || transition_ == Transition::None) return;
  // Disabled wins over pressed.
  const Color& tint = !interactableInHierarchy() ? colors_.disabled : pressed_ ? colors_.pressed : colors_.normal;
  // A colour the tint did not set came from the game (a fade, a new look): it is the new base.
  if (!tinted_ || g->color() != applied_) base_ = g->color();
  // Multiplied from the base, not the current colour, so tints do not pile up: red 0.5 pressed is
  // 0.39 in every frame and 0.5 again on release.
  const Color want = multiply(base_, tint);
  if (g->color() != want) g->setColor(want);
  applied_ = want;
  tinted_ = true;
}

std::optional<Rect> Selectable::textInputArea() const { return object().worldRect(); }

bool isInteractable(const ScreenObject& object) {
  if (!CanvasGroup::effectiveInteractable(object)) return false;
  // Only the nearest control is asked; with none, the groups alone decide.
  const Selectable* control = object.getInParents<Selectable>();
  return !control || (control->interactable() && control->enabled());
}

}  // namespace unveil
