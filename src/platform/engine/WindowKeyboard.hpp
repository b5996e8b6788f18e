#pragma once

#include <optional>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/ui/Key.hpp"

union SDL_Event;
struct SDL_Window;

namespace unveil {

class EventSystem;

// The window's keyboard and input method (IME), as the interface sees them: the window's key,
// text and composition events become the event system's, and what gets lost between an IME
// and SDL is mended here.
//
// - An IME may keep a key for itself, or hand it back by a route SDL does not follow (IBus's
//   forwarded keys, which Hangul engines use for Return and BackSpace). The window system's
//   own key presses, seen before the IME gets them, are matched with the keys SDL delivers;
//   a press SDL never delivered is delivered here: Return always (the field submits once the
//   IME has committed), the editing keys only when nothing was composing, since an IME that
//   composes uses them on its composition.
// - A key the IME lets through while it composes (a blank after a Hangul syllable) reaches SDL
//   before the IME's commit of that syllable; its text is held back until the commit.
// - A composition comes with the IME's cursor, or with the segment it is converting (the caret
//   then stands at the segment's end), and whole, however long it is.
// - When a field asks the IME to forget a composition it has ended itself, SDL's text input is
//   reset; what the IME still sends about it before the player's next key press is dropped, so
//   it cannot reappear. Losing the window's focus while composing drops it the same way.
class WindowKeyboard {
 public:
  explicit WindowKeyboard(EventSystem& events);

  // The SDL settings the rest relies on; once the events subsystem is up.
  static void prepare();

  // One event of the window; false when it is none of the keyboard's. Takes ownership of
  // the text of an SDL_TEXTEDITING_EXT event, as SDL asks.
  bool handle(const SDL_Event& event);
  // A key press as the window system reported it, before the IME saw it; nullopt for a key
  // the interface does not react to.
  void physicalKeyPress(std::optional<Key> key);
  // After the events the window had queued.
  void endOfEvents();
  // Starts, stops or resets SDL's text input as the selected control wants, and tells the IME
  // where the control is. `window` null: no window to place anything in.
  void update(SDL_Window* window);
  // The screen the text areas are in (portrait or wide), letterboxed into the window.
  void setDesignSize(Vec2 size) {
    if (size == designSize_) return;
    designSize_ = size;
    placedArea_.reset();
  }

  bool droppingImeEcho() const { return echoBatches_ > 0; }

 private:
  void deliverUnmatched();
  void deliverKey(Key key);
  void deliverHeldText();
  void editing(const char* text, int start, int length);
  void startDroppingEcho();
  void placeTextInput(SDL_Window* window, const Rect& area);

  EventSystem& events_;
  std::optional<Key> unmatched_;  // a press SDL has not delivered (yet)
  bool unmatchedWhileComposing_ = false;
  bool composing_ = false;          // the IME's last composition was not empty
  bool keyWhileComposing_ = false;  // the last event was a key SDL delivered while composing
  std::string heldText_;            // that key's text, waiting for the IME's commit
  int echoBatches_ = 0;             // event batches left in which the IME's output is dropped
  std::optional<Rect> placedArea_;
  std::optional<Vec2> placedWindow_;
  Vec2 designSize_{1080, 1920};
};

}  // namespace unveil
