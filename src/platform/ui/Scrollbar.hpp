#pragma once

#include "platform/ui/DragHandler.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/SubtreeRef.hpp"
#include "platform/ui/UiEvent.hpp"

namespace unveil {

class ScreenObject;

// A scroll bar: a handle sliding along the bar's track, its length the visible share
// (`size`, 0..1) and its place the `value` (0..1). Dragging the handle moves it; a press on
// the track beside the handle moves it one handle length that way. The handle (a child
// "Handle", made when none is given) is placed by its anchors inside its parent, the track;
// give it size {0, 0} to fill the span exactly.
class Scrollbar : public Selectable, public DragHandler {
  UNVEIL_COMPONENT(Scrollbar)

 public:
  // LeftToRight: 0 at the left. BottomToTop: 0 at the bottom, 1 at the top.
  enum class Direction { LeftToRight, BottomToTop };

  // Not in the focus order: its list is reached through its items.
  Scrollbar() { setNavigable(false); }
  Scrollbar(const Scrollbar& other);

  float value() const { return value_; }
  // Clamped to 0..1; onValueChanged runs when it changed.
  void setValue(float value);
  void setValueWithoutNotify(float value);
  float size() const { return size_; }
  void setSize(float size);
  Direction direction() const { return direction_; }
  void setDirection(Direction direction);
  ScreenObject* handle() const { return handle_.get(object()); }
  void setHandle(ScreenObject* handle);

  UiEvent<float> onValueChanged;

  void onPointerDown(const PointerEvent& event) override;
  bool acceptsDrag() const override { return interactableInHierarchy(); }
  void onBeginDrag(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onEndDrag(const PointerEvent& event) override;

 protected:
  void onCreate() override;

 private:
  void assign(float value, bool notify);
  void placeHandle();
  int axis() const { return direction_ == Direction::LeftToRight ? 0 : 1; }
  // The value that puts the handle's centre (less the grab offset) at `pointer`.
  float valueAt(Vec2 pointer) const;

  float value_ = 0;
  float size_ = 0.2f;
  Direction direction_ = Direction::LeftToRight;
  SubtreeRef<ScreenObject> handle_;
  bool madeHandle_ = false;
  float grabOffset_ = 0;  // from the handle's centre to the finger, along the bar
};

}  // namespace unveil
