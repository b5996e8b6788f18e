#pragma once

#include <optional>

struct SDL_RWops;

namespace unveil {

// The format and size a picture file declares, read from its first bytes without decoding it.
// A picture may claim any size in a few hundred bytes of header; this is how the loader refuses
// a huge one before the decoder reserves memory for every pixel.
class PictureHeader {
 public:
  enum class Format { Png, Jpeg };

  // Reads from the current position of `rw` and leaves it anywhere; nothing for a file that is
  // neither a PNG nor a JPEG, or whose header is cut short or declares no size.
  static std::optional<PictureHeader> read(SDL_RWops* rw);

  Format format() const { return format_; }
  // Where the decoder expects its format named ("PNG", "JPG").
  const char* typeName() const;
  long long width() const { return width_; }
  long long height() const { return height_; }

 private:
  PictureHeader(Format format, long long width, long long height) : format_(format), width_(width), height_(height) {}
  static std::optional<PictureHeader> readPng(SDL_RWops* rw);
  static std::optional<PictureHeader> readJpeg(SDL_RWops* rw);

  Format format_;
  long long width_;
  long long height_;
};

}  // namespace unveil
