// Whole-frame CPU cost of the game scene as the player has it, against a bare SDL loop that
// draws the same draw list (the scene's own pictures, rectangles and texts) with plain SDL calls
// into the same kind of target, side by side in one run. Two moments of play: a level on screen
// with the answer being typed (the caret blinks), and the answer banner of a kill streak running
// over it (tweens every frame, the full-screen backdrop). The engine presents only the frames
// that differ from the last; a third measurement keeps something moving on every frame (the
// level counter's panel fading), so that each frame is drawn, as the bare loop does. Target: <= 1.3x.
//
//   GameSceneBench              headless surface, and a window too when DISPLAY is set
//   GameSceneBench --frames N   frames per measurement (default 600)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BareLoop.hpp"
#include "game/feedback/CorrectAnswerController.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/ScreenWalker.hpp"
#include "platform/ui/UiTweens.hpp"

using namespace unveil;
using namespace unveil::bench;

namespace {

constexpr int kBannerFrames = 165;  // a banner's 2.75 s at 60 frames a second

EngineConfig benchConfig(bool window) {
  EngineConfig c;
  c.consoleLog = false;
  c.realAudio = false;
  c.headless = !window;
  c.headlessRenderEveryFrame = true;
  c.keepPicturePixels = true;  // the bare loop makes its own textures from them
  c.windowDrawSavings = false;  // the bare loop draws whole frames, scaling as it draws
  return c;
}

// A returning player on level 3 with one cover paid, typing the answer.
bool openLevel(Engine& engine) {
  std::vector<std::string> errors;
  if (!engine.registerSceneFiles({"GameScene"}, errors)) {
    std::printf("the game scene does not load: %s\n", errors.front().c_str());
    return false;
  }
  PlayerStore& store = engine.store();
  store.setInt("CurrentIP", 120);
  store.setInt("CurrentKeys", 5);
  store.setInt("CurrentData", 2);
  store.setString("Pname", "Ayla");
  store.setString("TutFirst", "HIDE");
  engine.world().loadScene("GameScene");
  engine.frame(1.0 / 60);
  engine.advance(2.0);  // the music has come in and sunk under play
  ScreenObject* field = engine.world().find("PlayerAnswerText", true);
  if (!field) return false;
  field->get<InputField>()->activate();
  field->get<InputField>()->setText("POSEI");
  engine.frame(1.0 / 60);
  return true;
}

void startBanner(Engine& engine) {
  if (auto* banner = engine.world().findComponent<game::CorrectAnswerController>(true)) banner->PlayAnimation_New(3);
}

struct Moment {
  const char* name;
  bool banner;
  bool everyFrame;
};

// The level counter's panel fades a little over the whole measurement: every frame differs from
// the last.
void keepMoving(Engine& engine, int frames) {
  ScreenObject* panel = engine.world().find("CurrentLevelPanel", true);
  if (!panel) return;
  TweenOptions linear;
  linear.ease = Ease::Linear;
  tweenAlpha(*panel->get<Image>(), 0.5f, (frames + 60) / 60.0, linear);
}

void frameCost(bool window, int frames) {
  for (const Moment& moment : {Moment{"level on screen, answer being typed", false, false},
                               Moment{"kill-streak banner over the level", true, false},
                               Moment{"level on screen, every frame drawn", false, true}}) {
    Cost engineCost{};
    size_t commands = 0;
    uint64_t presents = 0;
    float pixelScale = 0.5f;
    std::string backend;
    DrawList list;
    {
      Engine engine(benchConfig(window));
      if (window && !engine.renderer().window()) {
        std::printf("window: could not open one, skipped\n");
        return;
      }
      backend = engine.renderer().backendName();
      if (!openLevel(engine)) return;
      if (moment.banner) {
        startBanner(engine);
        engine.advance(1.0);  // the picture fully in
      }
      if (moment.everyFrame) keepMoving(engine, frames);
      list = ScreenWalker::drawList(engine.world());
      commands = list.size();
      const uint64_t before = engine.renderer().presentCount();
      engineCost = measure(frames, [&](int n) {
        if (moment.banner && n % kBannerFrames == 0) startBanner(engine);
        SDL_PumpEvents();
        engine.frame(1.0 / 60);
      });
      presents = engine.renderer().presentCount() - before;
      const Vec2 out = engine.renderer().outputSize();
      pixelScale = std::min(out.x / World::kDesignSize.x, out.y / World::kDesignSize.y);
    }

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
    Cost bareCost{};
    {
      BareLoop bare(r, list, pixelScale);
      bareCost = measure(frames, [&](int n) {
        SDL_PumpEvents();
        bare.frame(n);
      });
    }
    SDL_DestroyRenderer(r);
    if (surface) SDL_FreeSurface(surface);
    if (w) SDL_DestroyWindow(w);
    if (window) SDL_QuitSubSystem(SDL_INIT_VIDEO);

    std::printf("%s: %s\n", window ? ("window under $DISPLAY, backend " + backend).c_str() : "headless software surface 540x960",
                moment.name);
    std::printf("  engine frame  %7.3f ms CPU (%7.3f ms wall), %zu draw commands, %llu/%d frames presented\n",
                engineCost.cpuMs, engineCost.wallMs, commands, static_cast<unsigned long long>(presents), frames + 30);
    std::printf("  bare SDL loop %7.3f ms CPU (%7.3f ms wall)\n", bareCost.cpuMs, bareCost.wallMs);
    std::printf("  ratio         %7.2f x  (target <= 1.30)\n", engineCost.cpuMs / bareCost.cpuMs);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  if (argc >= 3 && std::strcmp(argv[1], "--frames") == 0) frames = std::max(10, std::atoi(argv[2]));
  frameCost(false, frames);
  if (std::getenv("DISPLAY")) frameCost(true, frames);
  else std::printf("no DISPLAY: window measurements skipped (run under xvfb-run for them)\n");
  return 0;
}
