#include "platform/render/Renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/log/Log.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/PictureScaler.hpp"

namespace unveil {

namespace {

// A high-density screen (a phone's browser, a scaled desktop) gets a drawing surface of its own
// pixels, not of the window's points: the text and the art are drawn at that size, crisp.
// windowToDesign maps the pointer's points to those pixels.
constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

// Text textures not drawn for this many frames are dropped; beyond the pixel budget the
// oldest go first.
constexpr uint64_t kTextTextureAge = 600;
constexpr size_t kTextPixelBudget = 24u << 20;
// Pictures' copies at their size on screen: gone after two seconds off screen, and within this
// many pixels (16 MB), the least recently shown first.
constexpr uint64_t kScaledAge = 120;
constexpr size_t kScaledPixelBudget = 4u << 20;
// A picture this big (a full-screen backdrop: 8 MB as a texture) that has been drawn only from
// its copy at screen size for as long as a copy lives lets its full-size texture go; it is decoded
// again from its file if it is ever drawn at another size.
constexpr size_t kFullSizeDropPixels = 1536u * 1024u;
// How much larger than the window's scale a picture is drawn before its texture is made at
// its size on screen instead.
constexpr float kStretchedBeyond = 1.25f;

Uint8 to8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_BlendMode sdlBlend(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

bool envSays(const char* name, std::string_view value) {
  const char* v = std::getenv(name);
  return v && value == v;
}

// Without a DRM render node Mesa can only rasterise OpenGL on the CPU, which costs several
// times SDL's own software renderer; phones and desktops with a GPU have one.
bool noGpuRenderNode() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return false;
  }
  return true;
#else
  return false;
#endif
}

// True when the renderer's OpenGL implementation is a CPU rasteriser (llvmpipe, softpipe).
bool glIsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  const std::string_view name = info.name;
  if (!name.starts_with("opengl")) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* text = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!text) return false;
  const std::string_view r = text;
  return r.find("llvmpipe") != r.npos || r.find("softpipe") != r.npos || r.find("Software") != r.npos ||
         r.find("swrast") != r.npos;
}

}  // namespace

Renderer::Renderer(Log& log, RendererConfig config) : log_(log), config_(std::move(config)) {
  config_.windowWidth = std::max(1, config_.windowWidth);
  config_.windowHeight = std::max(1, config_.windowHeight);
  if (!config_.headless) createWindow();
  text_ = std::make_unique<TextEngine>(log_);
  if (!sdl_) createHeadless();
  if (sdl_) {
    SDL_RenderSetLogicalSize(sdl_, static_cast<int>(config_.designSize.x), static_cast<int>(config_.designSize.y));
  }
}

Renderer::~Renderer() {
  changes_.clear();
  dropTextures();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::createHeadless() {
  // The pixel layout of most window framebuffers: SDL's blitters are fastest into it.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, config_.windowWidth, config_.windowHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (!sdl_) {
    log_.error(std::string("Renderer: cannot create the software renderer: ") + SDL_GetError());
    return;
  }
  backend_ = "software-surface";
}

void Renderer::createWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log_.error(std::string("Renderer: no display (") + SDL_GetError() + "); drawing headless instead");
    return;
  }
  videoStarted_ = true;
  window_ = openWindow();
  if (!window_) {
    log_.error(std::string("Renderer: cannot open a window (") + SDL_GetError() + "); drawing headless instead");
    return;
  }
  if (!chooseWindowRenderer()) {
    log_.error(std::string("Renderer: no renderer for the window (") + SDL_GetError() + "); drawing headless instead");
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
}

// A remembered place is taken only when the window's middle lands on a display there now (a
// second screen may have gone since), and moved into that display where it stands over an edge.
SDL_Window* Renderer::openWindow() {
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  if (config_.windowX && config_.windowY) {
    const SDL_Point middle{*config_.windowX + config_.windowWidth / 2, *config_.windowY + config_.windowHeight / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) {
        // Inside that display as far as it fits (a smaller screen than the one it was left on
        // would leave its title bar out of reach).
        x = std::clamp(*config_.windowX, bounds.x, std::max(bounds.x, bounds.x + bounds.w - config_.windowWidth));
        y = std::clamp(*config_.windowY, bounds.y, std::max(bounds.y, bounds.y + bounds.h - config_.windowHeight));
        break;
      }
    }
  }
  const Uint32 flags = kWindowFlags | (config_.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
  return SDL_CreateWindow(config_.title.c_str(), x, y, config_.windowWidth, config_.windowHeight, flags);
}

bool Renderer::setFullscreen(bool fullscreen) {
  if (!window_) return false;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log_.warning(std::string("Renderer: cannot change the window to or from fullscreen: ") + SDL_GetError());
    return false;
  }
  needsRedraw_ = true;
  return true;
}

bool Renderer::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// The default backend: SDL's accelerated renderer where a GPU draws it; SDL's software
// renderer writing straight into the X11 framebuffer where OpenGL would itself run on the
// CPU (measured on such machines: ~1.8 ms a frame against ~5× that through llvmpipe).
// UNVEIL_RENDER_BACKEND=software|accelerated overrides the choice.
bool Renderer::chooseWindowRenderer() {
  const bool forceSoftware = envSays("UNVEIL_RENDER_BACKEND", "software");
  const bool forceAccelerated = envSays("UNVEIL_RENDER_BACKEND", "accelerated");
  bool software = forceSoftware || (!forceAccelerated && noGpuRenderNode());
  if (!software) {
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (sdl_ && !forceAccelerated && glIsSoftware(sdl_)) {
      // The GL window cannot go back to a plain framebuffer: start over with a fresh window.
      SDL_DestroyRenderer(sdl_);
      sdl_ = nullptr;
      SDL_DestroyWindow(window_);
      window_ = openWindow();
      if (!window_) return false;
      software = true;
    }
  }
  if (software) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl_) return false;
  SDL_RendererInfo info;
  backend_ = SDL_GetRendererInfo(sdl_, &info) == 0 ? std::string(info.name) : "unknown";
  if (backend_ == "software") backend_ = "software-window";
  log_.info("Renderer: drawing with " + backend_);
  return true;
}

Vec2 Renderer::outputSize() const {
  int w = 0;
  int h = 0;
  if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::setDesignSize(Vec2 size) {
  if (size.x == config_.designSize.x && size.y == config_.designSize.y) return;
  config_.designSize = size;
  if (sdl_) SDL_RenderSetLogicalSize(sdl_, static_cast<int>(size.x), static_cast<int>(size.y));
  needsRedraw_ = true;
}

Vec2 Renderer::windowSize() const {
  int w = 0;
  int h = 0;
  if (window_)
    SDL_GetWindowSize(window_, &w, &h);
  else if (surface_) {
    w = surface_->w;
    h = surface_->h;
  }
  return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::resizeHeadless(int width, int height) {
  if (window_ || !surface_) return;
  width = std::max(1, width);
  height = std::max(1, height);
  if (surface_->w == width && surface_->h == height) return;
  // Textures belong to the renderer they were made by: they go with it and are made again.
  changes_.clear();
  dropTextures();
  SDL_DestroyRenderer(sdl_);
  sdl_ = nullptr;
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
  config_.windowWidth = width;
  config_.windowHeight = height;
  createHeadless();
  if (sdl_)
    SDL_RenderSetLogicalSize(sdl_, static_cast<int>(config_.designSize.x), static_cast<int>(config_.designSize.y));
  needsRedraw_ = true;
}

void Renderer::dropTextures() {
  for (auto& [key, entry] : pictures_) {
    SDL_DestroyTexture(entry.texture);
    // A picture whose pixels went into its texture is read from its file again when next drawn.
    if (auto picture = entry.picture.lock(); picture && !config_.keepPicturePixels) picture->decodeAgainWhenAsked();
  }
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
  for (auto& [key, entry] : scaled_) SDL_DestroyTexture(entry.texture);
  pictures_.clear();
  texts_.clear();
  scaled_.clear();
  scaledPixels_ = 0;
  textPixels_ = 0;
}

Vec2 Renderer::windowToDesign(int x, int y) const {
  Vec2 out = outputSize();
  Vec2 pixel{static_cast<float>(x), static_cast<float>(y)};
  // With a logical size set, SDL already reports pointer events in design units.
  int logicalW = 0;
  int logicalH = 0;
  if (window_ && sdl_) SDL_RenderGetLogicalSize(sdl_, &logicalW, &logicalH);
  if (logicalW > 0 && logicalH > 0) return pixel;
  if (window_) {
    // Window points to output pixels (they differ on high-density screens).
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) pixel = pixel * Vec2{out.x / static_cast<float>(ww), out.y / static_cast<float>(wh)};
  }
  const Vec2 design = config_.designSize;
  const float scale = std::min(out.x / design.x, out.y / design.y);
  if (scale <= 0) return pixel;
  const Vec2 bars{(out.x - design.x * scale) / 2, (out.y - design.y * scale) / 2};
  return (pixel - bars) * (1 / scale);
}

bool Renderer::render(DrawList list, bool force) {
  if (!sdl_) return false;
  if (!drawsFrames() && !force) return false;
  const uint64_t hash = list.hash();
  if (!force && !needsRedraw_ && presentCount_ > 0 && hash == lastHash_) return false;
  const bool partial = config_.redrawChangedOnly && keepsFramebuffer();
  if (prescales()) prepareScaled(list);
  const FrameChanges::Drawing how = partial ? drawing() : FrameChanges::Drawing{};
  std::vector<Rect> bounds = partial ? FrameChanges::bounds(list, how) : std::vector<Rect>{};
  if (partial && !force && !needsRedraw_ && presentCount_ > 0) {
    if (const std::optional<ScreenRegion> region = changes_.changedRegion(list, bounds, how)) {
      if (region->w > 0 && region->h > 0) {
        draw(list, &bounds, &*region);
        presentRegion(*region);
      }
      keepShownTexts(list);
      lastPartial_ = true;
      finishPresent(std::move(list), hash, std::move(bounds));
      return true;
    }
  }
  draw(list);
  SDL_RenderPresent(sdl_);
  lastPartial_ = false;
  finishPresent(std::move(list), hash, std::move(bounds));
  return true;
}

void Renderer::finishPresent(DrawList&& list, uint64_t hash, std::vector<Rect> bounds) {
  ++presentCount_;
  lastHash_ = hash;
  needsRedraw_ = false;
  changes_.presented(std::move(list), std::move(bounds));
  trimCaches();
}

// SDL's software renderer paints into a surface that keeps its pixels from one frame to the
// next (the window's framebuffer or the headless target); a GPU's back buffer does not.
bool Renderer::keepsFramebuffer() const { return backend_ == "software-window" || backend_ == "software-surface"; }

// How this renderer draws, as the change tracking needs to know it.
FrameChanges::Drawing Renderer::drawing() const {
  FrameChanges::Drawing d;
  d.designSize = config_.designSize;
  SDL_RenderGetScale(sdl_, &d.pixelsPerUnit.x, &d.pixelsPerUnit.y);
  d.textBounds = [this](const DrawCommand& c) {
    const float pixelScale = textPixelScale(c);
    const int margin = TextEngine::renderMargin(*c.text, pixelScale);
    const int w = std::max(1, static_cast<int>(std::ceil(c.text->bounds.w * pixelScale)) + 2 * margin);
    const int h = std::max(1, static_cast<int>(std::ceil(c.text->bounds.h * pixelScale)) + 2 * margin);
    const SDL_FRect r = textPlacement(c, pixelScale, w, h);
    return Rect{r.x, r.y, r.w, r.h};
  };
  d.clipsExactly = [this](const DrawCommand& c) { return clipsExactly(c); };
  return d;
}

size_t Renderer::fullSizeTextures() const {
  return static_cast<size_t>(
      std::count_if(pictures_.begin(), pictures_.end(), [](const auto& e) { return e.second.texture != nullptr; }));
}

size_t Renderer::scaledCopies() const {
  return static_cast<size_t>(
      std::count_if(scaled_.begin(), scaled_.end(), [](const auto& e) { return e.second.texture != nullptr; }));
}

bool Renderer::prescales() const { return config_.prescalePictures && keepsFramebuffer(); }

// The copy a picture command is drawn from: a whole, unturned picture shown at another size than
// its own. Its size is the one SDL's software renderer gives the drawn rectangle.
std::optional<Renderer::ScaledKey> Renderer::scaledKey(const DrawCommand& c) const {
  if (c.kind != DrawKind::Picture || !c.picture || c.slice.any() || c.rotation != 0 || c.flipX) return std::nullopt;
  float sx = 1;
  float sy = 1;
  SDL_RenderGetScale(sdl_, &sx, &sy);
  const int w = std::max(1, static_cast<int>(c.rect.w * sx));
  const int h = std::max(1, static_cast<int>(c.rect.h * sy));
  // A texture already held at the size on screen needs no copy.
  PictureScaler::Size held = heldSize(*c.picture, &c);
  if (auto it = pictures_.find(c.picture.get()); it != pictures_.end() && it->second.texture) {
    held = {it->second.w, it->second.h};
  }
  if (w == held.w && h == held.h) return std::nullopt;
  return ScaledKey{c.picture.get(), w, h};
}

// Before a frame is drawn: every scaled picture on screen is noted at its size, and the one
// shown at that size the frame before as well gets its copy. A picture whose size is being
// tweened is drawn scaled, as it changes every frame.
void Renderer::prepareScaled(const DrawList& list) {
  const uint64_t frame = presentCount_ + 1;
  for (const DrawCommand& c : list.commands()) {
    const std::optional<ScaledKey> key = scaledKey(c);
    if (!key) continue;
    ScaledTexture& entry = scaled_[*key];
    if (entry.picture.expired()) {
      // New, or a picture at the address of one that is gone.
      if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        scaledPixels_ -= static_cast<size_t>(key->w) * static_cast<size_t>(key->h);
        entry.texture = nullptr;
      }
      entry.picture = c.picture;
      entry.seen = 0;
    }
    const bool shownBefore = entry.seen != 0 && entry.seen + 1 >= frame;
    const size_t pixels = static_cast<size_t>(key->w) * static_cast<size_t>(key->h);
    if (!entry.texture && shownBefore && scaledPixels_ + pixels <= kScaledPixelBudget) {
      if (PictureTexture* source = pictureTexture(c.picture, &c)) {
        source->fullSizeUsed = frame;
        entry.texture = makeScaled(*source, *key);
        entry.opaque = source->opaque;
        if (entry.texture) scaledPixels_ += pixels;
      }
    }
    entry.seen = frame;
  }
}

// Drawn by the renderer itself into a texture of the size on screen, with the same sampling a
// direct draw uses; kept in the framebuffer's own format when opaque, so drawing it is a copy.
SDL_Texture* Renderer::makeScaled(PictureTexture& source, const ScaledKey& key) {
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  if (source.opaque) format = window_ ? SDL_GetWindowPixelFormat(window_) : surface_->format->format;
  if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ARGB8888;
  SDL_Texture* scaled = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
  if (!scaled) return nullptr;
  SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(source.texture, 255);
  const bool ok = SDL_SetRenderTarget(sdl_, scaled) == 0 && SDL_RenderCopy(sdl_, source.texture, nullptr, nullptr) == 0;
  SDL_SetRenderTarget(sdl_, nullptr);
  if (!ok) {
    SDL_DestroyTexture(scaled);
    return nullptr;
  }
  return scaled;
}

// Whether a command cut to a rectangle paints exactly the pixels it paints uncut there.
bool Renderer::clipsExactly(const DrawCommand& c) const {
  switch (c.kind) {
    case DrawKind::Picture:
      if (c.slice.any()) return false;
      // A turned or flipped picture is made whole first and then copied pixel for pixel.
      if (c.rotation != 0 || c.flipX || !scaledKey(c)) return true;
      return prescales();
    case DrawKind::Text: {
      if (!c.text || c.text->pieces.empty()) return true;
      float sx = 1;
      float sy = 1;
      SDL_RenderGetScale(sdl_, &sx, &sy);
      const float pixelScale = textPixelScale(c);
      const float objectScale = c.text->box.x > 0 ? c.rect.w / c.text->box.x : 1.0f;
      const float boxScaleY = c.text->box.y > 0 ? c.rect.h / c.text->box.y : objectScale;
      return std::abs(objectScale / pixelScale * sx - 1) < 1e-3f && std::abs(boxScaleY / pixelScale * sy - 1) < 1e-3f;
    }
    default: return true;
  }
}

// Shows the drawn region: the window's framebuffer is sent to the display for that part only.
void Renderer::presentRegion(const ScreenRegion& region) {
  SDL_RenderFlush(sdl_);
  if (!window_) return;  // headless, the surface is the frame
  float sx = 1;
  float sy = 1;
  SDL_RenderGetScale(sdl_, &sx, &sy);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(sdl_, &viewport);
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  const int x0 = std::max(0, static_cast<int>(std::floor(static_cast<float>(viewport.x + region.x) * sx)) - 2);
  const int y0 = std::max(0, static_cast<int>(std::floor(static_cast<float>(viewport.y + region.y) * sy)) - 2);
  const int x1 =
      std::min(w, static_cast<int>(std::ceil(static_cast<float>(viewport.x + region.x + region.w) * sx)) + 2);
  const int y1 =
      std::min(h, static_cast<int>(std::ceil(static_cast<float>(viewport.y + region.y + region.h) * sy)) + 2);
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect pixels{x0, y0, x1 - x0, y1 - y0};
  if (SDL_UpdateWindowSurfaceRects(window_, &pixels, 1) != 0) needsRedraw_ = true;
}

bool Renderer::saveScreenshot(DrawList list, const std::string& pngPath) {
  if (!sdl_) {
    log_.error("Renderer: no renderer, no screenshot " + pngPath);
    return false;
  }
  const uint64_t hash = list.hash();
  if (prescales()) prepareScaled(list);
  std::vector<Rect> bounds =
      config_.redrawChangedOnly && keepsFramebuffer() ? FrameChanges::bounds(list, drawing()) : std::vector<Rect>{};
  draw(list);
  const bool ok = writeFramebuffer(pngPath);
  // What was written is what the player would see: present it too.
  SDL_RenderPresent(sdl_);
  lastPartial_ = false;
  finishPresent(std::move(list), hash, std::move(bounds));
  return ok;
}

bool Renderer::savePresented(const std::string& pngPath) {
  if (!sdl_ || presentCount_ == 0 || !keepsFramebuffer()) {
    log_.error("Renderer: no presented frame to read back, no picture of it " + pngPath);
    return false;
  }
  return writeFramebuffer(pngPath);
}

bool Renderer::writeFramebuffer(const std::string& pngPath) {
  SDL_RenderFlush(sdl_);
  // The whole output, bars included. The rectangle is given, never left to SDL: without one it
  // reads its own rounding of the letterboxed area, which can be larger than any size worked out
  // here. Given one, it reads only the part inside the drawn area and places it where it belongs,
  // so nothing lands outside this buffer; the bars stay as the (zeroed) surface had them.
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  w = std::max(1, w);
  h = std::max(1, h);
  const SDL_Rect whole{0, 0, w, h};
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = shot && SDL_RenderReadPixels(sdl_, &whole, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (ok) {
    // Straight from the framebuffer: opaque, whatever alpha the blending left behind.
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    for (int y = 0; y < h; ++y) {
      auto* row = static_cast<Uint8*>(shot->pixels) + static_cast<size_t>(y) * static_cast<size_t>(shot->pitch);
      for (size_t x = 0; x < static_cast<size_t>(w); ++x) row[x * 4 + 3] = 255;
    }
    ok = IMG_SavePNG(shot, pngPath.c_str()) == 0;
  }
  if (!ok) log_.error("Renderer: cannot write screenshot " + pngPath + ": " + SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

// Without a region, the whole frame. With one, only that part: it is cleared and every command
// that paints there is drawn cut to it; the rest of the framebuffer keeps the last frame.
void Renderer::draw(const DrawList& list, const std::vector<Rect>* bounds, const ScreenRegion* region) {
  const SDL_Rect all = region ? SDL_Rect{region->x, region->y, region->w, region->h} : SDL_Rect{};
  const SDL_Rect* base = region ? &all : nullptr;
  const Rect area = region ? Rect{static_cast<float>(all.x), static_cast<float>(all.y), static_cast<float>(all.w),
                                  static_cast<float>(all.h)}
                           : Rect{};
  SDL_RenderSetClipRect(sdl_, base);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  // (SDL's clear ignores the clip rectangle.)
  if (base)
    SDL_RenderFillRect(sdl_, base);
  else
    SDL_RenderClear(sdl_);
  std::vector<SDL_Rect> clips;
  const auto& commands = list.commands();
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    // Outside the region it would paint nothing, yet a turned picture is still turned in full first.
    const bool paints = c.kind != DrawKind::PushClip && c.kind != DrawKind::PopClip;
    if (base && paints && bounds && isEmptyRect(intersectRects((*bounds)[i], area))) continue;
    switch (c.kind) {
      case DrawKind::Rect: drawRect(c); break;
      case DrawKind::Picture: drawPicture(c); break;
      case DrawKind::Text: drawText(c); break;
      case DrawKind::PushClip: {
        SDL_Rect r{static_cast<int>(std::floor(c.rect.x)), static_cast<int>(std::floor(c.rect.y)),
                   static_cast<int>(std::ceil(c.rect.w)), static_cast<int>(std::ceil(c.rect.h))};
        if (base && !SDL_IntersectRect(&r, base, &r)) r = SDL_Rect{0, 0, 0, 0};
        clips.push_back(r);
        // SDL treats an empty clip as "no clip"; a 0×0 clip must hide everything instead.
        const SDL_Rect nothing{-10, -10, 1, 1};
        SDL_RenderSetClipRect(sdl_, r.w > 0 && r.h > 0 ? &r : &nothing);
        break;
      }
      case DrawKind::PopClip:
        if (!clips.empty()) clips.pop_back();
        SDL_RenderSetClipRect(sdl_, clips.empty() ? base : &clips.back());
        break;
    }
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::drawRect(const DrawCommand& c) {
  const SDL_Color col{to8(c.color.r), to8(c.color.g), to8(c.color.b), to8(c.color.a)};
  if (c.rotation == 0) {
    SDL_SetRenderDrawBlendMode(sdl_,
                               col.a == 255 && c.blend == BlendMode::Alpha ? SDL_BLENDMODE_NONE : sdlBlend(c.blend));
    SDL_SetRenderDrawColor(sdl_, col.r, col.g, col.b, col.a);
    const SDL_FRect r{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
    SDL_RenderFillRectF(sdl_, &r);
    return;
  }
  // A turned rectangle: two triangles about its centre.
  const Vec2 centre = c.rect.center();
  const float rad = c.rotation * 3.14159265f / 180.0f;
  const float cs = std::cos(rad);
  const float sn = std::sin(rad);
  const Vec2 half{c.rect.w / 2, c.rect.h / 2};
  const Vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = {centre.x + corners[i].x * cs - corners[i].y * sn,
                     centre.y + corners[i].x * sn + corners[i].y * cs};
    v[i].color = col;
    v[i].tex_coord = {0, 0};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(sdl_, sdlBlend(c.blend));
  SDL_RenderGeometry(sdl_, nullptr, v, 4, indices, 6);
}

Renderer::PictureTexture* Renderer::pictureTexture(const std::shared_ptr<const Picture>& picture,
                                                   const DrawCommand* shownBy) {
  if (!picture) return nullptr;
  const PictureScaler::Size wanted = heldSize(*picture, shownBy);
  auto it = pictures_.find(picture.get());
  if (it != pictures_.end()) {
    PictureTexture& entry = it->second;
    if (entry.picture.expired()) {
      SDL_DestroyTexture(entry.texture);
      pictures_.erase(it);
    } else if (!entry.texture) {
      // Its texture was let go (see trimCaches): made again from the file.
      entry.texture = makePictureTexture(*picture, wanted, entry.opaque, entry.w, entry.h);
      return entry.texture ? &entry : nullptr;
    } else if (wanted.w <= entry.w && wanted.h <= entry.h) {
      return &entry;
    } else {
      // Shown larger than it is held (the window grew, or it is drawn stretched): decoded again
      // at the larger size. A picture with no file to decode again keeps the texture it has.
      picture->decodeAgainWhenAsked();
      bool opaque = false;
      int w = 0;
      int h = 0;
      if (SDL_Texture* larger = makePictureTexture(*picture, wanted, opaque, w, h)) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = larger;
        entry.opaque = opaque;
        entry.w = w;
        entry.h = h;
      }
      return &entry;
    }
  }
  bool opaque = false;
  int w = 0;
  int h = 0;
  SDL_Texture* texture = makePictureTexture(*picture, wanted, opaque, w, h);
  if (!texture) return nullptr;
  return &pictures_.emplace(picture.get(), PictureTexture{picture, texture, opaque, 0, w, h}).first->second;
}

// The window's scale, or the size on screen where that is larger (a small picture stretched
// over a large rectangle), never above the picture's own size. A sliced picture is held at the
// window's scale: its borders are drawn at their own size in design units, and its middle
// stretched whatever the size.
PictureScaler::Size Renderer::heldSize(const Picture& picture, const DrawCommand* shownBy) const {
  float scale = drawScale();
  if (shownBy && scale < 1 && picture.width() > 0 && picture.height() > 0) {
    if (!shownBy->slice.any()) {
      float sx = 1;
      float sy = 1;
      SDL_RenderGetScale(sdl_, &sx, &sy);
      const float onScreen = std::max(shownBy->rect.w * sx / static_cast<float>(picture.width()),
                                      shownBy->rect.h * sy / static_cast<float>(picture.height()));
      // A picture drawn a little larger than its design size (the level's skill strip, a
      // button's pulse) stays at the window's scale: made again larger for a few per cent, it
      // would be decoded once more on the frame that shows it.
      if (onScreen > scale * kStretchedBeyond) scale = onScreen;
    }
  }
  return PictureScaler::drawnSize(picture.width(), picture.height(), scale);
}

float Renderer::drawScale() const {
  float sx = 1;
  float sy = 1;
  if (sdl_) SDL_RenderGetScale(sdl_, &sx, &sy);
  const float scale = std::max(sx, sy);
  return scale > 0 ? scale : 1.0f;
}

SDL_Texture* Renderer::makePictureTexture(const Picture& picture, PictureScaler::Size size, bool& opaque, int& w,
                                          int& h) {
  SDL_Surface* source = picture.surface();
  if (!source) return nullptr;
  // The texture is made from 32-bit ARGB pixels whatever the picture holds (the form SDL's
  // renderers take without converting once more), at the size the window shows it: a 540x960
  // window needs a quarter of a full-size picture's pixels. That form lives only this long. A
  // picture decoded ahead on a worker brings it along, made at the scale of that moment. With it
  // in hand the decoded pixels can go before the texture is made, so a big picture is not held
  // three times over meanwhile.
  SDL_Surface* argb = picture.takeDrawingForm(opaque);
  if (argb && (argb->w != size.w || argb->h != size.h)) {
    SDL_FreeSurface(argb);
    argb = nullptr;
  }
  if (!argb) {
    argb = PictureScaler::drawingForm(source, size.w, size.h);
    opaque = Picture::opaquePixels(argb);
  }
  const bool letGoFirst = argb && !config_.keepPicturePixels;
  if (letGoFirst) picture.releasePixels();
  SDL_Texture* texture = argb ? SDL_CreateTextureFromSurface(sdl_, argb) : nullptr;
  opaque = texture && opaque;
  if (argb) SDL_FreeSurface(argb);
  if (!texture) {
    log_.warning("Renderer: cannot make a texture of " + picture.path() + ": " + SDL_GetError());
    if (letGoFirst) picture.decodeAgainWhenAsked();
    return nullptr;
  }
  w = size.w;
  h = size.h;
  if (!config_.keepPicturePixels) picture.releasePixels();
  return texture;
}

void Renderer::drawPicture(const DrawCommand& c) {
  SDL_Texture* texture = nullptr;
  bool opaque = false;
  if (prescales()) {
    if (const std::optional<ScaledKey> key = scaledKey(c)) {
      if (auto it = scaled_.find(*key); it != scaled_.end() && it->second.texture) {
        texture = it->second.texture;
        opaque = it->second.opaque;
      }
    }
  }
  if (!texture) {
    PictureTexture* entry = pictureTexture(c.picture, &c);
    if (!entry) {
      // A file found undecodable at its first draw shows as an image without a picture would.
      if (c.picture && c.picture->broken()) drawRect(c);
      return;
    }
    texture = entry->texture;
    opaque = entry->opaque;
    entry->fullSizeUsed = presentCount_ + 1;
  }
  // Blending an opaque, unturned picture changes nothing but costs a software renderer dearly.
  // (A turned one has transparent corners.)
  const bool plainCopy = opaque && c.blend == BlendMode::Alpha && to8(c.color.a) == 255 && c.rotation == 0;
  SDL_SetTextureBlendMode(texture, plainCopy ? SDL_BLENDMODE_NONE : sdlBlend(c.blend));
  SDL_SetTextureColorMod(texture, to8(c.color.r), to8(c.color.g), to8(c.color.b));
  SDL_SetTextureAlphaMod(texture, to8(c.color.a));
  const SDL_FRect dst{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
  if (!c.slice.any()) {
    if (c.rotation == 0 && !c.flipX)
      SDL_RenderCopyF(sdl_, texture, nullptr, &dst);
    else
      SDL_RenderCopyExF(sdl_, texture, nullptr, &dst, c.rotation, nullptr,
                        c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return;
  }
  // A sliced picture is never drawn from a copy, so its own texture is the one in hand.
  if (auto it = pictures_.find(c.picture.get()); it != pictures_.end()) drawSliced(c, texture, it->second);
}

// Nine pieces: corners at their own size, edges stretched along, the middle both ways.
// Borders wider than the rectangle shrink in proportion.
void Renderer::drawSliced(const DrawCommand& c, SDL_Texture* texture, const PictureTexture& held) {
  const auto pw = static_cast<float>(c.picture->width());
  const auto ph = static_cast<float>(c.picture->height());
  const SliceBorders& s = c.slice;
  // The borders are in the file's pixels; the texture may be held smaller.
  const float kx = pw > 0 ? static_cast<float>(held.w) / pw : 1.0f;
  const float ky = ph > 0 ? static_cast<float>(held.h) / ph : 1.0f;
  const float srcX[4] = {0, std::round(s.left * kx), std::round((pw - s.right) * kx), static_cast<float>(held.w)};
  const float srcY[4] = {0, std::round(s.top * ky), std::round((ph - s.bottom) * ky), static_cast<float>(held.h)};
  float l = s.left * s.scale;
  float r = s.right * s.scale;
  float t = s.top * s.scale;
  float b = s.bottom * s.scale;
  if (l + r > c.rect.w && l + r > 0) {
    const float k = c.rect.w / (l + r);
    l *= k;
    r *= k;
  }
  if (t + b > c.rect.h && t + b > 0) {
    const float k = c.rect.h / (t + b);
    t *= k;
    b *= k;
  }
  const float dstX[4] = {c.rect.x, c.rect.x + l, c.rect.x + c.rect.w - r, c.rect.x + c.rect.w};
  const float dstY[4] = {c.rect.y, c.rect.y + t, c.rect.y + c.rect.h - b, c.rect.y + c.rect.h};
  // Pieces meet on whole output pixels; rounded apart, a scaled window shows seams between them.
  // SDL cuts a rectangle's corner and its size to whole pixels each on its own, so a piece is
  // given as its pixels plus a quarter: a value a hair under a whole pixel would lose it.
  float sx = 1;
  float sy = 1;
  SDL_RenderGetScale(sdl_, &sx, &sy);
  if (sx <= 0) sx = 1;
  if (sy <= 0) sy = 1;
  float pixelX[4];
  float pixelY[4];
  for (int i = 0; i < 4; ++i) {
    pixelX[i] = std::round(dstX[i] * sx);
    pixelY[i] = std::round(dstY[i] * sy);
  }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const SDL_Rect src{static_cast<int>(srcX[col]), static_cast<int>(srcY[row]),
                         static_cast<int>(srcX[col + 1] - srcX[col]), static_cast<int>(srcY[row + 1] - srcY[row])};
      const float w = pixelX[col + 1] - pixelX[col];
      const float h = pixelY[row + 1] - pixelY[row];
      if (w <= 0 || h <= 0) continue;
      const SDL_FRect dst{(pixelX[col] + 0.25f) / sx, (pixelY[row] + 0.25f) / sy, (w + 0.25f) / sx, (h + 0.25f) / sy};
      if (src.w <= 0 || src.h <= 0) continue;
      SDL_RenderCopyF(sdl_, texture, &src, &dst);
    }
  }
}

// Blocks with their own colours are painted with the label's colour baked in; plain ones
// are painted white and tinted, so a colour or alpha tween reuses one texture. A block with
// effects keeps the colours its style names (an outline stays the outline's colour): the
// label's colour is baked in as the letters' colour, or not used at all under a gradient, and
// only its alpha is applied when drawing.
namespace {
bool bakesLabelColour(const TextBlock& b) { return b.coloured || (b.effects.any() && b.effects.gradient.empty()); }
bool tintedByLabel(const TextBlock& b) { return !b.coloured && !b.effects.any(); }
}  // namespace

uint64_t Renderer::textKey(const DrawCommand& c, float pixelScale) {
  uint64_t key = c.text->hash ^ (static_cast<uint64_t>(std::lround(pixelScale * 4096)) * 0x9E3779B97F4A7C15ULL);
  if (bakesLabelColour(*c.text)) {
    key ^= (static_cast<uint64_t>(to8(c.color.r)) << 40 | static_cast<uint64_t>(to8(c.color.g)) << 48 |
            static_cast<uint64_t>(to8(c.color.b)) << 56) +
           0x632BE59BD9B4E019ULL;
  }
  return key;
}

// A frame drawn in part leaves most texts undrawn though they are on screen: their textures are
// marked as used all the same, so they are not let go and painted again when the region reaches them.
void Renderer::keepShownTexts(const DrawList& list) {
  for (const DrawCommand& c : list.commands()) {
    if (c.kind != DrawKind::Text || !c.text || c.text->pieces.empty()) continue;
    if (auto it = texts_.find(textKey(c, textPixelScale(c))); it != texts_.end()) it->second.lastUsed = presentCount_;
  }
}

Renderer::TextTexture* Renderer::textTexture(const DrawCommand& c, float pixelScale) {
  const TextBlock& block = *c.text;
  const uint64_t key = textKey(c, pixelScale);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = presentCount_;
    return &it->second;
  }
  const Color base = bakesLabelColour(block) ? c.color : Color{1, 1, 1, 1};
  SDL_Surface* surface = text_->renderBlock(block, base, pixelScale);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl_, surface);
  TextTexture entry{texture, surface->w, surface->h, presentCount_};
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  textPixels_ += static_cast<size_t>(entry.w) * static_cast<size_t>(entry.h);
  return &texts_.emplace(key, entry).first->second;
}

// Rasterised near the screen's own pixel size, so text stays sharp in any window. The size
// goes in steps of about 6 %, so a label whose scale is tweened reuses a few textures
// instead of painting a new one every frame.
float Renderer::textPixelScale(const DrawCommand& c) const {
  float sx = 1;
  float sy = 1;
  SDL_RenderGetScale(sdl_, &sx, &sy);
  const float objectScale = c.text->box.x > 0 ? c.rect.w / c.text->box.x : 1.0f;
  const float exact = std::clamp(std::min(sx, sy) * std::abs(objectScale), 0.05f, 8.0f);
  return std::exp2(std::round(std::log2(exact) * 12) / 12);
}

// Where a text's texture of w×h pixels, painted at `pixelScale`, lands in design units.
SDL_FRect Renderer::textPlacement(const DrawCommand& c, float pixelScale, int w, int h) const {
  const float objectScale = c.text->box.x > 0 ? c.rect.w / c.text->box.x : 1.0f;
  const float boxScaleY = c.text->box.y > 0 ? c.rect.h / c.text->box.y : objectScale;
  const float unitX = objectScale / pixelScale;  // design units per texture pixel
  const float unitY = boxScaleY / pixelScale;
  const auto margin = static_cast<float>(TextEngine::renderMargin(*c.text, pixelScale));
  const float marginX = unitX * margin;
  const float marginY = unitY * margin;
  return {c.rect.x + c.text->bounds.x * objectScale - marginX, c.rect.y + c.text->bounds.y * boxScaleY - marginY,
          static_cast<float>(w) * unitX, static_cast<float>(h) * unitY};
}

bool Renderer::prepare(const DrawList& list, double budgetSeconds) {
  if (!sdl_) return true;
  using SteadyClock = std::chrono::steady_clock;
  const auto until = SteadyClock::now() +
                     std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(budgetSeconds));
  for (const DrawCommand& c : list.commands()) {
    if (c.kind == DrawKind::Picture) {
      if (pictures_.count(c.picture.get())) continue;
      if (SteadyClock::now() >= until) return false;
      pictureTexture(c.picture, &c);
    } else if (c.kind == DrawKind::Text && c.text && !c.text->pieces.empty()) {
      if (SteadyClock::now() >= until) return false;
      textTexture(c, textPixelScale(c));
    }
  }
  return true;
}

void Renderer::drawText(const DrawCommand& c) {
  if (!c.text || c.text->pieces.empty()) return;
  const float pixelScale = textPixelScale(c);
  TextTexture* t = textTexture(c, pixelScale);
  if (!t) return;
  if (tintedByLabel(*c.text))
    SDL_SetTextureColorMod(t->texture, to8(c.color.r), to8(c.color.g), to8(c.color.b));
  else
    SDL_SetTextureColorMod(t->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t->texture, to8(c.color.a));
  const SDL_FRect dst = textPlacement(c, pixelScale, t->w, t->h);
  SDL_RenderCopyF(sdl_, t->texture, nullptr, &dst);
}

void Renderer::dropFullSizeOfCopiedPictures() {
  for (const auto& [key, copy] : scaled_) {
    if (!copy.texture || copy.seen != presentCount_) continue;
    auto it = pictures_.find(key.picture);
    if (it == pictures_.end() || !it->second.texture) continue;
    PictureTexture& full = it->second;
    const auto picture = full.picture.lock();
    if (!picture ||
        static_cast<size_t>(picture->width()) * static_cast<size_t>(picture->height()) < kFullSizeDropPixels)
      continue;
    if (full.fullSizeUsed + kScaledAge >= presentCount_) continue;
    SDL_DestroyTexture(full.texture);
    full.texture = nullptr;
    picture->decodeAgainWhenAsked();
  }
}

void Renderer::trimCaches() {
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    ScaledTexture& e = it->second;
    if (e.picture.expired() || e.seen + kScaledAge < presentCount_) {
      if (e.texture) {
        SDL_DestroyTexture(e.texture);
        scaledPixels_ -= static_cast<size_t>(it->first.w) * static_cast<size_t>(it->first.h);
      }
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.picture.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  if (prescales()) dropFullSizeOfCopiedPictures();
  if (presentCount_ % 64 != 0 && textPixels_ <= kTextPixelBudget) return;
  std::vector<std::pair<uint64_t, uint64_t>> byAge;  // (lastUsed, key)
  for (auto& [key, t] : texts_) byAge.emplace_back(t.lastUsed, key);
  std::sort(byAge.begin(), byAge.end());
  for (const auto& [used, key] : byAge) {
    const bool old = used + kTextTextureAge < presentCount_;
    if (!old && textPixels_ <= kTextPixelBudget) break;
    if (used + 1 >= presentCount_) break;  // on screen now
    auto it = texts_.find(key);
    textPixels_ -= static_cast<size_t>(it->second.w) * static_cast<size_t>(it->second.h);
    SDL_DestroyTexture(it->second.texture);
    texts_.erase(it);
  }
}

}  // namespace unveil
