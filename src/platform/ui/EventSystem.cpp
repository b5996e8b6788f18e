#include "platform/ui/EventSystem.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <type_traits>

#include "platform/core/ScreenObject.hpp"
#include "platform/core/World.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/DragHandler.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ScrollHandler.hpp"
#include "platform/ui/ScrollRect.hpp"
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
void EventSystem::padPress(PadButton button) { queue_.emplace_back(PadPress{button}); }
void EventSystem::focusNextFrame(Selectable* control) { focusLater_ = Ref<Selectable>(control); }

void EventSystem::process(World& world) {
  now_ = world.clock().realTime;
  pointer_.down = false;
  pointer_.up = false;
  keys_.clear();
  unusedKeys_.clear();
  pads_.clear();
  hitsFresh_ = false;
  if (Selectable* later = focusLater_.get(); later && later->isActiveAndEnabled()) {
    focusLater_.reset();
    select(later);
  }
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
            handleKey(world, ev.key);
          else if constexpr (std::is_same_v<T, PadPress>)
            handlePad(world, ev.button);
          else
            handleFocusLost();
        },
        e);
  }
  if (focusShown_) {
    hitsFresh_ = false;  // the input's callbacks may have opened or closed a window
    keepFocusOnScreen(world);
  }
  // A scroll view switched off (or destroyed) while dragged lets go of the drag.
  if (dragging_) {
    DragHandler* d = asDrag(pressed_.drag);
    if (!d || !d->acceptsDrag()) endDrag(pointer_.position);
  }
}

// Walked at first need and then kept: later events in the same call use that first walk, even if
// callbacks have changed the screen meanwhile.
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
  // Both handlers are sought in one climb and may sit on different objects: for a button inside a
  // scroll view, the button takes the press and the view the drag. acceptsPointer() is not asked
  // here, so an enabled control that refuses presses still keeps them from the handlers above it.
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
      // Has to pick by the same rule as targetAt(), since secondTapOnANewControl() compares the
      // two results.
      if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c)) return c;
    }
  }
  return nullptr;
}

// What was under the finger at the last tap is asked now: a control that has gone or was hidden
// since then reads as none, so it differs from whatever took its place.
bool EventSystem::secondTapOnANewControl(Vec2 at) const {
  // A tap at 10.0 s opens a panel and a press follows at 10.2 s, 30 units away: the old hits lead
  // to the opener, pressed_.press to the panel's button, so the press counts as a second tap on a
  // new control.
  if (!lastTap_.valid || now_ - lastTap_.time > kDoubleTapSeconds || distance(at, lastTap_.at) > kDoubleTapSlop)
    return false;
  return pressHandlerOf(topmost(lastTap_.hits, at)) != pressed_.press.get();
}

// The movement counts from lastPointer_, which handleMove() and handleUp() therefore update only
// after their callbacks have run.
PointerEvent EventSystem::eventAt(Vec2 at) const { return {at, pointer_.pressPosition, at - lastPointer_}; }

template <class Fn>
void EventSystem::guarded(const char* what, Fn&& fn) {
  // Catching here also lets the caller finish its own bookkeeping, such as clearing pressed_ after
  // a release.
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
  focusShown_ = false;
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
  // acceptsDrag() is not asked, so a handler that was switched off still hears the end.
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
  // targetAt() above filled the cache before the click ran, so this list does not contain a panel
  // the click has just opened. That is what the next press is compared with.
  if (!burst) lastTap_.hits = hits(world);
  // The end of a drag is no tap, so a press right after it is not swallowed. Time and place move
  // on even for a swallowed tap: quick taps at 0, 0.2 and 0.4 s can form one burst.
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
      // A handler that refuses passes the wheel on to the ones above it; the first to accept ends
      // the search.
      if (!handler || !c->isActiveAndEnabled() || !handler->acceptsScroll()) continue;
      guarded("scroll", [&] { handler->onScroll(e.steps); });
      return;
    }
  }
}

Selectable* EventSystem::liveSelection() const {
  Selectable* s = selected_.get();
  // A control switched off stays in selected_ but gets no text or keys until it is active again.
  return s && s->isActiveAndEnabled() ? s : nullptr;
}

void EventSystem::select(Selectable* control) {
  Selectable* old = selected_.get();
  if (old == control) return;
  // The selection changes first, so a control that reacts by selecting again sees it settled.
  selected_ = Ref<Selectable>(control);
  if (control) lastFocused_ = selected_;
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

void EventSystem::handleKey(World& world, Key key) {
  keys_.push_back(key);
  bool used = false;
  // A control the pointer selected hears the keys only when it takes text (or closes on
  // Escape): Return must not press again, unseen, the button the player just tapped.
  Selectable* s = liveSelection();
  const bool hears = s && s->acceptsPointer() && (focusShown_ || s->wantsTextInput() || key == Key::Escape);
  if (hears) guarded("key", [&] { used = s->onKey(key); });
  if (!used) {
    switch (key) {
      case Key::Tab: used = moveFocus(world, FocusOrder::Move::Next); break;
      case Key::BackTab: used = moveFocus(world, FocusOrder::Move::Previous); break;
      case Key::Up: used = moveFocus(world, FocusOrder::Move::Up); break;
      case Key::Down: used = moveFocus(world, FocusOrder::Move::Down); break;
      case Key::Left: used = moveFocus(world, FocusOrder::Move::Left); break;
      case Key::Right: used = moveFocus(world, FocusOrder::Move::Right); break;
      case Key::Escape: used = pressCancel(world); break;
      default: break;
    }
  }
  if (!used) unusedKeys_.push_back(key);
}

void EventSystem::handlePad(World& world, PadButton button) {
  pads_.push_back(button);
  switch (button) {
    // The pad never edits text: its d-pad leaves a field as Tab does.
    case PadButton::Up: moveFocus(world, FocusOrder::Move::Up); break;
    case PadButton::Down: moveFocus(world, FocusOrder::Move::Down); break;
    case PadButton::Left: moveFocus(world, FocusOrder::Move::Left); break;
    case PadButton::Right: moveFocus(world, FocusOrder::Move::Right); break;
    case PadButton::A:
      // The first press shows where the focus is; it presses once the player can see it.
      if (!liveSelection())
        moveFocus(world, FocusOrder::Move::Next);
      else if (!focusShown_)
        focusShown_ = true;
      else
        handleKey(world, Key::Return);
      break;
    case PadButton::B: {
      // A text field's Escape only ends its edit; the pad, which types nothing, goes back at once.
      Selectable* s = liveSelection();
      if (s && s->wantsTextInput()) {
        keys_.push_back(Key::Escape);
        if (!pressCancel(world)) unusedKeys_.push_back(Key::Escape);
      } else {
        handleKey(world, Key::Escape);
      }
      break;
    }
    case PadButton::Start:
      keys_.push_back(Key::Return);
      unusedKeys_.push_back(Key::Return);
      break;
    case PadButton::LeftShoulder: switchTab(world, -1); break;
    case PadButton::RightShoulder: switchTab(world, 1); break;
    case PadButton::X:
    case PadButton::Y: break;
  }
}

// Some part of the control takes a press there now: its centre, or a point between the centre
// and a corner (a window's close control half under its frame still counts).
bool EventSystem::reachable(World& world, const PointerHandler& handler, const Rect& rect) {
  const Vec2 c = rect.center();
  const Vec2 points[] = {c,
                         {rect.x + rect.w * 0.25f, rect.y + rect.h * 0.25f},
                         {rect.x + rect.w * 0.75f, rect.y + rect.h * 0.25f},
                         {rect.x + rect.w * 0.25f, rect.y + rect.h * 0.75f},
                         {rect.x + rect.w * 0.75f, rect.y + rect.h * 0.75f}};
  for (Vec2 p : points) {
    Component* taker = pressHandlerOf(topmost(hits(world), p));
    if (taker && dynamic_cast<PointerHandler*>(taker) == &handler) return true;
  }
  return false;
}

std::vector<Selectable*> EventSystem::focusables(World& world) {
  std::vector<Selectable*> found;
  std::vector<const Component*> seen;
  // A copy: hits(world) is the same list, but reachable() may refresh it.
  const std::vector<ScreenWalker::Hit> list = hits(world);
  for (const ScreenWalker::Hit& hit : list) {
    Graphic* g = hit.graphic.get();
    if (!g || !hit.raycast) continue;
    auto* control = dynamic_cast<Selectable*>(pressHandlerOf(&g->object()));
    if (!control || std::find(seen.begin(), seen.end(), control) != seen.end()) continue;
    seen.push_back(control);
    if (!control->navigable() || !control->acceptsPointer()) continue;
    if (!reachable(world, *control, control->object().worldRect())) continue;
    found.push_back(control);
  }
  return found;
}

bool EventSystem::moveFocus(World& world, FocusOrder::Move move) {
  const std::vector<Selectable*> controls = focusables(world);
  std::vector<FocusOrder::Place> places;
  places.reserve(controls.size());
  auto indexOf = [&](const Selectable* s) -> std::optional<size_t> {
    const auto it = std::find(controls.begin(), controls.end(), s);
    if (!s || it == controls.end()) return std::nullopt;
    return static_cast<size_t>(it - controls.begin());
  };
  for (Selectable* c : controls) {
    places.push_back({c->object().worldRect(), indexOf(c->navUp.get()), indexOf(c->navDown.get()),
                      indexOf(c->navLeft.get()), indexOf(c->navRight.get())});
  }
  // From the control the player or the game focused, even when it cannot take the focus now
  // (under a window): the arrows go on from where it stands.
  Selectable* current = liveSelection();
  std::optional<Rect> fromRect;
  if (current) fromRect = current->object().worldRect();
  const std::optional<size_t> to = FocusOrder::next(places, indexOf(current), move, fromRect);
  focusShown_ = true;
  standIn_.reset();
  if (to) focus(controls[*to]);
  return !controls.empty();
}

void EventSystem::focus(Selectable* control) {
  select(control);
  if (!control) return;
  // Inside a list that scrolls, the focused control comes into view.
  for (ScreenObject* o = control->object().parent(); o; o = o->parent()) {
    if (auto* scroll = o->get<ScrollRect>(); scroll && scroll->isActiveAndEnabled()) {
      scroll->bringIntoView(control->object().worldRect());
      break;
    }
  }
}

bool EventSystem::pressCancel(World& world) {
  const std::vector<ScreenWalker::Hit> list = hits(world);
  for (size_t i = list.size(); i-- > 0;) {  // the topmost first
    Graphic* g = list[i].graphic.get();
    if (!g || !list[i].raycast) continue;
    Component* c = pressHandlerOf(&g->object());
    auto* handler = dynamic_cast<PointerHandler*>(c);
    if (!handler || !handler->cancels() || !handler->acceptsPointer()) continue;
    if (!reachable(world, *handler, c->object().worldRect())) continue;
    const Vec2 at = c->object().worldRect().center();
    guarded("click", [&] { handler->onPointerClick({at, at, {}}); });
    return true;
  }
  return false;
}

bool EventSystem::switchTab(World& world, int step) {
  std::vector<Selectable*> tabs = focusables(world);
  std::erase_if(tabs, [](const Selectable* s) { return !s->isTab(); });
  if (tabs.empty()) return false;
  std::vector<FocusOrder::Place> places;
  for (const Selectable* t : tabs) places.push_back({t->object().worldRect(), {}, {}, {}, {}});
  const std::vector<size_t> order = FocusOrder::readingOrder(places);
  const size_t n = order.size();
  size_t to = step > 0 ? 0 : n - 1;
  for (size_t k = 0; k < n; ++k) {
    if (tabs[order[k]] == liveSelection()) to = step > 0 ? (k + 1) % n : (k + n - 1) % n;
  }
  Selectable* tab = tabs[order[to]];
  focusShown_ = true;
  focus(tab);
  guarded("key", [&] { tab->onKey(Key::Return); });
  return true;
}

void EventSystem::keepFocusOnScreen(World& world) {
  Selectable* current = liveSelection();
  auto canTake = [&](Selectable* s) {
    return s && s->isActiveAndEnabled() && s->navigable() && s->acceptsPointer() &&
           reachable(world, *s, s->object().worldRect());
  };
  const bool onScreen =
      current && current->acceptsPointer() && reachable(world, *current, current->object().worldRect());
  // Where the focus only stands in for one under a window, it goes back as soon as it can.
  if (onScreen && current != standIn_.get()) return;
  // A window closed: the focus goes back to the control that had it when the window came (a
  // window over a window: the newest that can take it; those above it went with their windows).
  std::erase_if(returnTo_, [](const Ref<Selectable>& r) { return !r; });
  for (size_t i = returnTo_.size(); i-- > 0;) {
    Selectable* back = returnTo_[i].get();
    if (!canTake(back)) continue;
    returnTo_.resize(i);
    standIn_.reset();
    focus(back);
    return;
  }
  if (onScreen) return;
  const std::vector<Selectable*> controls = focusables(world);
  if (controls.empty()) return;
  // A window came over the focused control, or its screen made way for the window: it has the
  // focus again once the window goes.
  constexpr size_t kWindowsDeep = 8;
  // (A control hidden with its screen was deselected then: the last focused stands for it.)
  if (Selectable* was = current ? current : lastFocused_.get(); was && was->navigable() && was != standIn_.get()) {
    if (returnTo_.size() == kWindowsDeep) returnTo_.erase(returnTo_.begin());
    returnTo_.emplace_back(was);
  }
  std::vector<FocusOrder::Place> places;
  for (const Selectable* c : controls) places.push_back({c->object().worldRect(), {}, {}, {}, {}});
  Selectable* first = controls[FocusOrder::readingOrder(places).front()];
  focus(first);
  if (!returnTo_.empty()) standIn_ = Ref<Selectable>(first);
}

void EventSystem::drawFocus(World& world, DrawList& list) {
  if (!focusShown_) return;
  Selectable* s = liveSelection();
  if (!s || !s->object().activeInHierarchy()) return;
  (void)world;
  const Rect r = s->object().worldRect();
  // Three bands around the control: dark, light, dark, so one of them stands out on any
  // background. Drawn the same every frame: an idle screen stays idle.
  constexpr float kBand = kRingWidth / 3;
  const Color dark{0.05f, 0.05f, 0.08f, 1};
  const Color light{1, 1, 1, 1};
  const Color bands[] = {dark, light, dark};
  for (int i = 0; i < 3; ++i) {
    const float out = kRingGap + kRingWidth - kBand * static_cast<float>(i);
    const float in = out - kBand;
    const Rect o{r.x - out, r.y - out, r.w + 2 * out, r.h + 2 * out};
    const float t = out - in;
    list.fillRect({o.x, o.y, o.w, t}, bands[i]);
    list.fillRect({o.x, o.y + o.h - t, o.w, t}, bands[i]);
    list.fillRect({o.x, o.y + t, t, o.h - 2 * t}, bands[i]);
    list.fillRect({o.x + o.w - t, o.y + t, t, o.h - 2 * t}, bands[i]);
  }
}

}  // namespace unveil
