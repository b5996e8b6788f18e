#pragma once

#include <memory>
#include <string>

struct SDL_Surface;

namespace unveil {

// A decoded picture: an 8-bit palette picture as it was decoded, anything else in RGBA32. The
// renderer makes its textures from it.
class Picture {
 public:
  // Takes ownership of `surface` (converting it to RGBA32 unless it is RGBA32 or 8-bit palette).
  // Returns null when `surface` is null or cannot be converted.
  static std::shared_ptr<Picture> fromSurface(std::string path, SDL_Surface* surface);

  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // The resource path it was loaded from ("ChampSkills_NEW/12").
  const std::string& path() const { return path_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The decoded pixels; null once they were let go (see releasePixels).
  SDL_Surface* surface() const { return surface_; }
  // Lets the decoded pixels go, keeping the size: for a renderer whose texture holds them from
  // then on, so a window does not keep every picture twice. The pixels are a copy of the file's
  // content made for the texture, not the picture's identity, hence const.
  void releasePixels() const;

 private:
  Picture(std::string path, SDL_Surface* surface);

  std::string path_;
  mutable SDL_Surface* surface_;
  int width_;
  int height_;
};

}  // namespace unveil
