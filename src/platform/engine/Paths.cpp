#include "platform/engine/Paths.hpp"

#include <SDL.h>

namespace unveil {

namespace {

std::string taken(char* path) {
  if (!path) return {};
  std::string out = path;
  SDL_free(path);
  return out;
}

}  // namespace

std::string Paths::executableDir() { return taken(SDL_GetBasePath()); }

std::string Paths::prefDir(const char* organisation, const char* game) {
  return taken(SDL_GetPrefPath(organisation, game));
}

}  // namespace unveil
