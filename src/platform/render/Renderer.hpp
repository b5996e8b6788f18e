#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/TextEngine.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace unveil {

class Graphic;
class Log;
class Picture;
class ScreenObject;
class World;
struct WorldMap;

struct RendererConfig {
  bool headless = true;
  int windowWidth = 540;
  int windowHeight = 960;
  std::string title = "Unveil";
  // Headless: draw whenever the screen changed, as a window would (otherwise only screenshots draw).
  bool renderEveryFrame = false;
};

// Draws the world: the design screen (1080×1920) letterboxed into the window with black
// bars. Headless it paints with SDL's software renderer into a surface, so screenshots need
// no display. A frame is drawn only when its draw list differs from the last one presented
// or the window needs repainting, so an idle screen costs almost nothing.
class Renderer {
 public:
  Renderer(Log& log, RendererConfig config);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Roots in Canvas sortingOrder (ties by root order), depth first, shown objects only,
  // CanvasGroup alpha multiplied down, clips from ClipProvider components. Returns whether it drew.
  bool render(World& world, bool force = false);
  // Draws the current frame and writes it as PNG (window size). Works headless.
  bool saveScreenshot(World& world, const std::string& pngPath);
  uint64_t presentCount() const { return presentCount_; }

  // Window pixels to design coordinates (through the letterbox). SDL's own mouse and touch
  // events on this renderer's window already arrive in design units (SDL maps them through
  // the renderer's logical size); this is for coordinates taken from the window itself.
  Vec2 windowToDesign(int x, int y) const;
  // The window was exposed or resized: the next render draws.
  void windowChanged() { needsRedraw_ = true; }

  // The shown Graphics in draw order (last is topmost) with where they are on screen.
  struct Hit {
    Ref<Graphic> graphic;
    Rect rect;                  // design coordinates
    std::optional<Rect> clip;   // touches outside it miss
    bool raycast = false;       // takes touches: its own flag and every CanvasGroup's blocksRaycasts
    bool interactable = true;   // every CanvasGroup above it is interactable
    float alpha = 1;            // CanvasGroup alpha multiplied down (colour alpha not included)
  };
  std::vector<Hit> hitList(World& world) const;

  // The draw list of the world as it stands (what the next render would compare and draw).
  DrawList buildDrawList(World& world) const;

  SDL_Window* window() const { return window_; }
  TextEngine& text() { return text_; }
  // "software-surface", "software-window" or the SDL driver name used for the window.
  const std::string& backendName() const { return backend_; }
  Vec2 outputSize() const;

 private:
  struct Visit;
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    uint64_t lastUsed = 0;
  };
  struct PictureTexture {
    std::weak_ptr<const Picture> picture;
    SDL_Texture* texture = nullptr;
    bool opaque = false;  // every pixel's alpha is 255: drawn without blending when untinted by alpha
  };

  void createHeadless();
  void createWindow();
  bool chooseWindowRenderer();
  void walk(World& world, const std::function<void(const Visit&)>& onGraphic,
            const std::function<void(const Rect&)>& onPushClip, const std::function<void()>& onPopClip) const;
  void draw(const DrawList& list);
  void drawRect(const DrawCommand& c);
  void drawPicture(const DrawCommand& c);
  void drawSliced(const DrawCommand& c, SDL_Texture* texture);
  void drawText(const DrawCommand& c);
  void finishPresent(DrawList&& list, uint64_t hash);
  PictureTexture* pictureTexture(const std::shared_ptr<const Picture>& picture);
  TextTexture* textTexture(const DrawCommand& c, float pixelScale);
  void trimCaches();

  Log& log_;
  RendererConfig config_;
  TextEngine text_;
  std::string backend_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  SDL_Renderer* sdl_ = nullptr;
  uint64_t presentCount_ = 0;
  uint64_t lastHash_ = 0;
  bool needsRedraw_ = true;
  DrawList presented_;  // keeps the pictures it shows alive (see DrawList::hash)
  std::unordered_map<const Picture*, PictureTexture> pictures_;
  std::unordered_map<uint64_t, TextTexture> texts_;
  size_t textPixels_ = 0;
};

}  // namespace unveil
