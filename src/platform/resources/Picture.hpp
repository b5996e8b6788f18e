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
  int width() const;
  int height() const;
  SDL_Surface* surface() const { return surface_; }

 private:
  Picture(std::string path, SDL_Surface* surface);

  std::string path_;
  SDL_Surface* surface_;
};

}  // namespace unveil
