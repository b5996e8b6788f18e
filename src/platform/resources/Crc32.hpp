#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace unveil {

// The CRC-32 of ISO 3309, the one PNG chunks and zlib use: what a picture file's chunks are
// checked by, and what a save file carries.
class Crc32 {
 public:
  void add(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) step(bytes[i]);
  }
  void add(std::string_view bytes) {
    for (const char c : bytes) step(static_cast<uint8_t>(c));
  }
  uint32_t value() const { return value_ ^ 0xFFFFFFFFu; }

 private:
  static constexpr std::array<uint32_t, 256> table() {
    std::array<uint32_t, 256> made{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      made[n] = c;
    }
    return made;
  }
  void step(uint8_t byte) {
    static constexpr std::array<uint32_t, 256> kTable = table();
    value_ = kTable[(value_ ^ byte) & 0xFFu] ^ (value_ >> 8);
  }

  uint32_t value_ = 0xFFFFFFFFu;
};

}  // namespace unveil
