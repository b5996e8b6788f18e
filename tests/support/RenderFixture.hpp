#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/ScreenWalker.hpp"

namespace unveil::test {

// A headless engine that draws whenever the screen changed (as a window does), and helpers to
// place objects by their design rectangle and to read back what was drawn.
class RenderFixture : public ::testing::Test {
 public:
  static EngineConfig config(bool drawWhenChanged = true, uint64_t seed = 7) {
    EngineConfig c;
    c.capture = EngineConfig::kCaptureLimit;
    c.consoleLog = false;
    c.realAudio = false;
    c.headlessRenderEveryFrame = drawWhenChanged;
    c.seed = seed;
    return c;
  }

 protected:
  World& world() { return engine.world(); }
  Renderer& renderer() { return engine.renderer(); }
  // The world as it stands, through the renderer (as a frame would); returns whether it drew.
  bool render(bool force = false) { return renderer().render(ScreenWalker::drawList(world()), force); }

  // An object whose rectangle is `r` in its parent's coordinates (top-left anchored).
  static ScreenObject& place(ScreenObject& o, const Rect& r) {
    o.transform().anchorMin = {0, 0};
    o.transform().anchorMax = {0, 0};
    o.transform().pivot = {0, 0};
    o.transform().position = {r.x, r.y};
    o.transform().size = {r.w, r.h};
    return o;
  }
  ScreenObject& object(const std::string& name, const Rect& r, ScreenObject* parent = nullptr) {
    return place(parent ? parent->createChild(name) : world().createObject(name), r);
  }

  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(tempDir(), ec);
  }

  static std::filesystem::path tempDir() {
    return std::filesystem::temp_directory_path() / ("unveil-render-" + std::to_string(::getpid()));
  }
  static std::string tempPng(const std::string& name) {
    std::filesystem::create_directories(tempDir());
    return (tempDir() / name).string();
  }

  // Screenshot decoded back into RGBA32 (the caller frees it).
  SDL_Surface* shot(const std::string& name) {
    const std::string path = tempPng(name);
    EXPECT_TRUE(engine.saveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
  }

  struct Pixel {
    int r, g, b, a;
  };
  static Pixel pixel(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // The pixel under a design coordinate (the screenshot is window-sized).
  static Pixel designPixel(SDL_Surface* s, float x, float y) {
    return pixel(s, static_cast<int>(x * static_cast<float>(s->w) / World::kDesignSize.x),
                 static_cast<int>(y * static_cast<float>(s->h) / World::kDesignSize.y));
  }

  Engine engine{config()};
};

}  // namespace unveil::test
