// The engine in the browser: the page's animation frames drive the frame loop, and the page's
// files live in the browser's storage (web/pre.js mounts it where SDL puts the pref path and
// reads it before the game starts).
#include <emscripten.h>

#include <algorithm>

#include "platform/engine/Engine.hpp"
#include "platform/engine/WebPage.hpp"

EM_JS(void, unveil_keep_pref_files, (), { Module.unveilKeepPrefFiles(); });

namespace unveil {

void web::keepPrefFiles() { unveil_keep_pref_files(); }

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
        static const bool noted = (EM_ASM({ Module.unveilFirstFrameAt = performance.now(); }), true);
        (void)noted;
        engine.pumpWindowEvents();
        if (engine.quit_) {
          emscripten_cancel_main_loop();
          return;
        }
        const double now = emscripten_get_now();
        const double dt = (now - last) / 1000;
        last = now;
        // A tab in the background gets no frames: coming back must not fast-forward the game.
        engine.frame(std::min(dt, 1.0 / 3));
      },
      this, 0, false);
  return 0;
}

}  // namespace unveil
