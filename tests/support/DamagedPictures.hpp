#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// Picture files as an interrupted copy or a damaged disk leaves them, built from a small PNG made
// here and from the shipped art, for the tests of every layer that shows pictures.
namespace unveil::testing {

inline std::string bigEndian32(uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
}

inline uint32_t pngCrc(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

// A chunk with its length and CRC.
inline std::string pngChunk(std::string_view type, std::string_view data) {
  const std::string body = std::string(type) + std::string(data);
  return bigEndian32(static_cast<uint32_t>(data.size())) + body + bigEndian32(pngCrc(body));
}

// A sound 1×1 RGB PNG (a red pixel), with `ancillary` chunks between its IHDR and its image data.
// The image data is one stored (uncompressed) deflate block, so no compressor is needed.
inline std::string smallPng(const std::vector<std::string>& ancillary = {}) {
  const std::string row("\x00\xff\x00\x00", 4);  // filter 0, then R G B
  uint32_t a = 1, b = 0;
  for (unsigned char c : row) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  const std::string zlib = std::string("\x78\x01\x01\x04\x00\xfb\xff", 7) + row + bigEndian32(b << 16 | a);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += pngChunk("IHDR", bigEndian32(1) + bigEndian32(1) + std::string("\x08\x02\x00\x00\x00", 5));
  for (const std::string& chunk : ancillary) png += chunk;
  png += pngChunk("IDAT", zlib);
  png += pngChunk("IEND", "");
  return png;
}

inline std::string shippedFile(std::string_view relative) {
  std::ifstream in(std::string(UNVEIL_SOURCE_RESOURCES) + "/" + std::string(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Chromaticities (32 bytes) and a background colour (6 bytes, RGB): two ancillary chunks a decoder
// reads before the image data.
inline std::string chrmChunk() { return pngChunk("cHRM", std::string(32, '\x01')); }
inline std::string bkgdChunk() { return pngChunk("bKGD", std::string("\x00\x10\x00\x20\x00\x30", 6)); }

struct DamagedPicture {
  const char* what;
  std::string bytes;
  const char* damage;  // what the loader says of it
};

// Each of these once had the decoder read the same chunk for ever (100 % CPU, a warning a
// microsecond on stderr): the file ends, or is said to end, inside an ancillary chunk.
inline std::vector<DamagedPicture> picturesCutInsideAChunk() {
  std::string bkgd =
      smallPng({bkgdChunk(), pngChunk("tEXt", "Comment" + std::string(1, '\0') + std::string(166, 'x'))});
  bkgd.replace(33, 4, bigEndian32(0x000a0001));
  return {
      {"a half-copied UI/PanelBackground.png, cut inside its tRNS chunk",
       shippedFile("UI/PanelBackground.png").substr(0, 900),
       "its tRNS chunk at byte 792 claims 249 bytes, but the file ends at byte 900 (it is cut short or damaged)"},
      {"a 75-byte file cut inside its cHRM chunk", smallPng({chrmChunk()}).substr(0, 75),
       "its cHRM chunk at byte 33 has no CRC: the file ends at byte 75 (it is cut short or damaged)"},
      {"a 276-byte file whose bKGD chunk claims 655361 bytes", bkgd,
       "its bKGD chunk at byte 33 claims 655361 bytes, but the file ends at byte 276 (it is cut short or damaged)"},
  };
}

}  // namespace unveil::testing
