#pragma once

#include <optional>

#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/DragHandler.hpp"
#include "platform/ui/ScrollHandler.hpp"
#include "platform/ui/SubtreeRef.hpp"
#include "platform/ui/UiEvent.hpp"

namespace unveil {

class ScreenObject;
class Scrollbar;

// A scroll view: its own object is the viewport (a RectMask on it, added when missing, cuts
// drawing and touches to it) and `content`, a child, is moved by dragging, with inertia after the finger lets go.
// Movement runs on the real clock, so a paused game (time scale 0) still scrolls.
//
// A mouse wheel moves the content too, `scrollSensitivity` design units a notch; a view that
// scrolls only sideways takes the wheel's turns sideways.
//
// Normalized positions are 0..1 per axis: horizontally 0 shows the left end of the content,
// vertically 1 shows the top and 0 the bottom (as scroll bars count, bottom to top).
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
  UNVEIL_COMPONENT(ScrollRect)

 public:
  // Clamped: the content never leaves the viewport's bounds. Elastic: it can be pulled past
  // them and springs back. Unrestricted: no bounds.
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ScrollRect() { setPace(Pace::OnChange); }  // asks for frames while it glides
  ScrollRect(const ScrollRect& other);

  ScreenObject* content() const { return content_.get(object()); }
  void setContent(ScreenObject* content);
  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void setVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movementType_; }
  void setMovementType(MovementType type) { movementType_ = type; }
  float elasticity() const { return elasticity_; }  // seconds to spring back
  void setElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void setInertia(bool on) { inertia_ = on; }
  // The share of its speed the content keeps after one second of gliding.
  float decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(float rate) { decelerationRate_ = rate; }
  float scrollSensitivity() const { return scrollSensitivity_; }
  void setScrollSensitivity(float designUnits) { scrollSensitivity_ = designUnits; }
  // Whether the viewport's RectMask is on.
  bool clipping() const;
  void setClipping(bool on);

  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void setHorizontalNormalizedPosition(float value) { setAxis(0, value); }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setVerticalNormalizedPosition(float value) { setAxis(1, value); }

  // Design units per second.
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 velocity) { velocity_ = velocity; }
  void stopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // A linked bar shows the position and the visible share, and moving it scrolls the view.
  // A vertical bar is set to count bottom to top. Links are not copied into clones.
  Scrollbar* horizontalScrollbar() const { return horizontalBar_.get(); }
  void setHorizontalScrollbar(Scrollbar* bar);
  Scrollbar* verticalScrollbar() const { return verticalBar_.get(); }
  void setVerticalScrollbar(Scrollbar* bar);

  UiEvent<Vec2> onValueChanged;
  // Scrolls the least that shows all of `rect` (design units), as far as the content goes: the
  // control the keys focused comes into view.
  void bringIntoView(const Rect& rect);  // the normalized position, once a frame when it moved

  bool acceptsDrag() const override { return isActiveAndEnabled() && content(); }
  void onInitializeDrag(const PointerEvent&) override { velocity_ = {}; }
  void onBeginDrag(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onEndDrag(const PointerEvent& event) override;
  bool acceptsScroll() const override { return isActiveAndEnabled() && content(); }
  void onScroll(Vec2 steps) override;

 protected:
  void onCreate() override;
  void lateUpdate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  Rect viewRect() const;
  Rect contentRect() const;
  // How far content placed at `content` must move to be within bounds.
  Vec2 boundsOffset(const Rect& content, const Rect& view) const;
  void moveContentTo(Vec2 topLeft);
  void setAxis(int axis, float value);
  void glide(double dt);
  void link(Ref<Scrollbar>& slot, int& listener, Scrollbar* bar, int axis);
  void unlink(Ref<Scrollbar>& slot, int& listener);
  void updateScrollbars();

  SubtreeRef<ScreenObject> content_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Clamped;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 90;

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;    // top-left of the content in design units when the drag began
  Vec2 previousOffset_;  // content's top-left relative to the viewport at the last late update
  std::optional<Vec2> lastReported_;
  Ref<Scrollbar> horizontalBar_;
  Ref<Scrollbar> verticalBar_;
  int horizontalListener_ = 0;
  int verticalListener_ = 0;
};

}  // namespace unveil
