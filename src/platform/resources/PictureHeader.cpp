#include "platform/resources/PictureHeader.hpp"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace unveil {

namespace {

bool readBytes(SDL_RWops* rw, uint8_t* into, size_t count) { return SDL_RWread(rw, into, 1, count) == count; }

uint32_t bigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}
uint16_t bigEndian16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

const char* PictureHeader::typeName() const { return format_ == Format::Png ? "PNG" : "JPG"; }

std::optional<PictureHeader> PictureHeader::read(SDL_RWops* rw) {
  if (!rw) return std::nullopt;
  const Sint64 start = SDL_RWtell(rw);
  uint8_t magic[2];
  if (!readBytes(rw, magic, 2) || SDL_RWseek(rw, start, RW_SEEK_SET) < 0) return std::nullopt;
  if (magic[0] == kPngSignature[0] && magic[1] == kPngSignature[1]) return readPng(rw);
  if (magic[0] == 0xFF && magic[1] == 0xD8) return readJpeg(rw);
  return std::nullopt;
}

// The signature, then the IHDR chunk, which must come first: length 13, "IHDR", width, height.
std::optional<PictureHeader> PictureHeader::readPng(SDL_RWops* rw) {
  uint8_t head[24];
  if (!readBytes(rw, head, sizeof head)) return std::nullopt;
  if (std::memcmp(head, kPngSignature.data(), kPngSignature.size()) != 0) return std::nullopt;
  if (bigEndian32(head + 8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) return std::nullopt;
  const uint32_t width = bigEndian32(head + 16);
  const uint32_t height = bigEndian32(head + 20);
  if (width == 0 || height == 0) return std::nullopt;
  return PictureHeader(Format::Png, width, height);
}

// Segments after the start marker, each FF, a marker byte and (for most) a 16-bit length that
// counts itself, up to the first start-of-frame, which holds the height and then the width.
std::optional<PictureHeader> PictureHeader::readJpeg(SDL_RWops* rw) {
  uint8_t soi[2];
  if (!readBytes(rw, soi, 2)) return std::nullopt;
  for (;;) {
    uint8_t marker = 0;
    if (!readBytes(rw, &marker, 1)) return std::nullopt;
    if (marker != 0xFF) return std::nullopt;
    // Any number of FF bytes may pad before a marker.
    do {
      if (!readBytes(rw, &marker, 1)) return std::nullopt;
    } while (marker == 0xFF);
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;           // the end, or the data, before any frame
    uint8_t lengthBytes[2];
    if (!readBytes(rw, lengthBytes, 2)) return std::nullopt;
    const uint16_t length = bigEndian16(lengthBytes);
    if (length < 2) return std::nullopt;
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      uint8_t frame[5];
      if (length < 2 + sizeof frame || !readBytes(rw, frame, sizeof frame)) return std::nullopt;
      const uint16_t height = bigEndian16(frame + 1);
      const uint16_t width = bigEndian16(frame + 3);
      // A height of 0 is given later in the data, which the decoder does not take either.
      if (width == 0 || height == 0) return std::nullopt;
      return PictureHeader(Format::Jpeg, width, height);
    }
    if (SDL_RWseek(rw, length - 2, RW_SEEK_CUR) < 0) return std::nullopt;
  }
}

}  // namespace unveil
