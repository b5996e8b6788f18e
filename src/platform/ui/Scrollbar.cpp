/*
 * Turns presses and drags along a track into a value from 0 to 1 and shows it by anchoring a
 * handle within its parent. Changes of value pass through assign, which clamps, places the handle
 * and then notifies if asked; size and direction only place the handle anew. A press comes before
 * a drag: it stores where on the handle the finger landed, and valueAt relies on that offset.
 */
#include "platform/ui/Scrollbar.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "platform/ui/UiDeclarations.hpp"

#include <algorithm>

#include "platform/core/ScreenObject.hpp"
#include "platform/ui/Image.hpp"

namespace unveil {

namespace {

const Color kHandleColor{0.55f, 0.55f, 0.55f, 1};

float along(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float lengthOf(const Rect& r, int axis) { return axis == 0 ? r.w : r.h; }
float along(Vec2 p, int axis) { return axis == 0 ? p.x : p.y; }

}  // namespace

// madeHandle_ travels with handle_, so setHandle treats the copy's handle as it would the
// original's. Listeners are not copied.
Scrollbar::Scrollbar(const Scrollbar& other)
    : Selectable(other),
      DragHandler(other),
      value_(other.value_),
      size_(other.size_),
      direction_(other.direction_),
      handle_(other.handle_),
      madeHandle_(other.madeHandle_) {}

void Scrollbar::onCreate() {
  if (!handle()) {
    // An existing child of that name is used before one is made, and it does not count as made by
    // the bar.
    ScreenObject* found = object().findDescendant("Handle");
    if (!found) {
      found = &object().createChild("Handle");
      found->transform().size = {0, 0};
      found->add<Image>(kHandleColor);
      madeHandle_ = true;
    }
    handle_.set(object(), found);
  }
  placeHandle();
}

void Scrollbar::setValue(float value) { assign(value, true); }

void Scrollbar::setValueWithoutNotify(float value) { assign(value, false); }

void Scrollbar::assign(float value, bool notify) {
  value = std::clamp(value, 0.0f, 1.0f);
  // Checked after clamping, so pushing on past an end does not notify again.
  if (value == value_) return;
  value_ = value;
  // Placed before the notification, so listeners find the handle where the value says.
  placeHandle();
  if (notify) onValueChanged.invoke(value_);
}

void Scrollbar::setSize(float size) {
  size = std::clamp(size, 0.0f, 1.0f);
  if (size == size_) return;
  size_ = size;
  placeHandle();
}

void Scrollbar::setDirection(Direction direction) {
  direction_ = direction;
  placeHandle();
}

void Scrollbar::setHandle(ScreenObject* handle) {
  // A handle the bar made for itself goes when another takes its place.
  ScreenObject* previous = this->handle();
  if (madeHandle_ && previous && previous != handle) previous->destroy();
  // The handle now counts as given, even if it is the one the bar made, and a later replacement
  // leaves it alone.
  madeHandle_ = false;
  handle_.set(object(), handle);
  placeHandle();
}

// The handle covers size_ of the track and value_ shares out the rest: value 0.5 and size 0.2 span
// 0.4 to 0.6.
void Scrollbar::placeHandle() {
  ScreenObject* h = handle();
  if (!h) return;
  Transform& t = h->transform();
  const float start = value_ * (1 - size_);
  if (direction_ == Direction::LeftToRight) {
    t.anchorMin = {start, 0};
    t.anchorMax = {start + size_, 1};
  } else {
    // y grows downwards: value 1 puts the handle at the top.
    const float top = (1 - value_) * (1 - size_);
    t.anchorMin = {0, top};
    t.anchorMax = {1, top + size_};
  }
}

// Inverse of placeHandle. On a track of 200 starting at 0 with size 0.2, the handle is 40 long and
// travels 160; a pointer at 100 with no grab offset gives (100 - 20) / 160 = 0.5. The vertical
// result is flipped, as y grows downwards.
float Scrollbar::valueAt(Vec2 pointer) const {
  ScreenObject* h = handle();
  if (!h || !h->parent()) return value_;
  const int a = axis();
  const Rect track = h->parent()->worldRect();
  const float handleLength = lengthOf(track, a) * size_;
  const float travel = lengthOf(track, a) - handleLength;
  // A handle as long as the track has nowhere to go, so the value stays.
  if (travel <= 0) return value_;
  const float t = (along(pointer, a) - grabOffset_ - along(track, a) - handleLength / 2) / travel;
  return std::clamp(a == 0 ? t : 1 - t, 0.0f, 1.0f);
}

void Scrollbar::onPointerDown(const PointerEvent& event) {
  Selectable::onPointerDown(event);
  ScreenObject* h = handle();
  if (!h) return;
  const Rect r = h->worldRect();
  // Zero for a press on the track, so a drag that follows centres the handle on the finger.
  grabOffset_ = 0;
  if (r.contains(event.position)) {
    // Remembering the grab point keeps the handle from jumping to centre itself under the finger.
    grabOffset_ = along(event.position, axis()) - along(r.center(), axis());
    return;
  }
  // A press on the track beside the handle moves it one handle length that way.
  const bool before = along(event.position, axis()) < along(r, axis());
  const bool towardsZero = direction_ == Direction::LeftToRight ? before : !before;
  // At least a tenth, so a very short handle still gets somewhere; size 0.2 takes the value from
  // 0.5 to 0.3 or 0.7.
  const float page = std::max(size_, 0.1f);
  setValue(towardsZero ? value_ - page : value_ + page);
}

void Scrollbar::onBeginDrag(const PointerEvent& event) { onDrag(event); }

void Scrollbar::onDrag(const PointerEvent& event) {
  // Asked at each move, so a bar made non-interactable during a drag stops following.
  if (!acceptsDrag()) return;
  setValue(valueAt(event.position));
}

// Nothing to finish: each move has already set the value.
void Scrollbar::onEndDrag(const PointerEvent&) {}

template <>
struct EnumNames<Scrollbar::Direction> {
  static constexpr std::string_view names[] = {"LeftToRight", "BottomToTop"};
};

void Scrollbar::declare(Declaration<Scrollbar>& d) {
  declareSelectable(d);
  d.property("value", &Scrollbar::setValue).range(0, 1);
  d.property("size", &Scrollbar::setSize).range(0, 1);
  d.property("direction", &Scrollbar::setDirection);
  d.refSetter<ScreenObject>("handle", [](Scrollbar& b, ScreenObject* o) { b.setHandle(o); });
}

UNVEIL_REGISTER_COMPONENT(Scrollbar)

}  // namespace unveil
