// The browser decodes an opaque picture on its own threads (createImageBitmap); the page's thread
// only copies the pixels, a band of rows a job, into the picture.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/resources/BrowserPictures.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/PictureDecoder.hpp"

EM_JS(int, unveil_browser_decode, (const char* file, int token), {
  if (typeof createImageBitmap != 'function' || typeof OffscreenCanvas != 'function') return 0;
  let bytes;
  try {
    bytes = FS.readFile(UTF8ToString(file));
  } catch (e) {
    return 0;
  }
  // Only a picture without transparency: the canvas it is read back from holds premultiplied
  // pixels, exact only where they are opaque. A JPEG; a PNG of grey or colour without a
  // transparency chunk, or of a palette whose transparency entries are all opaque.
  if (bytes[0] == 0x89) {
    const kind = bytes[25];
    if (kind != 0 && kind != 2 && kind != 3) return 0;
    for (let at = 8; at + 8 <= bytes.length;) {
      const length = ((bytes[at] << 24) >>> 0) + (bytes[at + 1] << 16) + (bytes[at + 2] << 8) + bytes[at + 3];
      const name = String.fromCharCode(bytes[at + 4], bytes[at + 5], bytes[at + 6], bytes[at + 7]);
      if (name == 'IDAT' || at + 12 + length > bytes.length) break;
      if (name == 'tRNS') {
        if (kind != 3) return 0;
        for (let i = 0; i < length; ++i) {
          if (bytes[at + 8 + i] != 255) return 0;
        }
      }
      at += 12 + length;
    }
  }
  const bitmaps = Module.unveilBitmaps || (Module.unveilBitmaps = new Map());
  Module.unveilBrowserDecodes = (Module.unveilBrowserDecodes || 0) + 1;
  // The browser tells the format by the file's first bytes.
  const options = {colorSpaceConversion : 'none', premultiplyAlpha : 'none', imageOrientation : 'none'};
  createImageBitmap(new Blob([bytes]), options)
      .then(function(bitmap) {
        bitmaps.set(token, {bitmap : bitmap});
        Module._unveil_bitmap_arrived(token, bitmap.width, bitmap.height);
      })
      .catch(function() { Module._unveil_bitmap_arrived(token, 0, 0); });
  return 1;
});

// Rows [y, y + rows) of the decoded picture, RGBA, written at `to`.
EM_JS(int, unveil_bitmap_rows, (int token, int y, int rows, void* to), {
  const entry = Module.unveilBitmaps && Module.unveilBitmaps.get(token);
  if (!entry) return 0;
  if (!entry.context) {
    const canvas = new OffscreenCanvas(entry.bitmap.width, entry.bitmap.height);
    entry.context = canvas.getContext('2d', {willReadFrequently : true});
    entry.context.drawImage(entry.bitmap, 0, 0);
    entry.bitmap.close();
  }
  HEAPU8.set(entry.context.getImageData(0, y, entry.context.canvas.width, rows).data, to);
  return 1;
});

EM_JS(void, unveil_bitmap_done, (int token), {
  const entry = Module.unveilBitmaps && Module.unveilBitmaps.get(token);
  if (entry && !entry.context) entry.bitmap.close();
  if (Module.unveilBitmaps) Module.unveilBitmaps.delete(token);
});

namespace unveil {
namespace {

struct Pending {
  PictureDecoder* jobs;
  std::weak_ptr<const Picture> picture;
};

std::unordered_map<int, Pending>& pending() {
  static std::unordered_map<int, Pending> waiting;
  return waiting;
}

// The pixels copied so far; freed unless handed to the picture.
struct Copy {
  Copy(int t, std::weak_ptr<const Picture> p, SDL_Surface* s) : token(t), picture(std::move(p)), surface(s) {}
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;
  int token;
  std::weak_ptr<const Picture> picture;
  SDL_Surface* surface;
  ~Copy() {
    SDL_FreeSurface(surface);
    unveil_bitmap_done(token);
  }
};

// About half a megabyte of a wide picture a job.
constexpr int kBandRows = 120;

void copyBand(PictureDecoder& jobs, const std::shared_ptr<Copy>& copy, int y) {
  jobs.post([&jobs, copy, y] {
    auto picture = copy->picture.lock();
    // Drawn before the browser was done: decoded by the game's own decoder then.
    if (!picture || picture->ready()) return;
    SDL_Surface* s = copy->surface;
    const int rows = std::min(kBandRows, s->h - y);
    if (!unveil_bitmap_rows(copy->token, y, rows, static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch)) {
      decodeInTwoJobs(jobs, copy->picture);
      return;
    }
    if (y + rows < s->h) {
      copyBand(jobs, copy, y + rows);
      return;
    }
    copy->surface = nullptr;
    if (picture->provide(s)) {
      jobs.post([weak = copy->picture] {
        if (auto p = weak.lock()) p->makeDrawingForm();
      });
    }
  });
}

}  // namespace

void decodeInTwoJobs(PictureDecoder& jobs, const std::weak_ptr<const Picture>& picture) {
  jobs.post([&jobs, weak = picture] {
    if (auto p = weak.lock()) p->decode(false);
    jobs.post([weak] {
      if (auto p = weak.lock()) p->makeDrawingForm();
    });
  });
}

bool decodeInBrowser(PictureDecoder& jobs, const std::shared_ptr<const Picture>& picture) {
  static int lastToken = 0;
  if (!picture || picture->file().empty()) return false;
  const int token = ++lastToken;
  if (!unveil_browser_decode(picture->file().c_str(), token)) return false;
  pending().emplace(token, Pending{&jobs, picture});
  return true;
}

void forgetBrowserDecodes(const PictureDecoder& jobs) {
  std::erase_if(pending(), [&jobs](const auto& entry) { return entry.second.jobs == &jobs; });
}

}  // namespace unveil

extern "C" EMSCRIPTEN_KEEPALIVE void unveil_bitmap_arrived(int token, int width, int height) {
  using namespace unveil;
  const auto it = pending().find(token);
  if (it == pending().end()) {
    unveil_bitmap_done(token);
    return;
  }
  const Pending p = it->second;
  pending().erase(it);
  auto picture = p.picture.lock();
  if (!picture || picture->ready()) {
    unveil_bitmap_done(token);
    return;
  }
  SDL_Surface* surface = width == picture->width() && height == picture->height()
                             ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)
                             : nullptr;
  if (!surface) {
    unveil_bitmap_done(token);
    decodeInTwoJobs(*p.jobs, picture);
    return;
  }
  copyBand(*p.jobs, std::make_shared<Copy>(token, picture, surface), 0);
}
