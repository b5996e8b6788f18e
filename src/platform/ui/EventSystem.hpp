#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/ui/FocusOrder.hpp"
#include "platform/ui/Key.hpp"
#include "platform/ui/PointerHandler.hpp"
#include "platform/ui/PointerState.hpp"
#include "platform/ui/ScreenWalker.hpp"

namespace unveil {

class Component;
class DragHandler;
class Log;
class ScreenObject;
class Selectable;
class World;

// Pointer, key and text input for the interface. The window (or the automation driver)
// queues input at any time; the frame loop delivers it once a frame through process(),
// before the per-frame step, against what the screen showed in the last frame.
//
// A press goes to the topmost shown graphic that takes touches; its handler is the nearest
// active and enabled PointerHandler on that graphic's object or above it. Releasing over the
// same handler clicks it, if it still accepts the pointer. Moving beyond the drag threshold
// hands the press to the nearest DragHandler above the graphic instead, and it no longer clicks.
//
// A double tap on a control that opens a panel must not press what the panel put under the
// finger: a press that follows a tap within kDoubleTapSeconds (real time) and kDoubleTapSlop
// of it reaches no control unless the same control was under the finger at that tap. So quick
// taps on one control all count, and a tap on the new panel that is no double tap (later, or
// elsewhere) works at once.
//
// Keys and a gamepad reach every control the pointer could press now (shown, interactable,
// navigable, and not under a window or backdrop at all of its points), so a window on top keeps
// the focus to itself as it keeps the pointer. A key goes to the focused control first; one it
// does not use moves the focus (Tab / Shift+Tab in reading order, the arrows by the layout, see
// FocusOrder), and Escape presses the topmost control that cancels. The gamepad's d-pad moves
// the focus, A presses, B is Escape, the shoulder buttons step through the tabs shown and Start
// is a Return for whoever takes unused keys (a window's default answer). Once the player moves
// the focus this way, a ring shows it, until the pointer presses again; while it shows, focus
// that lost its control goes to the first control (a window opened, a new scene), or back to
// the control that had it before the window that closed.
class EventSystem {
 public:
  static constexpr double kDoubleTapSeconds = 0.3;
  static constexpr float kDoubleTapSlop = 80;  // design units: about 5 mm on a phone

  explicit EventSystem(Log& log);

  // Design coordinates.
  void pointerDown(Vec2 position);
  void pointerMove(Vec2 position);
  void pointerUp(Vec2 position);
  // A wheel turned by `steps` notches with the pointer at `position` (see ScrollHandler).
  void scroll(Vec2 position, Vec2 steps);
  // Committed text (one or more characters) for the selected control.
  void textInput(std::string_view utf8);
  // The IME's composition in progress (empty: none); `cursor` in code points within it.
  void textEditing(std::string_view composition, int cursor);
  void keyPress(Key key);
  void padPress(PadButton button);
  // The window lost the keyboard (another window took it): a composition in progress is kept
  // as shown, as the IME drops or commits it on its own.
  void windowFocusLost();

  // Delivers the queued input. Hit tests use the renderer's hit list.
  void process(World& world);

  const PointerState& pointer() const { return pointer_; }
  // The keys pressed this frame, selected control or not (the back key on a phone).
  const std::vector<Key>& keysThisFrame() const { return keys_; }
  // Those no control used and that moved no focus: a window's default answer takes them.
  const std::vector<Key>& unusedKeysThisFrame() const { return unusedKeys_; }
  const std::vector<PadButton>& padThisFrame() const { return pads_; }

  // The controls that take the focus now, in hit order (see the class comment).
  std::vector<Selectable*> focusables(World& world);
  // Whether the focus ring shows: the focus was last moved by key or pad.
  bool focusShown() const { return focusShown_; }
  // Focuses `control` at the start of the next frame's input, once it is built and live.
  void focusNextFrame(Selectable* control);
  // The ring around the focused control, on top of the frame, when it shows.
  void drawFocus(World& world, DrawList& list);
  static constexpr float kRingGap = 8;     // design units between the control and the ring
  static constexpr float kRingWidth = 18;  // dark, light, dark: seen on every background

  // The object whose graphic would take a press at `position` now; nullptr: none.
  ScreenObject* hitTest(World& world, Vec2 position) const;

  Selectable* selected() const { return selected_.get(); }
  // Deselects the current control (it is told) and selects `control` (nullptr: none).
  void select(Selectable* control);
  // The selected control takes text: the window shows the keyboard / starts the IME.
  bool wantsTextInput() const;
  // Where the selected text field is, for placing the IME's candidate window.
  std::optional<Rect> textInputRect() const;
  // A field ended a composition itself (committed what it showed, or replaced it): the IME
  // must forget its own copy, or it would bring it back with the next keystroke. The window
  // takes the request once.
  void requestInputMethodReset() { imeResetRequested_ = true; }
  bool takeInputMethodReset() { return std::exchange(imeResetRequested_, false); }

  bool isDragging() const { return dragging_; }
  float dragThreshold() const { return dragThreshold_; }
  void setDragThreshold(float designUnits) { dragThreshold_ = designUnits; }

 private:
  struct PointerDown {
    Vec2 at;
  };
  struct PointerMove {
    Vec2 at;
  };
  struct PointerUp {
    Vec2 at;
  };
  struct Scroll {
    Vec2 at;
    Vec2 steps;
  };
  struct TextInput {
    std::string text;
  };
  struct TextEditing {
    std::string text;
    int cursor;
  };
  struct KeyPress {
    Key key;
  };
  struct FocusLost {};
  struct PadPress {
    PadButton button;
  };
  using Event =
      std::variant<PointerDown, PointerMove, PointerUp, Scroll, TextInput, TextEditing, KeyPress, FocusLost, PadPress>;

  struct Target {
    Ref<ScreenObject> object;
    Ref<Component> press;  // a PointerHandler
    Ref<Component> drag;   // a DragHandler
  };

  const std::vector<ScreenWalker::Hit>& hits(World& world);
  Target targetAt(World& world, Vec2 position);
  static ScreenObject* topmost(const std::vector<ScreenWalker::Hit>& hits, Vec2 position);
  static Component* pressHandlerOf(ScreenObject* hit);
  bool secondTapOnANewControl(Vec2 at) const;
  void handleDown(World& world, Vec2 at);
  void handleMove(Vec2 at);
  void handleUp(World& world, Vec2 at);
  void handleScroll(World& world, const Scroll& e);
  void endDrag(Vec2 at);
  void handleText(const TextInput& e);
  void handleEditing(const TextEditing& e);
  void handleKey(World& world, Key key);
  void handlePad(World& world, PadButton button);
  bool moveFocus(World& world, FocusOrder::Move move);
  void focus(Selectable* control);
  bool pressCancel(World& world);
  bool switchTab(World& world, int step);
  void keepFocusOnScreen(World& world);
  bool reachable(World& world, const PointerHandler& handler, const Rect& rect);
  void handleFocusLost();
  Selectable* liveSelection() const;
  PointerEvent eventAt(Vec2 at) const;
  // Runs a control's callback; a listener's exception is logged, never thrown to the frame loop.
  template <class Fn>
  void guarded(const char* what, Fn&& fn);

  Log& log_;
  std::vector<Event> queue_;
  PointerState pointer_;
  std::vector<Key> keys_;
  std::vector<Key> unusedKeys_;
  std::vector<PadButton> pads_;
  bool focusShown_ = false;
  Ref<Selectable> focusLater_;
  std::vector<Ref<Selectable>> returnTo_;  // had the focus when a window came over them, oldest first
  Ref<Selectable> lastFocused_;            // the newest control selected
  Ref<Selectable> standIn_;                // focused only while those are under a window
  std::vector<ScreenWalker::Hit> hits_;
  bool hitsFresh_ = false;
  Target pressed_;
  bool clickEligible_ = false;
  bool pressSent_ = false;  // the handler was told of the press and must hear its end
  bool dragging_ = false;
  Vec2 lastPointer_;
  Ref<Selectable> selected_;
  float dragThreshold_ = 20;  // design units: about 1 mm on a phone
  // The last tap: when and where it ended, and what the screen showed under it then. A burst
  // of taps keeps the screen of its first tap, so a third quick tap is judged like the second.
  struct LastTap {
    bool valid = false;
    double time = 0;
    Vec2 at;
    std::vector<ScreenWalker::Hit> hits;
  };
  LastTap lastTap_;
  double now_ = 0;  // real seconds, as of this frame's process()
  bool pressSwallowed_ = false;
  bool imeResetRequested_ = false;
};

}  // namespace unveil
