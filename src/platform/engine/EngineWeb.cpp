// The engine in the browser: the page's animation frames drive the frame loop, and the page's
// files live in the browser's storage (web/pre.js mounts it where SDL puts the pref path and
// reads it before the game starts).
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "platform/engine/Engine.hpp"
#include "platform/engine/WebPage.hpp"

EM_JS(void, unveil_keep_pref_files, (), { Module.unveilKeepPrefFiles(); });
EM_JS(int, unveil_files_arrived_for, (const char* scene),
      { return Module.unveilFilesArrivedFor ? (Module.unveilFilesArrivedFor(UTF8ToString(scene)) ? 1 : 0) : 1; });
// The page's hidden text field takes the focus while the game wants text, so that a phone shows
// its keyboard (web/pre.js).
EM_JS(void, unveil_show_keyboard, (int shown), {
  if (Module.unveilKeyboard) Module.unveilKeyboard(!!shown);
});

EM_JS(void, unveil_place_keyboard_field, (int x, int y, int width, int height), {
  if (Module.unveilKeyboardField) Module.unveilKeyboardField(x, y, width, height);
});

EM_JS(void, unveil_note_frame_busy, (double ms), {
  const busy = Module.unveilFrameBusy || (Module.unveilFrameBusy = []);
  busy.push([ performance.now(), ms ]);
  if (busy.length > 600) busy.shift();
});

// What a phone's keyboard (or an input method) wrote into the hidden field, as the window's own
// text events: in pieces of whole characters that fit one event.
extern "C" EMSCRIPTEN_KEEPALIVE void unveil_type_text(const char* text) {
  constexpr size_t kRoom = sizeof(SDL_TextInputEvent::text) - 1;
  size_t length = std::strlen(text);
  while (length > 0) {
    size_t piece = std::min(length, kRoom);
    // Never between the bytes of one character.
    while (piece < length && piece > 0 && (static_cast<unsigned char>(text[piece]) & 0xC0) == 0x80) --piece;
    if (piece == 0) return;
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    event.text.timestamp = SDL_GetTicks();
    std::memcpy(event.text.text, text, piece);
    SDL_PushEvent(&event);
    text += piece;
    length -= piece;
  }
}

namespace unveil {

void web::keepPrefFiles() { unveil_keep_pref_files(); }

bool web::filesArrivedFor(const std::string& scene) { return unveil_files_arrived_for(scene.c_str()) != 0; }

void web::placeKeyboardField(int x, int y, int width, int height) { unveil_place_keyboard_field(x, y, width, height); }

// Returns at once: the browser calls one frame per animation frame from then on, so the engine
// must outlive the caller's stack frame (the caller keeps it for the page's life). The target
// frame rate is the browser's.
int Engine::run() {
  emscripten_set_main_loop_arg(
      [](void* self) {
        Engine& engine = *static_cast<Engine*>(self);
        static double last = emscripten_get_now();
        // The boot screen's first frame is on the page once the browser has had it: noted for
        // whoever measures the start (the page's own clock, from the start of its loading).
        static const bool noted = (EM_ASM({
                                     Module.unveilFirstFrameAt = performance.now();
                                     if (Module.unveilAfterFirstFrame) Module.unveilAfterFirstFrame();
                                   }),
                                   true);
        (void)noted;
        const bool input = engine.pumpWindowEvents();
        static bool keyboardShown = false;
        if (const bool wanted = SDL_IsTextInputActive() == SDL_TRUE; wanted != keyboardShown) {
          keyboardShown = wanted;
          unveil_show_keyboard(wanted ? 1 : 0);
        }
        if (engine.quit_) {
          emscripten_cancel_main_loop();
          return;
        }
        const double now = emscripten_get_now();
        const double dt = (now - last) / 1000;
        // How long after the last frame the next was due: a still screen lets the browser's frames
        // go by until then, or until an input came.
        static double planned = 0;
        if (!input && dt < planned) return;
        last = now;
        // A tab in the background gets no frames: coming back must not fast-forward what moves (a
        // frame takes the time it was meant to wait, and a third of a second more).
        const std::string scene = engine.world_->activeScene();
        engine.frame(std::min(dt, planned + 1.0 / 3));
        planned = std::max(0.0, engine.nextFrameDue() - engine.clock().realTime);
        // When each frame ended and the page's thread's time in it, the last few hundred frames': for
        // the figures.
        unveil_note_frame_busy(emscripten_get_now() - now);
        // When each scene took over, in the page's clock: for whoever measures its frames.
        if (engine.world_->activeScene() != scene) {
          EM_ASM({ (Module.unveilSceneChanges = Module.unveilSceneChanges || []).push(performance.now()); });
        }
      },
      this, 0, false);
  return 0;
}

}  // namespace unveil
