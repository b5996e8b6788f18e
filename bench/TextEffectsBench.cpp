// What painting a banner's word costs: the word laid out once, then painted into its texture
// plain and with the banners' effects (gradient, outline, shadow), at the pixel scales of a
// 540 x 960 window (0.5), a 1080 x 1920 one (1) and a tablet's (2). A banner's word is painted
// once per language and window size and kept as a texture; the figure is the stall of the
// frame that first shows it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/log/Log.hpp"
#include "platform/render/TextEngine.hpp"

namespace {

using unveil::Color;
using unveil::TextBlock;
using unveil::TextEngine;
using unveil::TextSpan;
using unveil::TextStyle;

TextEngine& engine() {
  static unveil::Log log{unveil::LogOptions{false, "", 100}};
  static TextEngine e{log};
  return e;
}

TextBlock bannerWord(bool effects) {
  TextStyle style;
  style.bestFit = true;
  style.bold = true;
  style.minSize = 24;
  style.maxSize = 114;
  style.alignment = unveil::TextAnchor::MiddleCenter;
  if (effects) {
    style.effects.gradient = {Color::hex("#fff2b8"), Color::hex("#f4c64f"), Color::hex("#c98a22"),
                              Color::hex("#7a4a12")};
    style.effects.outlineColor = Color::hex("#0b0e1c");
    style.effects.outlineWidth = 0.083f;
    style.effects.shadowColor = Color::hex("#0b0e1ccc");
    style.effects.shadowOffset = {0, 0.0625f};
    style.effects.shadowBlur = 0.07f;
  }
  TextSpan word;
  word.text = "DOUBLE KILL";
  return engine().layout({word}, style, {720, 150});
}

void paint(benchmark::State& state, bool effects) {
  const TextBlock block = bannerWord(effects);
  const float scale = static_cast<float>(state.range(0)) / 100.0f;
  for (auto _ : state) {
    SDL_Surface* s = engine().renderBlock(block, Color{1, 1, 1, 1}, scale);
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
  }
}

void PlainWord(benchmark::State& state) { paint(state, false); }
void StyledWord(benchmark::State& state) { paint(state, true); }

BENCHMARK(PlainWord)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(StyledWord)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
