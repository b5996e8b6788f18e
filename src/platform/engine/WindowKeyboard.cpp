#include "platform/engine/WindowKeyboard.hpp"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/core/World.hpp"
#include "platform/ui/EventSystem.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/engine/WebPage.hpp"
#endif

// Last: Xlib's macros (KeyPress, FocusOut, …) would clash with names in the headers above.
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/keysym.h>
#endif

namespace unveil {

namespace {

// About half a second at 60 frames a second: an IME answers a reset well within it.
constexpr int kEchoBatches = 30;

std::optional<Key> keyOf(SDL_Keycode code, Uint16 mod) {
  switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::BackSpace;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_TAB: return (mod & KMOD_SHIFT) != 0 ? Key::BackTab : Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_SPACE: return Key::Space;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return std::nullopt;
  }
}

#if defined(SDL_VIDEO_DRIVER_X11)
std::optional<Key> keyOfX11(KeySym sym, unsigned state) {
  switch (sym) {
    case XK_Return:
    case XK_KP_Enter: return Key::Return;
    case XK_BackSpace: return Key::BackSpace;
    case XK_Escape: return Key::Escape;
    case XK_Tab: return (state & ShiftMask) != 0 ? Key::BackTab : Key::Tab;
    case XK_ISO_Left_Tab: return Key::BackTab;
    case XK_Up:
    case XK_KP_Up: return Key::Up;
    case XK_Down:
    case XK_KP_Down: return Key::Down;
    case XK_space: return Key::Space;
    case XK_Left:
    case XK_KP_Left: return Key::Left;
    case XK_Right:
    case XK_KP_Right: return Key::Right;
    case XK_Delete:
    case XK_KP_Delete: return Key::Delete;
    case XK_Home:
    case XK_KP_Home: return Key::Home;
    case XK_End:
    case XK_KP_End: return Key::End;
    default: return std::nullopt;
  }
}
#endif

// Keys an IME may keep without meaning anything by it for the field (switching its own mode,
// closing its candidate list): never recovered.
// An IME converts with Space and moves in its candidate list with the arrows.
bool imeMayKeep(Key key) {
  return key == Key::Escape || key == Key::Tab || key == Key::BackTab || key == Key::Space || key == Key::Up ||
         key == Key::Down;
}

}  // namespace

WindowKeyboard::WindowKeyboard(EventSystem& events) : events_(events) {}

void WindowKeyboard::prepare() {
  // The composition in one event however long, with the IME's cursor or converted segment
  // (without it SDL cuts it into pieces and gives neither).
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  // The window system's key presses before the IME gets them, to see what the IME kept.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool WindowKeyboard::handle(const SDL_Event& e) {
  // SDL sends a key's own text right after the key; only that text is held back below.
  const bool afterKeyWhileComposing = std::exchange(keyWhileComposing_, false);
  switch (e.type) {
    case SDL_KEYDOWN: {
      const std::optional<Key> key = keyOf(e.key.keysym.sym, e.key.keysym.mod);
      if (unmatched_ && key == unmatched_) unmatched_.reset();  // SDL delivered it itself
      deliverUnmatched();
      echoBatches_ = 0;
      if (key) deliverKey(*key);
      keyWhileComposing_ = composing_;
      return true;
    }
    case SDL_TEXTINPUT:
      // A key the IME let through while composing (a blank after a syllable) types after
      // the commit the IME makes for it, which SDL sends later.
      if (afterKeyWhileComposing) {
        heldText_ += e.text.text;
        return true;
      }
      // What the IME sends answers the key before it: a key it kept comes first.
      deliverUnmatched();
      if (echoBatches_ == 0) events_.textInput(e.text.text);
      composing_ = false;
      deliverHeldText();
      return true;
    case SDL_TEXTEDITING: editing(e.edit.text, e.edit.start, e.edit.length); return true;
    case SDL_TEXTEDITING_EXT:
      editing(e.editExt.text ? e.editExt.text : "", e.editExt.start, e.editExt.length);
      SDL_free(e.editExt.text);
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      deliverUnmatched();
      // The IME may commit on losing the focus what the field keeps now anyway.
      if (composing_) startDroppingEcho();
      events_.windowFocusLost();
      return true;
    case SDL_SYSWMEVENT: {
#if defined(SDL_VIDEO_DRIVER_X11)
      const SDL_SysWMmsg* msg = e.syswm.msg;
      if (msg && msg->subsystem == SDL_SYSWM_X11 && msg->msg.x11.event.type == KeyPress) {
        XKeyEvent press = msg->msg.x11.event.xkey;
        physicalKeyPress(keyOfX11(XLookupKeysym(&press, 0), press.state));
      }
#endif
      return true;
    }
    default: return false;
  }
}

void WindowKeyboard::physicalKeyPress(std::optional<Key> key) {
  // A new press ends what SDL did with the one before.
  deliverUnmatched();
  echoBatches_ = 0;
  unmatched_ = key;
  unmatchedWhileComposing_ = composing_;
}

void WindowKeyboard::endOfEvents() {
  deliverUnmatched();
  deliverHeldText();
  keyWhileComposing_ = false;
  if (echoBatches_ > 0) --echoBatches_;
}

void WindowKeyboard::deliverUnmatched() {
  if (!unmatched_) return;
  const Key key = *unmatched_;
  unmatched_.reset();
  if (key == Key::Return || (!unmatchedWhileComposing_ && !imeMayKeep(key))) deliverKey(key);
}

void WindowKeyboard::deliverKey(Key key) { events_.keyPress(key); }

void WindowKeyboard::deliverHeldText() {
  if (heldText_.empty()) return;
  events_.textInput(heldText_);
  heldText_.clear();
}

void WindowKeyboard::editing(const char* text, int start, int length) {
  deliverUnmatched();
  const bool empty = text[0] == '\0';
  // Without a cursor SDL gives the converted segment; the caret stands at its end.
  const int cursor = length < 0 ? start : start + length;
  if (echoBatches_ > 0 && !empty) return;
  composing_ = !empty;
  events_.textEditing(text, std::max(0, cursor));
}

void WindowKeyboard::startDroppingEcho() {
  echoBatches_ = kEchoBatches;
  composing_ = false;
}

void WindowKeyboard::update(SDL_Window* window) {
  const bool wantText = events_.wantsTextInput();
  const bool active = SDL_IsTextInputActive() == SDL_TRUE;
  if (events_.takeInputMethodReset() && active) {
    // SDL resets the IME when text input stops; the field has what the player saw.
    SDL_StopTextInput();
    startDroppingEcho();
    if (wantText) SDL_StartTextInput();
  } else if (wantText != active) {
    if (wantText)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
    composing_ = false;
  }
  const std::optional<Rect> area = wantText ? events_.textInputRect() : std::nullopt;
  if (!window || !area) {
    placedArea_.reset();
    return;
  }
  placeTextInput(window, *area);
}

// The candidate window opens under this rectangle; it is placed again whenever the area or the
// window's size changes.
void WindowKeyboard::placeTextInput(SDL_Window* window, const Rect& area) {
  int ww = 0;
  int wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  const Vec2 size{static_cast<float>(ww), static_cast<float>(wh)};
  if (placedArea_ == area && placedWindow_ == size) return;
  placedArea_ = area;
  placedWindow_ = size;
  const float scale = std::min(size.x / designSize_.x, size.y / designSize_.y);
  const float barX = (size.x - designSize_.x * scale) / 2;
  const float barY = (size.y - designSize_.y * scale) / 2;
  SDL_Rect r{static_cast<int>(barX + area.x * scale), static_cast<int>(barY + area.y * scale),
             static_cast<int>(area.w * scale), static_cast<int>(area.h * scale)};
  SDL_SetTextInputRect(&r);
#ifdef __EMSCRIPTEN__
  web::placeKeyboardField(r.x, r.y, r.w, r.h);
#endif
}

}  // namespace unveil
