#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/FrameChanges.hpp"
#include "platform/render/TextEngine.hpp"
#include "platform/resources/PictureScaler.hpp"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace unveil {

class Log;
class Picture;

struct RendererConfig {
  bool headless = true;
  int windowWidth = 540;
  int windowHeight = 960;
  std::string title = "Unveil";
  // Where the window opens (its top-left, in points); centred when unset or off every display.
  std::optional<int> windowX;
  std::optional<int> windowY;
  bool fullscreen = false;  // over the whole desktop display
  // The screen every draw list is laid out in, letterboxed into the window.
  Vec2 designSize{1080, 1920};
  // Headless: draw whenever the screen changed, as a window would (otherwise only screenshots draw).
  bool renderEveryFrame = false;
  // False: a picture's decoded pixels are let go once its texture is made (the texture holds
  // them from then on). A caller that reads the pixels after drawing keeps them.
  bool keepPicturePixels = true;
  // Where the framebuffer keeps its pixels between frames (SDL's software renderer, in a window
  // or headless), a frame repaints and presents only the part of the screen that changed since
  // the last presented one. A GPU backend always draws the whole frame.
  bool redrawChangedOnly = false;
  // SDL's software renderer scales a picture pixel by pixel on every draw: a picture shown at
  // the same size two frames running is drawn from a copy made once at its size on screen.
  bool prescalePictures = false;
};

// Draws a draw list: the design screen letterboxed into the window with black bars. Headless it paints with SDL's
// software renderer into a surface, so screenshots need no display. A frame is drawn only when its draw list differs
// from the last one presented or the window needs repainting, so an idle screen costs almost nothing.
class Renderer {
 public:
  Renderer(Log& log, RendererConfig config);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Whether frames are drawn at all: headless, only for screenshots unless asked to draw
  // every frame. The caller need not build a draw list when they are not.
  bool drawsFrames() const { return !config_.headless || config_.renderEveryFrame; }
  // Draws the list unless it is the one last presented (or frames are not drawn); `force`
  // draws anyway. Returns whether it drew.
  bool render(DrawList list, bool force = false);
  // Draws the list and writes it as PNG (window size). Works headless.
  bool saveScreenshot(DrawList list, const std::string& pngPath);
  // Writes the frame last presented as PNG, as it stands in the framebuffer, without drawing
  // (SDL's software renderer only: a GPU's presented buffer cannot be read back).
  bool savePresented(const std::string& pngPath);
  // Whether the last frame presented was drawn only where the screen changed.
  bool lastFramePartial() const { return lastPartial_; }
  // Pictures held as copies at their size on screen (see RendererConfig::prescalePictures).
  size_t scaledCopies() const;
  // Pictures held as textures at their own size.
  size_t fullSizeTextures() const;
  uint64_t presentCount() const { return presentCount_; }
  // Makes the picture's texture now, ahead of the frame that first draws it (kept while the
  // picture lives). False when it cannot be made.
  bool makeTexture(const std::shared_ptr<const Picture>& picture) { return pictureTexture(picture) != nullptr; }
  // Makes the textures the list's first draw would make (its pictures', its texts'), for about
  // `budgetSeconds`; true when none is left to make.
  bool prepare(const DrawList& list, double budgetSeconds);

  // Window pixels to design coordinates (through the letterbox). SDL's own mouse and touch
  // events on this renderer's window already arrive in design units (SDL maps them through
  // the renderer's logical size); this is for coordinates taken from the window itself.
  Vec2 windowToDesign(int x, int y) const;
  // The window was exposed or resized: the next render draws.
  void windowChanged() { needsRedraw_ = true; }
  // The screen the draw lists are laid out in from now on (portrait or wide), letterboxed into
  // the window at its drawable size, so a high-density window draws at its own pixels.
  void setDesignSize(Vec2 size);
  Vec2 designSize() const { return config_.designSize; }
  // The window's size in points (headless: the target's pixels).
  Vec2 windowSize() const;
  // Headless: a target of this size from now on, as a window resized to it would be (its
  // textures are made again as they are drawn). A window is resized by the desktop instead.
  void resizeHeadless(int width, int height);
  // The window over its whole display, or back in its own frame; false without a window.
  bool setFullscreen(bool fullscreen);
  bool fullscreen() const;

  SDL_Window* window() const { return window_; }
  TextEngine& text() { return *text_; }
  // "software-surface", "software-window" or the SDL driver name used for the window.
  const std::string& backendName() const { return backend_; }
  Vec2 outputSize() const;
  // Window pixels a design unit: what a picture's texture is made at (never above its own size).
  float drawScale() const;

 private:
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    uint64_t lastUsed = 0;
  };
  struct PictureTexture {
    std::weak_ptr<const Picture> picture;
    SDL_Texture* texture = nullptr;
    bool opaque = false;        // every pixel's alpha is 255: drawn without blending when untinted by alpha
    uint64_t fullSizeUsed = 0;  // the last frame (present number) drawn or scaled from this texture
    int w = 0;                  // the texture's size: the picture's at the draw scale it was made at
    int h = 0;
  };

  // A picture's copy at the pixel size it is shown at (software renderers).
  struct ScaledKey {
    const Picture* picture = nullptr;
    int w = 0;
    int h = 0;
    friend bool operator==(const ScaledKey&, const ScaledKey&) = default;
  };
  struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const {
      return std::hash<const void*>()(k.picture) ^ (static_cast<size_t>(k.w) * 0x9E3779B1u + static_cast<size_t>(k.h));
    }
  };
  struct ScaledTexture {
    std::weak_ptr<const Picture> picture;
    SDL_Texture* texture = nullptr;  // null until the picture is shown at this size a second frame
    bool opaque = false;
    uint64_t seen = 0;  // the last frame (present number) it was on screen at this size
  };

  void createHeadless();
  void createWindow();
  SDL_Window* openWindow();
  bool chooseWindowRenderer();
  void draw(const DrawList& list, const std::vector<Rect>* bounds = nullptr, const ScreenRegion* region = nullptr);
  bool keepsFramebuffer() const;
  FrameChanges::Drawing drawing() const;
  void presentRegion(const ScreenRegion& region);
  bool writeFramebuffer(const std::string& pngPath);
  void drawRect(const DrawCommand& c);
  void drawPicture(const DrawCommand& c);
  void drawSliced(const DrawCommand& c, SDL_Texture* texture, const PictureTexture& held);
  void drawText(const DrawCommand& c);
  float textPixelScale(const DrawCommand& c) const;
  SDL_FRect textPlacement(const DrawCommand& c, float pixelScale, int w, int h) const;
  void finishPresent(DrawList&& list, uint64_t hash, std::vector<Rect> bounds);
  // `shownBy`: the command about to draw it, whose size on screen the texture must cover.
  PictureTexture* pictureTexture(const std::shared_ptr<const Picture>& picture, const DrawCommand* shownBy = nullptr);
  PictureScaler::Size heldSize(const Picture& picture, const DrawCommand* shownBy) const;
  SDL_Texture* makePictureTexture(const Picture& picture, PictureScaler::Size size, bool& opaque, int& w, int& h);
  void dropFullSizeOfCopiedPictures();
  TextTexture* textTexture(const DrawCommand& c, float pixelScale);
  static uint64_t textKey(const DrawCommand& c, float pixelScale);
  void keepShownTexts(const DrawList& list);
  void trimCaches();
  void dropTextures();
  bool prescales() const;
  std::optional<ScaledKey> scaledKey(const DrawCommand& c) const;
  void prepareScaled(const DrawList& list);
  SDL_Texture* makeScaled(PictureTexture& source, const ScaledKey& key);
  bool clipsExactly(const DrawCommand& c) const;

  Log& log_;
  RendererConfig config_;
  // Made once the window is open: its font lookup runs on a thread, and X11 reads its input
  // method's tables several times more slowly in a process that has one (stdio's locks).
  std::unique_ptr<TextEngine> text_;
  std::string backend_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  SDL_Renderer* sdl_ = nullptr;
  uint64_t presentCount_ = 0;
  uint64_t lastHash_ = 0;
  bool needsRedraw_ = true;
  FrameChanges changes_;  // the frame last presented, which keeps its pictures alive (see DrawList::hash)
  bool lastPartial_ = false;
  std::unordered_map<const Picture*, PictureTexture> pictures_;
  std::unordered_map<uint64_t, TextTexture> texts_;
  std::unordered_map<ScaledKey, ScaledTexture, ScaledKeyHash> scaled_;
  size_t scaledPixels_ = 0;
  size_t textPixels_ = 0;
};

}  // namespace unveil
