#include "platform/random/Random.hpp"

#include <array>
#include <limits>

namespace unveil {

namespace {

uint64_t seedFromDevice() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(device());
}

}  // namespace

Random::Random(std::optional<uint64_t> seed) : engine_(seed ? *seed : seedFromDevice()) {}

void Random::reseed(uint64_t seed) { engine_.seed(seed); }

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Draws above the last whole multiple of the span are redrawn, so every value is equally likely.
  const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
  uint64_t draw;
  do draw = engine_();
  while (draw >= limit);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(draw % span));
}

float Random::value() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches both 0 and 1 exactly.
  constexpr uint64_t kSteps = (uint64_t{1} << 24) - 1;
  return static_cast<float>(engine_() >> 40) / static_cast<float>(kSteps);
}

std::string Random::newId() {
  std::array<uint8_t, 16> bytes{};
  for (size_t half = 0; half < 2; ++half) {
    const uint64_t draw = engine_();
    for (size_t i = 0; i < 8; ++i) bytes[half * 8 + i] = static_cast<uint8_t>(draw >> (8 * i));
  }
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  constexpr const char* kHex = "0123456789abcdef";
  std::string id;
  id.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) id.push_back('-');
    id.push_back(kHex[bytes[i] >> 4]);
    id.push_back(kHex[bytes[i] & 0x0f]);
  }
  return id;
}

}  // namespace unveil
