#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace unveil {

// The game's one source of random numbers. The generator and the mappings are fixed here (not left
// to the standard library's distributions), so a seeded run repeats exactly on every platform.
class Random {
 public:
  // Unseeded: from std::random_device.
  explicit Random(std::optional<uint64_t> seed = std::nullopt);

  // Uniform in [minInclusive, maxExclusive); minInclusive when max <= min.
  int range(int minInclusive, int maxExclusive);
  // Uniform in [0, 1], both ends included.
  float value();
  // A fresh random 128-bit id: 32 lowercase hex digits in 8-4-4-4-12 form (an RFC 4122 version 4 UUID).
  std::string newId();
  void reseed(uint64_t seed);

 private:
  std::mt19937_64 engine_;
};

}  // namespace unveil
