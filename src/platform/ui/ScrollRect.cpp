/*
 * Scrolls a content object inside a viewport by moving its world position; no scroll offset drives
 * it, and bounds, normalized position and bar state are worked out anew from the two world
 * rectangles. Drags, wheel turns, bars and bringIntoView place the content at once through
 * moveContentTo, while lateUpdate lets it glide or spring back. The same late update then measures
 * drag speed, refreshes the bars and reports a changed position, whatever caused the move.
 * velocity_ and dragging_ tie these together: a drag builds up the speed that glide spends once
 * dragging_ is off.
 */
#include "platform/ui/ScrollRect.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/UiDeclarations.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/Scrollbar.hpp"

namespace unveil {

namespace {

float& axisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float axisOf(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled `overStretch` past its bound appears to move: less and less the
// further it is pulled, never more than the viewport's size.
float rubberBand(float overStretch, float viewSize) {
  // An empty viewport would make the division below meaningless, so nothing stretches there.
  if (viewSize <= 0) return 0;
  const float sign = overStretch < 0 ? -1.0f : 1.0f;
  // In a viewport of 100, a pull of 100 past the bound shows as 100 * (1 - 1 / 1.55), about 35;
  // the fraction stays below 1 however long the pull.
  return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards `target` reaching it in about `smoothTime` seconds.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) without calling it, and stays between 0 and 1 for a long frame, so the
  // spring cannot blow up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // A step that would pass the target lands on it and loses its speed, so the spring does not
  // swing to the other side.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

// Copies the settings only: a copy starts at rest, not dragging, with no listeners and with
// nothing reported yet.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      DragHandler(other),
      content_(other.content_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movementType_(other.movementType_),
      elasticity_(other.elasticity_),
      inertia_(other.inertia_),
      decelerationRate_(other.decelerationRate_),
      scrollSensitivity_(other.scrollSensitivity_) {}

void ScrollRect::onCreate() {
  if (!object().get<RectMask>()) object().add<RectMask>();
}

bool ScrollRect::clipping() const {
  const RectMask* mask = object().get<RectMask>();
  return mask && mask->enabled();
}

// Switching off a mask that is not there adds none.
void ScrollRect::setClipping(bool on) {
  RectMask* mask = object().get<RectMask>();
  if (!mask && on) mask = &object().add<RectMask>();
  if (mask) mask->setEnabled(on);
}

void ScrollRect::setContent(ScreenObject* content) {
  content_.set(object(), content);
  // The next late update records the new content's position without reporting it, so swapping
  // content does not count as scrolling.
  lastReported_.reset();
}

Rect ScrollRect::viewRect() const { return object().worldRect(); }

Rect ScrollRect::contentRect() const {
  ScreenObject* c = content();
  return c ? c->worldRect() : Rect{};
}

// The result is a correction to add: zero on an axis that is within bounds or does not scroll.
// With a viewport of 100 at 0 and content of 300, the content's start may lie from -200 to 0; a
// start of 30 gives -30 and one of -250 gives 50.
Vec2 ScrollRect::boundsOffset(const Rect& content, const Rect& view) const {
  Vec2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  const Vec2 pivot = this->content() ? this->content()->transform().pivot : Vec2{};
  const Vec2 contentStart{content.x, content.y};
  const Vec2 contentSize{content.w, content.h};
  const Vec2 viewStart{view.x, view.y};
  const Vec2 viewSize{view.w, view.h};
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal_ : vertical_)) continue;
    const float hidden = axisOf(contentSize, axis) - axisOf(viewSize, axis);
    float low = axisOf(viewStart, axis) - hidden;
    float high = axisOf(viewStart, axis);
    // Content smaller than the viewport stays where its pivot puts it.
    if (hidden < 0) low = high = axisOf(viewStart, axis) - hidden * axisOf(pivot, axis);
    const float at = axisOf(contentStart, axis);
    axisOf(offset, axis) = at < low ? low - at : at > high ? high - at : 0;
  }
  return offset;
}

// Shifts the world position by the distance between the rectangles' corners, so callers think in
// top-left corners whatever the content's pivot is.
void ScrollRect::moveContentTo(Vec2 topLeft) {
  ScreenObject* c = content();
  if (!c) return;
  const Rect now = c->worldRect();
  const Vec2 delta{topLeft.x - now.x, topLeft.y - now.y};
  if (delta.x == 0 && delta.y == 0) return;
  c->setWorldPosition(c->worldPosition() + delta);
}

Vec2 ScrollRect::normalizedPosition() const {
  if (!content()) return {};
  const Rect c = contentRect();
  const Rect v = viewRect();
  const float hiddenX = c.w - v.w;
  const float hiddenY = c.h - v.h;
  // Measured from the bottom edges because the vertical position counts upwards. Content of 300 in
  // a viewport of 100, its top 50 above the viewport's, hangs 150 below: 150 / 200 = 0.75.
  const float belowY = (c.y + c.h) - (v.y + v.h);  // content hanging below the viewport
  Vec2 n;
  // With nothing hidden there is no range to divide by, so the position is one end or the other.
  n.x = hiddenX <= 0 ? (v.x > c.x ? 1.0f : 0.0f) : (v.x - c.x) / hiddenX;
  n.y = hiddenY <= 0 ? (belowY > 0 ? 1.0f : 0.0f) : belowY / hiddenY;
  return n;
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
  setAxis(0, position.x);
  setAxis(1, position.y);
}

// Inverse of normalizedPosition for one axis; the other axis keeps its place. For 300 high content
// in a viewport of 100, a vertical value of 0.75 puts the top 0.25 * 200 = 50 above the
// viewport's.
void ScrollRect::setAxis(int axis, float value) {
  if (!content()) return;
  if (movementType_ == MovementType::Clamped) value = std::clamp(value, 0.0f, 1.0f);
  const Rect c = contentRect();
  const Rect v = viewRect();
  Vec2 topLeft{c.x, c.y};
  if (axis == 0)
    topLeft.x = v.x - value * (c.w - v.w);
  else
    topLeft.y = v.y - (1 - value) * (c.h - v.h);
  const float moved = axis == 0 ? topLeft.x - c.x : topLeft.y - c.y;
  // A move too small to see is dropped, and the velocity survives it; a real move stops the glide
  // on this axis, which would otherwise carry the content away from the place asked for.
  if (std::abs(moved) <= 0.01f) return;
  moveContentTo(topLeft);
  axisOf(velocity_, axis) = 0;
}

void ScrollRect::onBeginDrag(const PointerEvent& event) {
  if (!acceptsDrag()) return;
  dragging_ = true;
  velocity_ = {};
  // From the press, not from where the threshold was crossed: the content stays under the finger.
  pointerStart_ = event.pressPosition;
  const Rect c = contentRect();
  const Rect v = viewRect();
  contentStart_ = {c.x, c.y};
  // Gives the first speed measurement of the drag a fresh starting point.
  previousOffset_ = {c.x - v.x, c.y - v.y};
}

void ScrollRect::onDrag(const PointerEvent& event) {
  if (!dragging_) return;
  Vec2 delta = event.position - pointerStart_;
  if (!horizontal_) delta.x = 0;
  if (!vertical_) delta.y = 0;
  // Always counted from where the drag began, not from the last event, so the bounds and the
  // rubber band never add up over events and the content picks up the finger again where it left
  // it.
  Vec2 target = contentStart_ + delta;
  const Rect c = contentRect();
  const Rect v = viewRect();
  const Vec2 offset = boundsOffset({target.x, target.y, c.w, c.h}, v);
  // First onto the bound, which is all Clamped needs; Elastic then gives back a softened part of
  // the pull. The offset points back inside, so subtracting its rubber band moves outwards again.
  target += offset;
  if (movementType_ == MovementType::Elastic) {
    if (offset.x != 0) target.x -= rubberBand(offset.x, v.w);
    if (offset.y != 0) target.y -= rubberBand(offset.y, v.h);
  }
  moveContentTo(target);
}

// The velocity is left as measured, for glide to continue from.
void ScrollRect::onEndDrag(const PointerEvent&) { dragging_ = false; }

// A turn away from the player brings the content's start into view: the content moves down
// (or right). A wheel never pulls past the bounds, elastic or not.
void ScrollRect::onScroll(Vec2 steps) {
  if (!acceptsScroll() || dragging_) return;
  // Turning right shows what lies to the right, so the content goes left; y needs no change of
  // sign as it grows downwards.
  Vec2 delta{-steps.x, steps.y};
  if (horizontal_ && !vertical_ && std::abs(delta.y) > std::abs(delta.x)) delta = {delta.y, 0};
  if (!horizontal_) delta.x = 0;
  if (!vertical_) delta.y = 0;
  const Rect c = contentRect();
  const Rect v = viewRect();
  Vec2 target = Vec2{c.x, c.y} + delta * scrollSensitivity_;
  // With 90 units a notch, content whose top is 50 above the viewport's would go 40 too far on one
  // notch; the offset of -40 stops it at the top.
  if (movementType_ != MovementType::Unrestricted) target += boundsOffset({target.x, target.y, c.w, c.h}, v);
  velocity_ = {};
  moveContentTo(target);
}

// Each axis moves on its own, and the result is held to the bounds like a wheel turn.
void ScrollRect::bringIntoView(const Rect& r) {
  if (!acceptsScroll() || dragging_) return;
  const Rect v = viewRect();
  auto shift = [](float start, float size, float viewStart, float viewSize) {
    // Something larger than the viewport cannot fit, so its start is shown. Otherwise the nearer
    // edge is used: in a viewport from 0 to 300, an item from 280 to 320 moves by -20.
    if (size > viewSize || start < viewStart) return viewStart - start;
    if (start + size > viewStart + viewSize) return viewStart + viewSize - (start + size);
    return 0.0f;
  };
  Vec2 delta{horizontal_ ? shift(r.x, r.w, v.x, v.w) : 0, vertical_ ? shift(r.y, r.h, v.y, v.h) : 0};
  if (delta.x == 0 && delta.y == 0) return;
  const Rect c = contentRect();
  Vec2 target = Vec2{c.x, c.y} + delta;
  if (movementType_ != MovementType::Unrestricted) target += boundsOffset({target.x, target.y, c.w, c.h}, v);
  velocity_ = {};
  moveContentTo(target);
}

void ScrollRect::onDisable() {
  // Drag events still arriving after this are ignored until a new drag begins.
  dragging_ = false;
  velocity_ = {};
}

// The bars may outlive this view, so its listeners are taken off them.
void ScrollRect::onDestroy() {
  unlink(horizontalBar_, horizontalListener_);
  unlink(verticalBar_, verticalListener_);
}

void ScrollRect::glide(double dt) {
  const Rect c = contentRect();
  const Rect v = viewRect();
  const Vec2 offset = boundsOffset(c, v);
  // At rest and within bounds there is nothing to do; this is the usual case.
  if (offset == Vec2{} && velocity_ == Vec2{}) return;
  const float step = static_cast<float>(dt);
  Vec2 at{c.x, c.y};
  for (int axis = 0; axis < 2; ++axis) {
    float& speed = axisOf(velocity_, axis);
    float& p = axisOf(at, axis);
    const float off = axisOf(offset, axis);
    if (movementType_ == MovementType::Elastic && off != 0) {
      // The spring starts from the speed the content already has, so a fling past the edge runs
      // into it smoothly.
      p = smoothDamp(p, p + off, speed, elasticity_, step);
      if (std::abs(speed) < 1) speed = 0;
    } else if (inertia_) {
      // The power makes the slowdown independent of the frame rate: at a rate of 0.135, a speed of
      // 1000 is about 135 after one second, in however many steps.
      speed *= std::pow(decelerationRate_, step);
      // Decay alone would only approach zero, so below one unit per second the glide is ended.
      if (std::abs(speed) < 1) speed = 0;
      p += speed * step;
    } else {
      speed = 0;
    }
  }
  if (movementType_ == MovementType::Clamped) {
    // Checked after the step, as a fast glide can cross the edge within one frame; the speed on
    // that axis ends there.
    const Vec2 back = boundsOffset({at.x, at.y, c.w, c.h}, v);
    at += back;
    if (back.x != 0) velocity_.x = 0;
    if (back.y != 0) velocity_.y = 0;
  }
  // Frames while the content visibly moves on.
  if (std::abs(at.x - c.x) > 0.01f || std::abs(at.y - c.y) > 0.01f) requestFrame();
  moveContentTo(at);
}

void ScrollRect::lateUpdate() {
  if (!content()) return;
  const double dt = object().world().clock().realDeltaTime;
  // Glide comes before the measurements below, so the bars and listeners get this frame's final
  // position.
  if (dt > 0 && !dragging_) glide(dt);
  const Rect c = contentRect();
  const Rect v = viewRect();
  const Vec2 offsetNow{c.x - v.x, c.y - v.y};
  if (dt > 0 && dragging_ && inertia_) {
    const Vec2 speed = (offsetNow - previousOffset_) * static_cast<float>(1 / dt);
    // Blends a tenth of a second's worth of speed, so one jerky event does not decide the fling: a
    // 0.02 s frame counts for 20 percent, one of 0.1 s or longer replaces the old speed.
    const float t = std::min(1.0f, static_cast<float>(dt) * 10);
    velocity_ = velocity_ + (speed - velocity_) * t;
  }
  previousOffset_ = offsetNow;
  updateScrollbars();

  const Vec2 n = normalizedPosition();
  const bool moved =
      lastReported_ && (std::abs(n.x - lastReported_->x) > 1e-5f || std::abs(n.y - lastReported_->y) > 1e-5f);
  // Kept at the last reported value while changes are tiny, so slow drift adds up until it is
  // reported.
  if (!lastReported_ || moved) lastReported_ = n;
  if (moved) onValueChanged.invoke(n);
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* bar) { link(horizontalBar_, horizontalListener_, bar, 0); }

void ScrollRect::setVerticalScrollbar(Scrollbar* bar) { link(verticalBar_, verticalListener_, bar, 1); }

// The old link goes first, so a replaced bar no longer moves this view.
void ScrollRect::link(Ref<Scrollbar>& slot, int& listener, Scrollbar* bar, int axis) {
  unlink(slot, listener);
  if (!bar) return;
  slot = Ref<Scrollbar>(bar);
  if (axis == 1) bar->setDirection(Scrollbar::Direction::BottomToTop);
  // Holds a Ref rather than a bare pointer, so a bar that moves after the view is gone does
  // nothing.
  listener = bar->onValueChanged.addListener([self = Ref<ScrollRect>(this), axis](float value) {
    if (ScrollRect* s = self.get()) s->setAxis(axis, value);
  });
  updateScrollbars();
}

// Also works when the bar is already gone: only the slot and listener number are cleared.
void ScrollRect::unlink(Ref<Scrollbar>& slot, int& listener) {
  if (Scrollbar* bar = slot.get()) bar->onValueChanged.removeListener(listener);
  slot.reset();
  listener = 0;
}

// Sets the bars without notifying; otherwise their listeners would call setAxis, which stops the
// very glide being shown.
void ScrollRect::updateScrollbars() {
  if (!content()) return;
  const Rect c = contentRect();
  const Rect v = viewRect();
  const Vec2 n = normalizedPosition();
  if (Scrollbar* bar = horizontalBar_.get()) {
    // A viewport of 100 over content of 300 gives a handle of one third; empty content fills the
    // track.
    bar->setSize(c.w > 0 ? std::clamp(v.w / c.w, 0.0f, 1.0f) : 1.0f);
    bar->setValueWithoutNotify(std::clamp(n.x, 0.0f, 1.0f));
  }
  if (Scrollbar* bar = verticalBar_.get()) {
    bar->setSize(c.h > 0 ? std::clamp(v.h / c.h, 0.0f, 1.0f) : 1.0f);
    // An elastic pull takes the position outside 0..1, which a bar cannot show.
    bar->setValueWithoutNotify(std::clamp(n.y, 0.0f, 1.0f));
  }
}

template <>
struct EnumNames<ScrollRect::MovementType> {
  // In the order of the enumerators; keep the two in step.
  static constexpr std::string_view names[] = {"Unrestricted", "Elastic", "Clamped"};
};

// References go through the public setters, so a bar named in a scene gets its listener and
// direction like one linked from code.
void ScrollRect::declare(Declaration<ScrollRect>& d) {
  d.refSetter<ScreenObject>("content", [](ScrollRect& s, ScreenObject* o) { s.setContent(o); });
  d.property("horizontal", &ScrollRect::setHorizontal);
  d.property("vertical", &ScrollRect::setVertical);
  d.property("movementType", &ScrollRect::setMovementType);
  d.property("elasticity", &ScrollRect::setElasticity).range(0, 60);
  d.property("inertia", &ScrollRect::setInertia);
  d.property("decelerationRate", &ScrollRect::setDecelerationRate).range(0, 1);
  d.property("scrollSensitivity", &ScrollRect::setScrollSensitivity).range(0, 10000);
  d.refSetter<Scrollbar>("horizontalScrollbar", [](ScrollRect& s, Scrollbar* b) { s.setHorizontalScrollbar(b); });
  d.refSetter<Scrollbar>("verticalScrollbar", [](ScrollRect& s, Scrollbar* b) { s.setVerticalScrollbar(b); });
}

UNVEIL_REGISTER_COMPONENT(ScrollRect)

}  // namespace unveil
