#pragma once

#include <span>
#include <utility>

#include "platform/random/Random.hpp"

namespace unveil::game {

// In-place shuffle of any array (Fisher–Yates, each position swapped with one at or after it).
// The level order uses its own whole-range swap instead, so a stored order stays reproducible.
class RandomExtensions {
 public:
  template <class T>
  static void Shuffle(std::span<T> items, Random& random) {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i + 1 < n; ++i) {
      const int j = random.range(i, n);
      std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
  }
};

}  // namespace unveil::game
