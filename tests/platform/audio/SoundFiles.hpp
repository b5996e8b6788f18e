#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace unveil::testing {

// A mono 16-bit PCM WAV of `seconds` of a square wave, built in memory so its exact length
// is known.
inline std::string squareWav(double seconds, int rate = 22050) {
  const auto frames = static_cast<uint32_t>(seconds * rate);
  const uint32_t dataBytes = frames * 2;
  std::string out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  out += "RIFF";
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(dataBytes);
  for (uint32_t i = 0; i < frames; ++i) u16((i / 50) % 2 ? 0x2000 : 0xE000);
  return out;
}

// A half-second OGG Vorbis tone kept beside the audio tests.
inline std::string toneOggFile() {
  return (std::filesystem::path(__FILE__).parent_path() / "data" / "tone.ogg").string();
}
inline constexpr double kToneOggSeconds = 0.5;

}  // namespace unveil::testing
