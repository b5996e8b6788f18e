#pragma once
// What the frame benchmarks share: the clocks, the measuring loop, and the bare SDL loop that
// draws a scene's own draw list with plain SDL calls, the yardstick every scene is held to.
#include <SDL.h>
#include <SDL_ttf.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/TextBlock.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/ui/ScreenWalker.hpp"

namespace unveil::bench {

inline double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double wallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What the bare loop draws: the engine's own draw list of the scene, flattened to plain SDL
// calls with textures made once.
struct BareItem {
  DrawKind kind;
  SDL_FRect rect;
  SDL_Color color;
  SDL_Texture* texture = nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

class BareLoop {
 public:
  BareLoop(SDL_Renderer* r, const DrawList& list, float pixelScale) : r_(r) {
    TTF_Init();
    latin_ = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 1);
    cjk_ = TTF_OpenFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1);
    for (const DrawCommand& c : list.commands()) add(c, pixelScale);
  }
  ~BareLoop() {
    for (auto& [k, t] : textures_) SDL_DestroyTexture(t);
    for (BareItem& i : items_) {
      if (i.kind == DrawKind::Text) SDL_DestroyTexture(i.texture);
    }
    if (latin_) TTF_CloseFont(latin_);
    if (cjk_) TTF_CloseFont(cjk_);
    TTF_Quit();
  }
  size_t size() const { return items_.size(); }

  void frame(int n) {
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    // The tween: one rectangle's alpha changes every frame.
    if (tweened_ < items_.size()) items_[tweened_].color.a = static_cast<Uint8>(128 + 127 * std::sin(n * 0.05));
    for (const BareItem& i : items_) {
      if (i.kind == DrawKind::Rect) {
        SDL_SetRenderDrawBlendMode(r_, i.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, i.color.r, i.color.g, i.color.b, i.color.a);
        SDL_RenderFillRectF(r_, &i.rect);
      } else {
        SDL_SetTextureBlendMode(i.texture, i.blend);
        SDL_SetTextureColorMod(i.texture, i.color.r, i.color.g, i.color.b);
        SDL_SetTextureAlphaMod(i.texture, i.color.a);
        SDL_RenderCopyF(r_, i.texture, nullptr, &i.rect);
      }
    }
    SDL_RenderPresent(r_);
  }

 private:
  static bool opaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        if (static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] != 255) return false;
      }
    }
    return true;
  }
  static Uint8 u8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

  void add(const DrawCommand& c, float pixelScale) {
    BareItem item{
        c.kind, {c.rect.x, c.rect.y, c.rect.w, c.rect.h}, {u8(c.color.r), u8(c.color.g), u8(c.color.b), u8(c.color.a)}};
    if (c.kind == DrawKind::Picture) {
      auto& t = textures_[c.picture.get()];
      // From RGBA32 pixels, as a palette picture's texture is made in the game too.
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(c.picture->surface(), SDL_PIXELFORMAT_RGBA32, 0);
      if (!t) {
        t = SDL_CreateTextureFromSurface(r_, rgba);
      }
      item.texture = t;
      // Opaque pictures drawn at full alpha are copied, the rest blended: what any careful SDL
      // program does.
      item.blend = opaque(rgba) && item.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      SDL_FreeSurface(rgba);
    } else if (c.kind == DrawKind::Text) {
      std::string all;
      bool wide = false;
      for (const TextPiece& p : c.text->pieces) {
        all += p.text;
        wide = wide || p.font == 2;
      }
      TTF_Font* f = wide ? cjk_ : latin_;
      TTF_SetFontSize(f, static_cast<int>(std::lround(static_cast<float>(c.text->fontSize) * pixelScale)));
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, all.c_str(), SDL_Color{255, 255, 255, 255});
      item.texture = SDL_CreateTextureFromSurface(r_, s);
      item.rect = {c.rect.x + c.text->bounds.x, c.rect.y + c.text->bounds.y, static_cast<float>(s->w) / pixelScale,
                   static_cast<float>(s->h) / pixelScale};
      SDL_FreeSurface(s);
    } else if (c.kind == DrawKind::Rect && c.color.r > 0.85f && c.color.g > 0.55f && c.color.g < 0.65f) {
      tweened_ = items_.size();
    } else if (c.kind != DrawKind::Rect) {
      return;
    }
    items_.push_back(item);
  }

  SDL_Renderer* r_;
  TTF_Font* latin_ = nullptr;
  TTF_Font* cjk_ = nullptr;
  std::map<const Picture*, SDL_Texture*> textures_;
  std::vector<BareItem> items_;
  size_t tweened_ = static_cast<size_t>(-1);  // none: the scene has no rectangle the busy scene tweens
};

// The engine as the frame benchmarks run it: every frame drawn, no sound device.
inline EngineConfig frameBenchConfig(bool window) {
  EngineConfig c;
  c.consoleLog = false;
  c.realAudio = false;
  c.headless = !window;
  c.headlessRenderEveryFrame = true;
  c.keepPicturePixels = true;   // the bare loop makes its own textures from them
  c.windowDrawSavings = false;  // the bare loop draws whole frames, scaling as it draws
  return c;
}

struct Cost {
  double cpuMs;
  double wallMs;
};

template <class Fn>
Cost measure(int frames, Fn&& frame) {
  for (int i = 0; i < 30; ++i) frame(i);  // warm caches
  const double c0 = cpuSeconds();
  const double w0 = wallSeconds();
  for (int i = 0; i < frames; ++i) frame(i);
  return {(cpuSeconds() - c0) * 1000 / frames, (wallSeconds() - w0) * 1000 / frames};
}

// The engine's side of a comparison: its cost, and what the bare loop copies from it.
struct EngineSide {
  Cost cost{};
  DrawList list;  // the scene as the measurement started
  uint64_t presents = 0;
  float pixelScale = 0.5f;
  std::string backend;  // as the engine's renderer names it
};

// The engine's frames of the scene it has on screen; `each(n)` runs before the n-th frame.
template <class Fn>
EngineSide measureEngine(Engine& engine, int frames, Fn&& each) {
  EngineSide side;
  side.backend = engine.renderer().backendName();
  side.list = ScreenWalker::drawList(engine.world());
  const uint64_t before = engine.renderer().presentCount();
  side.cost = measure(frames, [&](int n) {
    each(n);
    SDL_PumpEvents();
    engine.frame(1.0 / 60);
  });
  side.presents = engine.renderer().presentCount() - before;
  const Vec2 out = engine.renderer().outputSize();
  side.pixelScale = std::min(out.x / World::kDesignSize.x, out.y / World::kDesignSize.y);
  return side;
}

// `frames` is the measured count; the warm-up frames are presented too.
inline void reportCosts(const std::string& heading, const EngineSide& engine, const Cost& bare, int frames) {
  std::printf("%s\n", heading.c_str());
  std::printf("  engine frame  %7.3f ms CPU (%7.3f ms wall), %zu draw commands, %llu/%d frames presented\n",
              engine.cost.cpuMs, engine.cost.wallMs, engine.list.size(),
              static_cast<unsigned long long>(engine.presents), frames + 30);
  std::printf("  bare SDL loop %7.3f ms CPU (%7.3f ms wall)\n", bare.cpuMs, bare.wallMs);
  std::printf("  ratio         %7.2f x  (target <= 1.30)\n", engine.cost.cpuMs / bare.cpuMs);
}

// The bare loop's cost on a target of its own of the kind the engine drew into: a 540x960
// window through the same SDL backend, or a software surface of that size when headless, so
// that the ratio compares like with like. Run it once the engine has gone.
inline Cost measureBareLoop(bool window, const EngineSide& engine, int frames) {
  const std::string& backend = engine.backend;
  SDL_Window* w = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* r = nullptr;
  if (window) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
    if (backend == "software-window") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(w, -1, backend == "software-window" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  } else {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    r = SDL_CreateSoftwareRenderer(surface);
  }
  SDL_RenderSetLogicalSize(r, 1080, 1920);
  Cost cost{};
  {
    BareLoop bare(r, engine.list, engine.pixelScale);
    cost = measure(frames, [&](int n) {
      SDL_PumpEvents();
      bare.frame(n);
    });
  }
  SDL_DestroyRenderer(r);
  if (surface) SDL_FreeSurface(surface);
  if (w) SDL_DestroyWindow(w);
  if (window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return cost;
}

}  // namespace unveil::bench
