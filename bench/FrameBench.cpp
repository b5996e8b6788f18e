// Whole-frame CPU cost of a busy scene (60 controls, 20 texts, one tween running) against a
// bare SDL loop that draws the same rectangles, pictures and texts into the same kind of
// target, side by side in one run; and start-up to the first presented frame against a bare
// SDL program that creates its surface or window and renderer and presents once (BareStartup.h),
// run from this binary and as a program that links SDL alone. Targets: both ≤ 1.3×.
//
//   FrameBench              headless surface, and a window too when DISPLAY is set
//   FrameBench --frames N   frames per measurement (default 600)
#include <SDL.h>
#include <SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BareLoop.hpp"
#include "BareStartup.h"
#include "game/scenes/GameScenes.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/ScreenWalker.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiTweens.hpp"

extern char** environ;

using namespace unveil;
using namespace unveil::bench;

namespace {

std::shared_ptr<Picture> icon(int seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 128; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 128; ++x) {
      const auto v = static_cast<Uint8>((x * (seed + 3) + y * 5) & 0xFF);
      row[x] = SDL_MapRGBA(s->format, v, static_cast<Uint8>(255 - v), static_cast<Uint8>(seed * 40), 255);
    }
  }
  return Picture::fromSurface("Bench/" + std::to_string(seed), s);
}

ScreenObject& placed(ScreenObject& o, float x, float y, float w, float h) {
  o.transform().anchorMin = {0, 0};
  o.transform().anchorMax = {0, 0};
  o.transform().pivot = {0, 0};
  o.transform().position = {x, y};
  o.transform().size = {w, h};
  return o;
}

// 60 images (backdrop, header, 48 picture buttons, 10 covers) and 20 labels in several
// scripts, one of them best fit and one rich; a cover's alpha tween keeps every frame changing.
void buildBusyScene(World& world) {
  auto& canvas = world.createObject("Canvas");
  canvas.transform().stretchToParent();
  canvas.add<Canvas>();
  placed(canvas.createChild("Backdrop"), 0, 0, 1080, 1920).add<Image>(icon(0));
  placed(canvas.createChild("Header"), 0, 0, 1080, 160).add<Image>(Color{0.1f, 0.1f, 0.2f, 0.9f});
  auto& grid = placed(canvas.createChild("Grid"), 60, 240, 960, 1440);
  grid.add<CanvasGroup>().setAlpha(0.95f);
  const char* names[] = {"Zeus", "Ζεύς", "제우스", "宙斯", "ゼウス", "Hera", "Ήρα", "Athena"};
  int labels = 0;
  for (int i = 0; i < 48; ++i) {
    const int column = i % 6;
    const int row = i / 6;
    auto& button = placed(grid.createChild("Button" + std::to_string(i)), static_cast<float>(column) * 160,
                          static_cast<float>(row) * 180, 150, 170);
    button.add<Image>(icon(1 + i % 5));
    if (labels < 16) {
      auto& text = placed(button.createChild("Text"), 0, 120, 150, 50).add<Text>(names[i % 8]);
      text.setFontSize(34);
      text.setAlignment(TextAnchor::MiddleCenter);
      ++labels;
    }
  }
  for (int i = 0; i < 10; ++i) {
    auto& cover =
        placed(canvas.createChild("Cover" + std::to_string(i)), 60 + static_cast<float>(i) * 96, 1720, 90, 90);
    cover.add<Image>(Color{0.9f, 0.6f, 0.1f, 1});
  }
  auto& title = placed(canvas.createChild("Title"), 40, 30, 1000, 100).add<Text>("UNVEIL THE CHAMPION");
  title.setBestFit(true);
  title.setBestFitRange(20, 90);
  title.setAlignment(TextAnchor::MiddleCenter);
  auto& rich = placed(canvas.createChild("Score"), 40, 170, 1000, 60)
                   .add<RichText>("<b>IP</b> <color=#FFD700>120</color> · Keys 5");
  rich.setFontSize(40);
  placed(canvas.createChild("Answer"), 40, 1640, 1000, 70).add<Text>("Ζεύς 제우스 宙斯 ゼウス").setFontSize(44);
  placed(canvas.createChild("Level"), 40, 1840, 1000, 60).add<Text>("Level 42").setFontSize(40);
  TweenOptions linear;
  linear.ease = Ease::Linear;
  auto* cover = world.findPath("Canvas/Cover3")->get<Image>();
  tweenAlpha(*cover, 0.0f, 600, linear);
}

// Returns the backend the engine drew with.
std::string frameCost(bool window, int frames) {
  EngineSide side;
  double idleCost = 0;
  uint64_t idlePresents = 0;
  {
    Engine engine(frameBenchConfig(window));
    if (window && !engine.renderer().window()) {
      std::printf("window: could not open one, skipped\n");
      return "";
    }
    buildBusyScene(engine.world());
    engine.frame(1.0 / 60);
    side = measureEngine(engine, frames, [](int) {});
    // The same scene with nothing moving: the frame only finds out that nothing changed.
    engine.world().tweens().cancelOwnedBy(*engine.world().findPath("Canvas/Cover3")->get<Image>());
    engine.frame(1.0 / 60);
    const uint64_t idleBefore = engine.renderer().presentCount();
    const Cost idle = measure(frames, [&](int) {
      SDL_PumpEvents();
      engine.frame(1.0 / 60);
    });
    idleCost = idle.cpuMs;
    idlePresents = engine.renderer().presentCount() - idleBefore;
  }

  const Cost bareCost = measureBareLoop(window, side, frames);
  reportCosts(window ? "window under $DISPLAY, backend " + side.backend : "headless software surface 540x960", side,
              bareCost, frames);
  std::printf(
      "  idle frame    %7.4f ms CPU with nothing moving, %llu/%d frames presented (1%% of a core at 60 fps: 0.167 "
      "ms)\n",
      idleCost, static_cast<unsigned long long>(idlePresents), frames + 30);
  return side.backend;
}

// Why the window backend is what it is: the same bare loop through each of SDL's renderers.
void backendCosts(int frames) {
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  std::printf("bare loop per window backend (same scene):\n");
  for (const char* which : {"software (SDL_FRAMEBUFFER_ACCELERATION=0)", "accelerated (SDL default)"}) {
    const bool software = which[0] == 's';
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
    SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 540, 960, 0);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    SDL_RenderSetLogicalSize(r, 1080, 1920);
    DrawList list;
    {
      Engine engine(frameBenchConfig(false));
      buildBusyScene(engine.world());
      list = ScreenWalker::drawList(engine.world());
    }
    Cost c{};
    {
      BareLoop bare(r, list, 0.5f);
      c = measure(frames / 2, [&](int n) {
        SDL_PumpEvents();
        bare.frame(n);
      });
    }
    std::printf("  %-42s renderer %-10s %7.3f ms CPU (%7.3f ms wall)\n", which, info.name, c.cpuMs, c.wallMs);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// --- start-up: each variant is a fresh process, timed from spawn to its first present -----

int startupChild(const std::string& mode, bool window) {
  if (mode.starts_with("bare")) {
    const BareStartupTarget target = !window                   ? kBareHeadless
                                     : mode == "bare-software" ? kBareWindowSoftware
                                                               : kBareWindow;
    std::_Exit(bareStartupFirstFrame(target));
  }
  Engine engine(frameBenchConfig(window));
  if (mode == "engine-boot") {
    std::vector<std::string> sceneErrors;
    game::registerGameScenes(engine, sceneErrors);
    engine.world().loadScene(0);
  } else {
    buildBusyScene(engine.world());
  }
  engine.frame(1.0 / 60);
  const bool presented = engine.renderer().presentCount() > 0;
  std::printf("%.9f\n", presented ? wallSeconds() : 0.0);
  std::fflush(stdout);
  std::_Exit(0);
}

// Milliseconds from spawning `argv` to the first present it reports; -1 when it reports none.
double spawnAndTime(std::vector<std::string> args) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const double start = wallSeconds();
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return -1;
  }
  char buf[64] = {};
  const ssize_t n = read(out[0], buf, sizeof buf - 1);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (n <= 0) return -1;
  const double presentedAt = std::atof(buf);
  return presentedAt > 0 ? (presentedAt - start) * 1000 : -1;
}

// The engine against the bare SDL program, both in this binary (so both load every library the
// game links) and with the renderer the engine chose; and the bare program built on its own
// (BareSdlStartup, linking SDL alone), which shows what loading the game's libraries costs.
void startup(const std::string& self, bool window, const std::string& engineBackend) {
  constexpr int kRuns = 25;
  const bool software = window && engineBackend == "software-window";
  const std::string target = window ? "window" : "headless";
  const std::string separate = self.substr(0, self.rfind('/') + 1) + "BareSdlStartup";
  const std::string sameRenderer = software ? "bare-software" : "bare";
  std::map<std::string, std::vector<std::string>> commands = {
      {sameRenderer, {self, "--startup-child", sameRenderer, target}},
      {"engine-boot", {self, "--startup-child", "engine-boot", target}},
      {"engine-busy", {self, "--startup-child", "engine-busy", target}},
      {"separate", {separate, window ? (software ? "window-software" : "window") : "headless"}},
  };
  std::map<std::string, std::vector<double>> times;
  for (int i = 0; i < kRuns; ++i) {
    // Interleaved, so disk and font caches favour none of them.
    for (const auto& [mode, args] : commands) times[mode].push_back(spawnAndTime(args));
  }
  // The window's other renderer is only shown: measured apart, its far heavier GL start (Mesa's
  // threads) does not run among the starts compared.
  const std::string otherRenderer = software ? "bare" : "bare-software";
  if (window) {
    for (int i = 0; i < kRuns; ++i) {
      times[otherRenderer].push_back(spawnAndTime({self, "--startup-child", otherRenderer, target}));
    }
  }
  auto median = [&](const std::string& m) {
    auto v = times[m];
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double bare = median(sameRenderer);
  const double alone = median("separate");
  const double boot = median("engine-boot");
  std::printf("start-up to first presented frame, %s (median of %d fresh processes each):\n", target.c_str(), kRuns);
  if (window) {
    std::printf("  bare SDL program (default renderer)          %7.1f ms\n", median("bare"));
    std::printf("  bare SDL program (software renderer)         %7.1f ms\n", median("bare-software"));
    std::printf("  the engine draws with %s: the bare program with the %s renderer is its reference\n",
                engineBackend.c_str(), software ? "software" : "default");
  } else {
    std::printf("  bare SDL program (software surface)          %7.1f ms\n", bare);
  }
  if (alone > 0) {
    std::printf(
        "  bare SDL program built alone (SDL only)      %7.1f ms   (the game's libraries cost %.1f ms to load)\n",
        alone, bare - alone);
  } else {
    std::printf("  bare SDL program built alone: %s did not run\n", separate.c_str());
  }
  std::printf("  engine + boot scene                          %7.1f ms   ratio %5.2f x  (target <= 1.30)", boot,
              boot / bare);
  if (alone > 0) std::printf(", %4.1f x the program with SDL alone", boot / alone);
  std::printf("\n  engine + busy scene                          %7.1f ms   ratio %5.2f x\n", median("engine-busy"),
              median("engine-busy") / bare);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--startup-child") == 0) {
    return startupChild(argv[2], std::strcmp(argv[3], "window") == 0);
  }
  int frames = 600;
  if (argc >= 3 && std::strcmp(argv[1], "--frames") == 0) frames = std::max(10, std::atoi(argv[2]));
  const bool display = std::getenv("DISPLAY") != nullptr;
  startup(argv[0], false, frameCost(false, frames));
  if (display) {
    const std::string backend = frameCost(true, frames);
    backendCosts(frames);
    if (!backend.empty()) startup(argv[0], true, backend);
  } else {
    std::printf("no DISPLAY: window measurements skipped (run under xvfb-run for them)\n");
  }
  return 0;
}
