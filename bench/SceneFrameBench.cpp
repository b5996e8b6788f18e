// Every scene of the build list as the player has it, side by side in one run:
//  - frame CPU against the bare SDL loop drawing the scene's own draw list (target <= 1.3x),
//    with something kept moving so that every frame is drawn, as the bare loop does;
//  - the scene's load time from its file (the first load, pictures decoded; and again with
//    its pictures still held, which is the loader's own part);
//  - frame times across 20 level changes of the single-screen game and a change to the game
//    scene, every frame drawn: the steady (median) frame, the 99th percentile and the worst
//    (target: no frame over 2x the steady frame).
//
//   SceneFrameBench              headless software surface 540x960
//   SceneFrameBench --frames N   frames per cost measurement (default 300)
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BareLoop.hpp"
#include "app/Driver.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Paths.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScreenWalker.hpp"
#include "platform/ui/UiTweens.hpp"

using namespace unveil;
using namespace unveil::bench;

namespace {

std::shared_ptr<const Settings> shippedSettings() {
  std::ifstream in(Paths::shippedResources() + "/settings.toml", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> errors;
  auto parsed = Settings::parse(text.str(), "settings.toml", nullptr, errors);
  if (!parsed) {
    std::fprintf(stderr, "the shipped settings do not read\n");
    std::exit(1);
  }
  return std::make_shared<const Settings>(std::move(*parsed));
}

std::unique_ptr<Engine> makeEngine() {
  EngineConfig c;
  c.consoleLog = false;
  c.realAudio = false;
  c.headless = true;
  c.headlessRenderEveryFrame = true;
  c.keepPicturePixels = true;  // the bare loop makes its own textures from them
  c.seed = 7;
  c.settings = shippedSettings();
  c.resourceRoots = {Paths::shippedResources()};
  auto engine = std::make_unique<Engine>(c);
  std::vector<std::string> errors;
  if (!game::registerGameScenes(*engine, errors)) {
    std::fprintf(stderr, "the scenes do not register: %s\n", errors.front().c_str());
    std::exit(1);
  }
  // A returning player of both lines, with the level order in file order.
  PlayerStore& s = engine->store();
  s.setInt("isOnBoarding", 1);
  s.setString("PlayerName", "Ayla");
  s.setString("Pname", "Ayla");
  s.setInt("CurrentIP", 120);
  s.setInt("CurrentKeys", 5);
  s.setString("TutFirst", "HIDE");
  s.setInt("FirstGame", 178);
  s.setInt("ChampionsCount", 178);
  for (int i = 0; i < 178; ++i) s.setInt("ChampionIndex_" + std::to_string(i), i);
  return engine;
}

double ms(double seconds) { return seconds * 1000; }

// Keeps every frame different from the last: the smallest shown picture darkens a little. Its
// alpha stays: a fading picture would be blended where the bare loop, which captured it opaque,
// copies it.
void keepMoving(Engine& engine, int frames) {
  Image* smallest = nullptr;
  float area = 0;
  for (Image* image : engine.world().findComponents<Image>()) {
    const Rect r = image->object().worldRect();
    if (!image->object().activeInHierarchy() || r.w * r.h <= 0) continue;
    if (!smallest || r.w * r.h < area) smallest = image, area = r.w * r.h;
  }
  if (!smallest) return;
  TweenOptions linear;
  linear.ease = Ease::Linear;
  Color to = smallest->color();
  to.r *= 0.9f;
  to.g *= 0.9f;
  to.b *= 0.9f;
  tweenColor(*smallest, to, (frames + 120) / 60.0, linear);
}

void frameCost(const std::string& scene, int frames) {
  Cost engineCost{};
  DrawList list;
  size_t commands = 0;
  {
    auto engine = makeEngine();
    engine->world().loadScene(scene);
    engine->advance(3.0);
    if (engine->world().activeScene() != scene) engine->world().loadScene(scene), engine->runFrames(2);
    if (scene == "SingleScreen") {
      Driver driver(*engine);
      driver.execute("click LoadGame");
    }
    // A screen that moves on by itself (the boot screen) stays for the measurement.
    for (Component* loader : engine->world().findComponentsByType("GameLoad")) engine->world().cancelInvokesOf(*loader);
    keepMoving(*engine, frames);
    engine->frame(1.0 / 60);
    list = ScreenWalker::drawList(engine->world());
    commands = list.size();
    engineCost = measure(frames, [&](int) { engine->frame(1.0 / 60); });
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_RenderSetLogicalSize(r, 1080, 1920);
  Cost bareCost{};
  {
    BareLoop bare(r, list, 0.5f);
    bareCost = measure(frames, [&](int n) { bare.frame(n); });
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  std::printf("frame %-13s engine %7.3f ms CPU, bare SDL %7.3f ms CPU, ratio %5.2f x (target <= 1.30), %zu draws\n",
              scene.c_str(), engineCost.cpuMs, bareCost.cpuMs, engineCost.cpuMs / bareCost.cpuMs, commands);
}

void loadTime(const std::string& scene) {
  auto engine = makeEngine();
  double t0 = wallSeconds();
  engine->world().loadScene(scene);
  engine->runFrames(1);
  const double first = wallSeconds() - t0;
  // Again, with the pictures of the first load still on screen-ready objects elsewhere: hold
  // them by loading over a scene that keeps nothing, then measure only the tree being built.
  std::vector<std::shared_ptr<Picture>> held;
  for (Image* image : engine->world().findComponents<Image>(true)) {
    if (image->picture()) held.push_back(image->picture());
  }
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    engine->world().loadScene(scene == "Boot" ? "SingleScreen" : "Boot");
    engine->runFrames(1);
    t0 = wallSeconds();
    engine->world().loadScene(scene);
    engine->runFrames(1);
    best = std::min(best, wallSeconds() - t0);
  }
  std::printf("load  %-13s first %7.1f ms (pictures decoded), again %7.2f ms (pictures held)\n", scene.c_str(),
              ms(first), ms(best));
}

void levelChanges() {
  auto engine = makeEngine();
  Driver driver(*engine);
  engine->world().loadScene("SingleScreen");
  engine->advance(1.0);
  driver.execute("click LoadGame");
  engine->advance(1.0);
  std::vector<double> times;
  std::vector<double> steady;
  auto timedFrames = [&](int n, std::vector<double>& into) {
    for (int i = 0; i < n; ++i) {
      const double t0 = wallSeconds();
      engine->frame(1.0 / 60);
      into.push_back(ms(wallSeconds() - t0));
    }
  };
  timedFrames(120, steady);
  // The first twenty names of the question file, the order the store was given.
  std::vector<std::string> names;
  {
    std::ifstream in(Paths::shippedResources() + "/MyData.txt", std::ios::binary);
    for (std::string line; names.size() < 20 && std::getline(in, line);) {
      const size_t a = line.find('/');
      const size_t b = a == std::string::npos ? a : line.find('/', a + 1);
      if (b != std::string::npos) names.push_back(line.substr(a + 1, b - a - 1));
    }
  }
  int changed = 0;
  for (int level = 0; level < 20; ++level) {
    const int before = engine->store().getInt("CurrentLevel", 1);
    driver.execute("type PlayerAnswerText " + names[static_cast<size_t>(level)]);
    driver.execute("call GameController.DoneButton");
    timedFrames(180, times);  // the win, the banner, the next level two seconds later
    changed += engine->store().getInt("CurrentLevel", 1) != before;
  }
  driver.execute("click BackButton");
  timedFrames(30, times);
  const size_t levelFrames = times.size();
  // The old scene plays on while the new one's pictures are read and decoded on worker threads.
  engine->world().loadScene("GameScene");
  int framesToChange = 0;
  while (engine->world().activeScene() != "GameScene" && framesToChange < 6000) {
    timedFrames(1, times);
    ++framesToChange;
  }
  timedFrames(180, times);
  const double worstLevelFrame = *std::max_element(times.begin(), times.begin() + static_cast<long>(levelFrames));
  const double sceneChangeFrame = *std::max_element(times.begin() + static_cast<long>(levelFrames), times.end());
  std::vector<double> sortedSteady = steady;
  std::sort(sortedSteady.begin(), sortedSteady.end());
  const double median = sortedSteady[sortedSteady.size() / 2];
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const double p99 = sorted[static_cast<size_t>(static_cast<double>(sorted.size()) * 0.99)];
  const double worst = sorted.back();
  const auto over = std::count_if(times.begin(), times.end(), [&](double t) { return t > 2 * median; });
  std::printf(
      "level changes: %d of 20 levels won, then the game scene; steady frame %.3f ms, p99 %.3f ms (%.2f x), "
      "worst %.3f ms (%.2f x), %ld of %zu frames over 2x the steady frame (target: none)\n",
      changed, median, p99, p99 / median, worst, worst / median, static_cast<long>(over), times.size());
  std::printf(
      "  worst frame of the level changes %.3f ms (%.2f x); the worst frame of the change to the game scene %.1f ms "
      "(%.2f x), the change done in frame %d\n",
      worstLevelFrame, worstLevelFrame / median, sceneChangeFrame, sceneChangeFrame / median, framesToChange);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 300;
  if (argc >= 3 && std::strcmp(argv[1], "--frames") == 0) frames = std::max(10, std::atoi(argv[2]));
  const std::vector<std::string> scenes = shippedSettings()->getStringList("Build", "scenes");
  for (const auto& scene : scenes) frameCost(scene, frames);
  for (const auto& scene : scenes) loadTime(scene);
  levelChanges();
  return 0;
}
