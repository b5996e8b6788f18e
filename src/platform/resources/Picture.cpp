#include "platform/resources/Picture.hpp"

#include <SDL.h>

namespace unveil {

std::shared_ptr<Picture> Picture::fromSurface(std::string path, SDL_Surface* surface) {
  if (!surface) return nullptr;
  // A palette picture stays as it was decoded, a byte a pixel: the shipped art is all palette
  // pictures, and held as RGBA32 it took four times the memory for nothing the renderer needs.
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32 && surface->format->format != SDL_PIXELFORMAT_INDEX8) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted) return nullptr;
    surface = converted;
  }
  return std::shared_ptr<Picture>(new Picture(std::move(path), surface));
}

Picture::Picture(std::string path, SDL_Surface* surface)
    : path_(std::move(path)), surface_(surface), width_(surface->w), height_(surface->h) {}

Picture::~Picture() { SDL_FreeSurface(surface_); }

void Picture::releasePixels() const {
  SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

}  // namespace unveil
