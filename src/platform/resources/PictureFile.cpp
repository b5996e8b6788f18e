/*
 * Walks a PNG or JPEG to its end marker without decoding it, and names the first fault found in
 * its structure; an empty string means none was found. The signature picks the format, then the
 * same buffered reader goes on through the chunks or segments, and its offset is what the messages
 * quote. The walk uses up the stream, so it has to be sought back to the start before decoding.
 * The decoder's wrapper passes calls to the inner stream and fills the rest of a short read with
 * zeros.
 */
#include "platform/resources/PictureFile.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/resources/Crc32.hpp"

namespace unveil {

namespace {

// The file from its first byte, read ahead in blocks; `offset` is the position of the next byte.
class Bytes {
 public:
  // Does not own the stream. Offsets count from where it stands now, so they are file positions
  // only if it is at its start.
  explicit Bytes(SDL_RWops* rw) : rw_(rw) {}

  uint64_t offset() const { return offset_; }
  // False at the end of the file (or a failed read, which SDL does not tell apart from it).
  bool next(uint8_t& byte) {
    if (at_ == filled_ && !fill()) return false;
    byte = buffer_[at_++];
    ++offset_;
    return true;
  }
  // Up to `count` bytes into `into` (null: only passed over), each also given to `seen`. The count
  // read: fewer at the end of the file.
  template <typename Seen>
  uint64_t take(uint8_t* into, uint64_t count, Seen&& seen) {
    // A request may span blocks: with 10 bytes left in the buffer, a take of 25 hands `seen` 10,
    // refills, then hands it 15. `seen` must therefore add up over several calls.
    uint64_t done = 0;
    while (done < count) {
      if (at_ == filled_ && !fill()) break;
      const size_t n = static_cast<size_t>(std::min<uint64_t>(count - done, filled_ - at_));
      seen(buffer_.data() + at_, n);
      if (into) std::memcpy(into + done, buffer_.data() + at_, n);
      at_ += n;
      done += n;
    }
    offset_ += done;
    return done;
  }
  uint64_t take(uint8_t* into, uint64_t count) {
    return take(into, count, [](const uint8_t*, size_t) {});
  }
  // Reads on to the end, for the file's length.
  uint64_t end() {
    // A short take has met the end once; the loop asks again until a take brings nothing.
    while (take(nullptr, std::numeric_limits<uint64_t>::max() / 2) > 0) {
    }
    return offset_;
  }

 private:
  bool fill() {
    // Both are reset together, so after a failed fill they are equal at 0 and no stale byte of the
    // last block is handed out.
    at_ = 0;
    filled_ = SDL_RWread(rw_, buffer_.data(), 1, buffer_.size());
    return filled_ > 0;
  }

  SDL_RWops* rw_;
  std::array<uint8_t, 64 * 1024> buffer_{};
  size_t at_ = 0;
  size_t filled_ = 0;
  uint64_t offset_ = 0;
};

uint32_t bigEndian32(const uint8_t* p) {
  // Widened before the shift: a first byte of 0x80 or more shifted by 24 would not fit a signed
  // int.
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         p[3];
}

std::string at(uint64_t offset) { return "at byte " + std::to_string(offset); }

std::string endsAt(Bytes& bytes) {
  return "the file ends at byte " + std::to_string(bytes.end()) + " (it is cut short or damaged)";
}

bool isChunkName(const uint8_t* type) {
  // Plain ASCII ranges, so the answer does not depend on the locale.
  for (int i = 0; i < 4; ++i) {
    const uint8_t c = type[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

std::string hexBytes(const uint8_t* bytes, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    char two[4];
    std::snprintf(two, sizeof two, "%02x", bytes[i]);
    if (i) text += ' ';
    text += two;
  }
  return text;
}

constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Chunk lengths are 31-bit numbers.
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFFu;

// A chunk is a length, a name, its data and a CRC. An IHDR at byte 8 with 13 bytes of data takes 8
// + 13 + 4 bytes, so the next chunk starts at 33.
std::string pngDamage(Bytes& bytes) {
  bool first = true;
  bool imageData = false;
  for (;;) {
    const uint64_t start = bytes.offset();
    uint8_t head[8];
    const uint64_t got = bytes.take(head, sizeof head);
    if (got == 0) return "it ends " + at(start) + " without its IEND chunk (it is cut short)";
    if (got < sizeof head) return "it is cut short " + at(bytes.offset()) + ", inside the header of a chunk";
    const uint32_t length = bigEndian32(head);
    const uint8_t* type = head + 4;
    // Checked before the name goes into a message, so the messages below print letters only.
    if (!isChunkName(type)) {
      return "its chunk " + at(start) + " has no chunk name (its type bytes are " + hexBytes(type, 4) +
             "): the file is damaged";
    }
    const std::string name(reinterpret_cast<const char*>(type), 4);
    const std::string chunk = "its " + name + " chunk " + at(start);
    if (length > kMaxChunkLength) {
      return chunk + " claims " + std::to_string(length) + " bytes, more than a chunk may hold: the file is damaged";
    }
    if (first && name != "IHDR") return "its first chunk is " + name + ", not IHDR: the file is damaged";
    first = false;
    // The CRC covers the name and the data but not the length. The name was already taken with the
    // header, so it is added by hand.
    Crc32 crc;
    crc.add(type, 4);
    if (bytes.take(nullptr, length, [&](const uint8_t* p, size_t n) { crc.add(p, n); }) < length) {
      return chunk + " claims " + std::to_string(length) + " bytes, but " + endsAt(bytes);
    }
    uint8_t stored[4];
    if (bytes.take(stored, 4) < 4) return chunk + " has no CRC: " + endsAt(bytes);
    if (bigEndian32(stored) != crc.value()) return chunk + " fails its CRC check: the file is damaged";
    if (name == "IDAT") imageData = true;
    // Reached only once IEND's own CRC has matched; bytes after it are not looked at.
    if (name == "IEND") {
      return imageData ? std::string() : "it has no image data (no IDAT chunk before its IEND chunk)";
    }
  }
}

// After a start-of-scan segment: the entropy-coded data, up to the next marker that is not a
// restart. Leaves `marker` on it; false at the end of the file.
bool skipScan(Bytes& bytes, uint8_t& marker, uint64_t& markerAt) {
  uint8_t b = 0;
  if (!bytes.next(b)) return false;
  for (;;) {
    // Here `b` is a byte read but not yet judged, which is why each branch that goes on reads the
    // next one first.
    if (b != 0xFF) {
      if (!bytes.next(b)) return false;
      continue;
    }
    // The reader already stands past the FF, hence one back. With fill bytes, this stays the place
    // of the first FF.
    const uint64_t ffAt = bytes.offset() - 1;
    if (!bytes.next(b)) return false;
    while (b == 0xFF) {  // fill bytes
      if (!bytes.next(b)) return false;
    }
    if (b == 0x00 || (b >= 0xD0 && b <= 0xD7)) {  // a stuffed FF, or a restart marker
      if (!bytes.next(b)) return false;
      continue;
    }
    marker = b;
    markerAt = ffAt;
    return true;
  }
}

// From after the start marker.
std::string jpegDamage(Bytes& bytes) {
  bool scanned = false;
  for (;;) {
    // Like the decoder, bytes other than FF between segments are passed over.
    uint8_t b = 0;
    uint64_t markerAt = 0;
    do {
      markerAt = bytes.offset();
      if (!bytes.next(b)) return "it ends " + at(markerAt) + " without its end-of-image marker (it is cut short)";
    } while (b != 0xFF);
    do {
      if (!bytes.next(b)) return "it ends " + at(bytes.offset()) + " without its end-of-image marker (it is cut short)";
    } while (b == 0xFF);
    uint8_t marker = b;
    // Goes round again only after a scan, because skipScan has already found the next marker.
    // Other segments break out to the search above.
    for (;;) {
      if (marker == 0xD9) {
        return scanned ? std::string()
                       : "it ends " + at(markerAt) + " before any image data (no start-of-scan segment)";
      }
      if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) break;  // no length follows
      uint8_t lengthBytes[2];
      if (bytes.take(lengthBytes, 2) < 2) {
        return "it is cut short " + at(bytes.offset()) + ", inside the length of a segment";
      }
      // The length counts its own two bytes: 00 10 is 16, leaving 14 to pass over. Below 2 the
      // subtraction would wrap to a huge count.
      const unsigned length = static_cast<unsigned>(lengthBytes[0]) << 8 | lengthBytes[1];
      const std::string segment = "its segment ff" + hexBytes(&marker, 1) + " " + at(markerAt);
      if (length < 2) return segment + " claims a length of " + std::to_string(length) + ": the file is damaged";
      if (bytes.take(nullptr, length - 2) < length - 2) {
        return segment + " claims " + std::to_string(length) + " bytes, but " + endsAt(bytes);
      }
      if (marker != 0xDA) break;
      scanned = true;
      if (!skipScan(bytes, marker, markerAt)) {
        return "it ends " + at(bytes.offset()) +
               " inside its image data, without its end-of-image marker (it is cut short)";
      }
    }
  }
}

SDL_RWops* innerOf(SDL_RWops* self) { return static_cast<SDL_RWops*>(self->hidden.unknown.data1); }

Sint64 SDLCALL guardedSize(SDL_RWops* self) { return SDL_RWsize(innerOf(self)); }

Sint64 SDLCALL guardedSeek(SDL_RWops* self, Sint64 offset, int whence) {
  return SDL_RWseek(innerOf(self), offset, whence);
}

size_t SDLCALL guardedRead(SDL_RWops* self, void* into, size_t size, size_t count) {
  if (size == 0 || count == 0) return 0;
  // Keeps size * count from overflowing; the zero check above keeps this division valid.
  count = std::min(count, std::numeric_limits<size_t>::max() / size);
  const size_t wanted = size * count;
  auto* out = static_cast<uint8_t*>(into);
  size_t got = 0;
  while (got < wanted) {
    const size_t n = SDL_RWread(innerOf(self), out + got, 1, wanted - got);
    if (n == 0) break;
    got += n;
  }
  // Whatever the caller does with the count, it never sees the bytes of an earlier read again.
  if (got < wanted) std::memset(out + got, 0, wanted - got);
  // Whole items only: 3 items of 4 bytes with 10 bytes left gives 2, and the last 2 bytes of the
  // buffer are zero.
  return got / size;
}

size_t SDLCALL guardedWrite(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("a picture is read, not written");
  return 0;
}

int SDLCALL guardedClose(SDL_RWops* self) {
  // Closing the wrapper closes the inner stream too, so one SDL_RWclose ends both.
  const int status = SDL_RWclose(innerOf(self));
  SDL_FreeRW(self);
  return status;
}

}  // namespace

std::string PictureFile::damage(SDL_RWops* rw) {
  if (!rw) return "it cannot be read";
  Bytes bytes(rw);
  uint8_t signature[8];
  const uint64_t got = bytes.take(signature, 2);
  // Two bytes are enough to choose the format; `got` is tested first because a shorter file leaves
  // them unset.
  if (got == 2 && signature[0] == kPngSignature[0] && signature[1] == kPngSignature[1]) {
    if (bytes.take(signature + 2, 6) < 6 || std::memcmp(signature, kPngSignature.data(), 8) != 0) {
      return "it is not a PNG or JPEG (its PNG signature is cut short or damaged)";
    }
    return pngDamage(bytes);
  }
  if (got == 2 && signature[0] == 0xFF && signature[1] == 0xD8) {
    return jpegDamage(bytes);
  }
  return "it is not a PNG or JPEG";
}

SDL_RWops* PictureFile::forDecoder(SDL_RWops* rw) {
  if (!rw) return nullptr;
  SDL_RWops* self = SDL_AllocRW();
  if (!self) {
    // Ownership of `rw` passes in on every path, so it is closed here too and the caller must not
    // close it after a null.
    SDL_RWclose(rw);
    return nullptr;
  }
  self->type = SDL_RWOPS_UNKNOWN;
  self->size = guardedSize;
  self->seek = guardedSeek;
  self->read = guardedRead;
  self->write = guardedWrite;
  self->close = guardedClose;
  self->hidden.unknown.data1 = rw;
  return self;
}

}  // namespace unveil
