#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "platform/core/Math.hpp"

namespace unveil {

// FNV-1a over the fields fed to it, then a final mix: cheap enough to run every frame over a
// few hundred draw commands, and any changed field changes the result. For caches and
// change detection, not for security.
class Hasher {
 public:
  void bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= 0x100000001b3ULL;
    }
  }
  void u64(uint64_t v) { bytes(&v, sizeof v); }
  void f(float v) { u64(std::bit_cast<uint32_t>(v)); }
  void str(std::string_view s) {
    u64(s.size());
    bytes(s.data(), s.size());
  }
  void rect(const Rect& r) {
    f(r.x);
    f(r.y);
    f(r.w);
    f(r.h);
  }
  void color(const Color& c) {
    f(c.r);
    f(c.g);
    f(c.b);
    f(c.a);
  }
  uint64_t result() const {
    uint64_t z = h_ + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

 private:
  uint64_t h_ = 0xcbf29ce484222325ULL;
};

}  // namespace unveil
