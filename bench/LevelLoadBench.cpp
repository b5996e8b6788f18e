// Cost of loading one level of the single-screen game (GameController::LoadLevel: covers, the
// question line read from the question file, picture, names, tiles, the level-start report)
// against the size of the question file: the shipped file, and generated files of 1,000 and
// 100,000 lines. The question file is read again on every load, so the cost grows with the
// file; it must grow no worse than linearly. Prints the median of the repetitions per size
// and the fitted complexity.
//
//   LevelLoadBench [--benchmark_repetitions=N] [Google Benchmark options]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/single_screen/GameController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/random/Random.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"

using namespace unveil;

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> shippedLines() {
  std::vector<std::string> lines;
  std::stringstream in(readFile(std::filesystem::path(UNVEIL_SOURCE_RESOURCES) / "MyData.txt"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A question file of `count` lines, the shipped questions over and over (their pictures exist).
std::string questionFile(const std::vector<std::string>& shipped, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) out += '\n';
    out += shipped[i % shipped.size()];
  }
  return out;
}

// The SingleScreen scene over an overlay holding the question file, opened on a known player.
class LevelLoadRig {
 public:
  explicit LevelLoadRig(size_t lines) : lines_(lines) {
    const std::vector<std::string> shipped = shippedLines();
    if (lines_ == 0) lines_ = shipped.size();
    dir_ = std::filesystem::temp_directory_path() / ("unveil-levelload-" + Random().newId());
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "MyData.txt", std::ios::binary) << questionFile(shipped, lines_);

    std::vector<std::string> errors;
    auto settings = Settings::parse(readFile(std::filesystem::path(UNVEIL_SOURCE_RESOURCES) / "settings.toml"),
                                    "settings.toml", nullptr, errors);
    EngineConfig config;
    config.consoleLog = false;
    config.realAudio = false;
    config.seed = 7;
    config.resourceRoots = {dir_.string(), UNVEIL_SOURCE_RESOURCES};
    if (settings) config.settings = std::make_shared<const Settings>(*settings);
    engine_ = std::make_unique<Engine>(config);
    engine_->store().setInt("isOnBoarding", 1);
    std::vector<std::string> sceneErrors;
    if (!engine_->registerSceneFiles({"SingleScreen"}, sceneErrors)) throw std::runtime_error(sceneErrors.front());
    engine_->world().loadScene("SingleScreen");
    engine_->frame(1.0 / 60);
    controller_ = engine_->world().findComponent<game::GameController>(true);
    controller_->NumberOfTiles = static_cast<int>(lines_);
    controller_->LoadGame();
  }
  ~LevelLoadRig() {
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  size_t lines() const { return lines_; }
  game::GameController& controller() { return *controller_; }

 private:
  size_t lines_;
  std::filesystem::path dir_;
  std::unique_ptr<Engine> engine_;
  game::GameController* controller_ = nullptr;
};

// Argument 0: the shipped file.
void BM_LoadLevel(benchmark::State& state) {
  LevelLoadRig rig(static_cast<size_t>(state.range(0)));
  game::GameController& gc = rig.controller();
  // The last line is the worst case: the reader walks the whole file to reach it.
  const int last = static_cast<int>(rig.lines()) - 1;
  for (auto _ : state) {
    gc.LoadLevel(last, true);
    benchmark::DoNotOptimize(gc.levelShown());
  }
  if (!gc.levelShown()) state.SkipWithError("the level was not shown");
  state.SetComplexityN(static_cast<int64_t>(rig.lines()));
  state.counters["lines"] = static_cast<double>(rig.lines());
}

}  // namespace

BENCHMARK(BM_LoadLevel)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
