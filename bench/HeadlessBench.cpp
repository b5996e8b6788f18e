// Frames per second of headless automation on the game's own scenes (the driven clock:
// `wait 60` must take well under a second), and start-up of a headless engine.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/GameScenes.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"

using namespace unveil;

namespace {

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A quiet headless engine with the build list's scenes.
std::unique_ptr<Engine> gameEngine() {
  EngineConfig config;
  config.consoleLog = false;
  config.realAudio = false;
  auto engine = std::make_unique<Engine>(config);
  std::vector<std::string> sceneErrors;
  game::registerGameScenes(*engine, sceneErrors);
  return engine;
}

void measureScene(int buildIndex) {
  const std::unique_ptr<Engine> owned = gameEngine();
  Engine& engine = *owned;
  if (buildIndex >= static_cast<int>(engine.world().buildList().size())) return;
  engine.world().loadScene(buildIndex);
  engine.frame(1.0 / 60);
  engine.advance(1.0);  // past start-up work
  const int frames = 6000;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) engine.frame(1.0 / 60);
  double elapsed = seconds(std::chrono::steady_clock::now() - start);
  std::printf("scene %-14s %8.0f frames/s headless (%d frames in %.3f s; target >= 2000)\n",
              engine.world().buildList()[static_cast<size_t>(buildIndex)].c_str(), frames / elapsed, frames, elapsed);
}

}  // namespace

int main() {
  auto start = std::chrono::steady_clock::now();
  {
    const std::unique_ptr<Engine> engine = gameEngine();
    engine->world().loadScene(0);
    engine->frame(1.0 / 60);
  }
  std::printf("headless engine start-up and first frame: %.1f ms\n",
              seconds(std::chrono::steady_clock::now() - start) * 1000);
  for (int i = 0; i < 4; ++i) measureScene(i);
  return 0;
}
