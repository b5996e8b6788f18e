#include "platform/engine/Paths.hpp"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace unveil {

namespace fs = std::filesystem;

namespace {

std::string taken(char* path) {
  if (!path) return {};
  std::string out = path;
  SDL_free(path);
  return out;
}

bool holdsResources(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "settings.toml", ec);
}

// Whether `path` lies inside `dir` (both made absolute and normal first).
bool isInside(const fs::path& path, const fs::path& dir) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  const fs::path d = fs::weakly_canonical(dir, ec);
  if (ec || d.empty()) return false;
  auto [dirEnd, pathAt] = std::mismatch(d.begin(), d.end(), p.begin(), p.end());
  return dirEnd == d.end();
}

}  // namespace

std::string Paths::executableDir() { return taken(SDL_GetBasePath()); }

std::string Paths::prefDir(const char* organisation, const char* game) {
  return taken(SDL_GetPrefPath(organisation, game));
}

std::string Paths::installedResources() {
  const std::string base = executableDir();
  if (base.empty()) return {};
  std::error_code ec;
  const fs::path candidate = fs::weakly_canonical(fs::path(base) / UNVEIL_RESOURCES_FROM_BINARY, ec);
  return ec ? (fs::path(base) / UNVEIL_RESOURCES_FROM_BINARY).lexically_normal().string() : candidate.string();
}

std::string Paths::shippedResources() {
  if (std::string installed = installedResources(); !installed.empty() && holdsResources(installed)) return installed;
  const std::string base = executableDir();
  if (!base.empty() && isInside(base, UNVEIL_BUILD_TREE) && holdsResources(UNVEIL_SOURCE_RESOURCES))
    return UNVEIL_SOURCE_RESOURCES;
  return {};
}

}  // namespace unveil
