#include "platform/ui/EventSystem.hpp"

#include <cmath>
#include <exception>
#include <type_traits>

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/DragHandler.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ScrollHandler.hpp"
#include "platform/ui/Selectable.hpp"

namespace unveil {

namespace {

PointerHandler* asPointer(const Ref<Component>& c) { return dynamic_cast<PointerHandler*>(c.get()); }
DragHandler* asDrag(const Ref<Component>& c) { return dynamic_cast<DragHandler*>(c.get()); }

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

EventSystem::EventSystem(Log& log) : log_(log) {}

void EventSystem::pointerDown(Vec2 position) { queue_.emplace_back(PointerDown{position}); }
void EventSystem::pointerMove(Vec2 position) { queue_.emplace_back(PointerMove{position}); }
void EventSystem::pointerUp(Vec2 position) { queue_.emplace_back(PointerUp{position}); }
void EventSystem::scroll(Vec2 position, Vec2 steps) { queue_.emplace_back(Scroll{position, steps}); }
void EventSystem::textInput(std::string_view utf8) { queue_.emplace_back(TextInput{std::string(utf8)}); }
void EventSystem::textEditing(std::string_view composition, int cursor) {
  queue_.emplace_back(TextEditing{std::string(composition), cursor});
}
void EventSystem::keyPress(Key key) { queue_.emplace_back(KeyPress{key}); }
void EventSystem::windowFocusLost() { queue_.emplace_back(FocusLost{}); }

void EventSystem::process(World& world) {
  now_ = world.clock().realTime;
  pointer_.down = false;
  pointer_.up = false;
  keys_.clear();
  hitsFresh_ = false;
  // Callbacks may queue more input; it waits for the next frame.
  std::vector<Event> events;
  events.swap(queue_);
  for (const Event& e : events) {
    std::visit(
        [&](const auto& ev) {
          using T = std::decay_t<decltype(ev)>;
          if constexpr (std::is_same_v<T, PointerDown>)
            handleDown(world, ev.at);
          else if constexpr (std::is_same_v<T, PointerMove>)
            handleMove(ev.at);
          else if constexpr (std::is_same_v<T, PointerUp>)
            handleUp(world, ev.at);
          else if constexpr (std::is_same_v<T, Scroll>)
            handleScroll(world, ev);
          else if constexpr (std::is_same_v<T, TextInput>)
            handleText(ev);
          else if constexpr (std::is_same_v<T, TextEditing>)
            handleEditing(ev);
          else if constexpr (std::is_same_v<T, KeyPress>)
            handleKey(ev.key);
          else
            handleFocusLost();
        },
        e);
  }
  // A scroll view switched off (or destroyed) while dragged lets go of the drag.
  if (dragging_) {
    DragHandler* d = asDrag(pressed_.drag);
    if (!d || !d->acceptsDrag()) endDrag(pointer_.position);
  }
}

const std::vector<ScreenWalker::Hit>& EventSystem::hits(World& world) {
  if (!hitsFresh_) {
    hits_ = ScreenWalker::hitList(world);
    hitsFresh_ = true;
  }
  return hits_;
}

ScreenObject* EventSystem::topmost(const std::vector<ScreenWalker::Hit>& hits, Vec2 position) {
  for (size_t i = hits.size(); i-- > 0;) {  // the topmost is drawn last
    const ScreenWalker::Hit& hit = hits[i];
    if (!hit.raycast || !hit.rect.contains(position)) continue;
    if (hit.clip && !hit.clip->contains(position)) continue;
    if (Graphic* g = hit.graphic.get()) return &g->object();
  }
  return nullptr;
}

ScreenObject* EventSystem::hitTest(World& world, Vec2 position) const {
  return topmost(ScreenWalker::hitList(world), position);
}

EventSystem::Target EventSystem::targetAt(World& world, Vec2 position) {
  Target t;
  ScreenObject* hit = topmost(hits(world), position);
  t.object = Ref<ScreenObject>(hit);
  for (ScreenObject* o = hit; o && !(t.press && t.drag); o = o->parent()) {
    for (Component* c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (!t.press && dynamic_cast<PointerHandler*>(c)) t.press = Ref<Component>(c);
      if (!t.drag && dynamic_cast<DragHandler*>(c)) t.drag = Ref<Component>(c);
    }
  }
  return t;
}

Component* EventSystem::pressHandlerOf(ScreenObject* hit) {
  for (ScreenObject* o = hit; o; o = o->parent()) {
    for (Component* c : o->components()) {
      if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c)) return c;
    }
  }
  return nullptr;
}

// What was under the finger at the last tap is asked now: a control that has gone or was hidden
// since then reads as none, so it differs from whatever took its place.
bool EventSystem::secondTapOnANewControl(Vec2 at) const {
  if (!lastTap_.valid || now_ - lastTap_.time > kDoubleTapSeconds || distance(at, lastTap_.at) > kDoubleTapSlop)
    return false;
  return pressHandlerOf(topmost(lastTap_.hits, at)) != pressed_.press.get();
}

PointerEvent EventSystem::eventAt(Vec2 at) const { return {at, pointer_.pressPosition, at - lastPointer_}; }

template <class Fn>
void EventSystem::guarded(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    log_.error(std::string("input: ") + what + " handler failed: " + e.what());
  } catch (...) {
    log_.error(std::string("input: ") + what + " handler failed");
  }
}

void EventSystem::handleDown(World& world, Vec2 at) {
  // A release the window never reported ends the old press where the pointer was last seen.
  if (pointer_.held) handleUp(world, pointer_.position);
  pointer_.down = true;
  pointer_.held = true;
  pointer_.position = at;
  pointer_.pressPosition = at;
  lastPointer_ = at;
  dragging_ = false;
  pressed_ = targetAt(world, at);
  // The second tap of a double tap may still scroll, but it presses nothing and keeps the
  // selection where it was.
  pressSwallowed_ = pressed_.press && secondTapOnANewControl(at);
  if (pressSwallowed_) pressed_.press = {};

  if (DragHandler* d = asDrag(pressed_.drag); d && d->acceptsDrag())
    guarded("drag", [&] { d->onInitializeDrag(eventAt(at)); });
  if (pressSwallowed_) {
    clickEligible_ = false;
    pressSent_ = false;
    return;
  }

  PointerHandler* handler = asPointer(pressed_.press);
  auto* control = dynamic_cast<Selectable*>(pressed_.press.get());
  // Pressing anything but the selected control takes the selection away from it.
  if (control != liveSelection()) select(nullptr);
  clickEligible_ = handler && handler->acceptsPointer();
  pressSent_ = clickEligible_;
  if (!clickEligible_) return;
  guarded("press", [&] { handler->onPointerDown(eventAt(at)); });
  if (control && pressed_.press && control->acceptsPointer()) select(control);
}

void EventSystem::handleMove(Vec2 at) {
  pointer_.position = at;
  if (pointer_.held && !dragging_ && distance(at, pointer_.pressPosition) >= dragThreshold_) {
    DragHandler* d = asDrag(pressed_.drag);
    if (d && d->acceptsDrag()) {
      dragging_ = true;
      clickEligible_ = false;
      guarded("drag", [&] { d->onBeginDrag(eventAt(at)); });
    }
  }
  if (dragging_) {
    DragHandler* d = asDrag(pressed_.drag);
    if (d && d->acceptsDrag())
      guarded("drag", [&] { d->onDrag(eventAt(at)); });
    else
      endDrag(at);
  }
  lastPointer_ = at;
}

void EventSystem::endDrag(Vec2 at) {
  dragging_ = false;
  if (DragHandler* d = asDrag(pressed_.drag)) guarded("drag", [&] { d->onEndDrag(eventAt(at)); });
}

void EventSystem::handleUp(World& world, Vec2 at) {
  if (!pointer_.held) return;
  pointer_.position = at;
  pointer_.up = true;
  pointer_.held = false;
  const bool wasDrag = dragging_;
  if (dragging_) endDrag(at);
  const Target over = targetAt(world, at);
  PointerHandler* handler = asPointer(pressed_.press);
  const PointerEvent event = eventAt(at);
  if (handler && pressSent_) guarded("release", [&] { handler->onPointerUp(event); });
  // The release callback may have switched the control off; it is asked again.
  handler = asPointer(pressed_.press);
  if (clickEligible_ && handler && over.press == pressed_.press && handler->acceptsPointer())
    guarded("click", [&] { handler->onPointerClick(event); });
  // A swallowed tap extends its burst; a tap of its own starts one on what the screen shows now.
  const bool burst = pressSwallowed_ && lastTap_.valid;
  if (!burst) lastTap_.hits = hits(world);
  lastTap_.valid = !wasDrag;
  lastTap_.time = now_;
  lastTap_.at = at;
  pressed_ = {};
  clickEligible_ = false;
  pressSent_ = false;
  pressSwallowed_ = false;
  lastPointer_ = at;
}

void EventSystem::handleScroll(World& world, const Scroll& e) {
  for (ScreenObject* o = topmost(hits(world), e.at); o; o = o->parent()) {
    for (Component* c : o->components()) {
      auto* handler = dynamic_cast<ScrollHandler*>(c);
      if (!handler || !c->isActiveAndEnabled() || !handler->acceptsScroll()) continue;
      guarded("scroll", [&] { handler->onScroll(e.steps); });
      return;
    }
  }
}

Selectable* EventSystem::liveSelection() const {
  Selectable* s = selected_.get();
  return s && s->isActiveAndEnabled() ? s : nullptr;
}

void EventSystem::select(Selectable* control) {
  Selectable* old = selected_.get();
  if (old == control) return;
  // The selection changes first, so a control that reacts by selecting again sees it settled.
  selected_ = Ref<Selectable>(control);
  if (old) guarded("deselect", [&] { old->onDeselect(); });
  if (control && selected_ == control) guarded("select", [&] { control->onSelect(); });
}

bool EventSystem::wantsTextInput() const {
  Selectable* s = liveSelection();
  return s && s->wantsTextInput();
}

std::optional<Rect> EventSystem::textInputRect() const {
  if (!wantsTextInput()) return std::nullopt;
  return liveSelection()->textInputArea();
}

void EventSystem::handleText(const TextInput& e) {
  Selectable* s = liveSelection();
  if (s && s->wantsTextInput()) guarded("text", [&] { s->onTextInput(e.text); });
}

void EventSystem::handleEditing(const TextEditing& e) {
  Selectable* s = liveSelection();
  if (s && s->wantsTextInput()) guarded("text", [&] { s->onTextEditing(e.text, e.cursor); });
}

void EventSystem::handleFocusLost() {
  if (Selectable* s = liveSelection()) guarded("focus", [&] { s->onWindowFocusLost(); });
}

void EventSystem::handleKey(Key key) {
  keys_.push_back(key);
  Selectable* s = liveSelection();
  if (s && s->acceptsPointer()) guarded("key", [&] { s->onKey(key); });
}

}  // namespace unveil
