// Reading a settings file with one long list, checked against the shipped settings as a
// --settings file is: 80,000 and 320,000 integers. Reading must stay linear in the list's length
// (a list of 320,000 items in well under a second); prints each size and the fitted complexity.
//
//   SettingsBench [--benchmark_repetitions=N] [Google Benchmark options]
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/settings/Settings.hpp"

using namespace unveil;

namespace {

std::string listFile(int64_t items) {
  std::string text = "[GameController]\nSkipPrices = [";
  for (int64_t i = 0; i < items; ++i) text += std::to_string(i % 1000) + ", ";
  text += "0]\n";
  return text;
}

void BM_ReadLongList(benchmark::State& state) {
  std::vector<std::string> errors;
  const auto schema =
      Settings::parse("[GameController]\nSkipPrices = [10, 15, 20]\n", "settings.toml", nullptr, errors);
  const std::string text = listFile(state.range(0));
  for (auto _ : state) {
    auto read = Settings::parse(text, "mine.toml", &*schema, errors);
    if (!read) state.SkipWithError("the list was refused");
    benchmark::DoNotOptimize(read);
  }
  state.SetComplexityN(state.range(0));
  state.counters["bytes"] = static_cast<double>(text.size());
}

}  // namespace

BENCHMARK(BM_ReadLongList)->Arg(80000)->Arg(320000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
