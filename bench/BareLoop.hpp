#pragma once
// What the frame benchmarks share: the clocks, the measuring loop, and the bare SDL loop that
// draws a scene's own draw list with plain SDL calls, the yardstick every scene is held to.
#include <SDL.h>
#include <SDL_ttf.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/render/DrawList.hpp"
#include "platform/render/TextBlock.hpp"
#include "platform/resources/Picture.hpp"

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
    BareItem item{c.kind, {c.rect.x, c.rect.y, c.rect.w, c.rect.h}, {u8(c.color.r), u8(c.color.g), u8(c.color.b), u8(c.color.a)}};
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


}  // namespace unveil::bench
