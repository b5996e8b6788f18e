#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/ui/Key.hpp"
#include "platform/ui/PointerHandler.hpp"
#include "platform/ui/SubtreeRef.hpp"

namespace unveil {

class Graphic;
class ScreenObject;

// Tints a control's target graphic takes in each state. The tint multiplies the graphic's
// own colour, so white leaves it as the scene set it.
struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class Transition { None, ColorTint };

// Base of the controls the player presses and selects (button, input field, drop-down,
// scroll bar). A control reacts only while interactable: its own flag, its component enabled
// and shown, and every transparency group above it interactable. One control at a time is
// selected (the event system's selection): it gets the keys and, if it wants it, text input.
// The selection is also the keyboard and gamepad focus: the event system moves it between the
// controls the pointer could press now (see FocusOrder), and draws a ring around it once the
// player moved it by key or pad.
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  bool interactableInHierarchy() const;

  // The graphic tinted by state; by default the first Graphic on the control's own object.
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* graphic);
  const ColorBlock& colors() const { return colors_; }
  void setColors(const ColorBlock& colors) { colors_ = colors; }
  Transition transition() const { return transition_; }
  void setTransition(Transition transition) { transition_ = transition; }

  bool isPressed() const { return pressed_; }
  bool isSelected() const;
  void select();

  bool acceptsPointer() const override { return interactableInHierarchy(); }

  // Whether Tab, the arrows and the d-pad stop on it (off: a scroll bar whose list is reached
  // through its items).
  bool navigable() const { return navigable_; }
  void setNavigable(bool on) { navigable_ = on; }
  // Escape and the gamepad's B press it (see PointerHandler::cancels).
  bool cancels() const override { return cancel_; }
  void setCancel(bool on) { cancel_ = on; }
  // One of a row of tabs the shoulder buttons step through.
  bool isTab() const { return tab_; }
  void setTab(bool on) { tab_ = on; }
  // Neighbours a scene names where the layout alone would choose badly; empty, or unable to
  // take the focus now: by the layout.
  Ref<Selectable> navUp;
  Ref<Selectable> navDown;
  Ref<Selectable> navLeft;
  Ref<Selectable> navRight;
  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;

 protected:
  // The tint follows the control's state, which changes only in frames that change it.
  Selectable() { setPace(Pace::OnChange); }
  Selectable(const Selectable& other);

  void onDisable() override;
  // Applies the state's tint; controls that override it call it first.
  void lateUpdate() override;

  // Sent by the event system to the selected control.
  virtual bool wantsTextInput() const { return false; }
  virtual void onSelect() {}
  virtual void onDeselect() {}
  // True when the control used the key; a key no control used moves the focus or goes back.
  virtual bool onKey(Key key) {
    (void)key;
    return false;
  }
  virtual void onTextInput(std::string_view utf8) { (void)utf8; }
  virtual void onTextEditing(std::string_view composition, int cursor) {
    (void)composition;
    (void)cursor;
  }
  // The window lost the keyboard; the control stays selected.
  virtual void onWindowFocusLost() {}
  // Where the IME's candidate window should stay clear of (it opens under it).
  virtual std::optional<Rect> textInputArea() const;

 private:
  friend class EventSystem;

  void applyTint();

  bool interactable_ = true;
  bool navigable_ = true;
  bool cancel_ = false;
  bool tab_ = false;
  bool pressed_ = false;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  bool targetChosen_ = false;
  SubtreeRef<Graphic> target_;
  bool tinted_ = false;
  Color base_;     // the graphic's colour before the tint
  Color applied_;  // what the tint last set; anything else was set by the game
};

// Whether presses on `object` would do anything now, as the automation's `interactable`
// query reports it: the nearest control on it or above it is interactable (flag and
// component enabled), and every transparency group above it is interactable.
bool isInteractable(const ScreenObject& object);

}  // namespace unveil
