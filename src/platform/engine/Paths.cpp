/*
 * Finds the folders the game reads from and writes to, by asking SDL, the environment and the file
 * system. Shipped resources are looked for from the executable's place first, and in the source
 * tree only for a binary inside the build tree. The player's own files follow the desktop's folder
 * settings, then the usual folder names. An empty string means that no folder was found, while
 * installedResources() gives its path without checking that anything is there.
 */
#include "platform/engine/Paths.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace unveil {

namespace fs = std::filesystem;

namespace {

// Takes ownership of a string SDL allocated: copies it, then frees it with SDL_free. Null becomes
// an empty string.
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
  // Compares whole path components, not characters, so /a/bc is not inside /a/b.
  auto [dirEnd, pathAt] = std::mismatch(d.begin(), d.end(), p.begin(), p.end());
  return dirEnd == d.end();
}

}  // namespace

std::string Paths::executableDir() { return taken(SDL_GetBasePath()); }

namespace {

// XDG_<NAME>_DIR="$HOME/Documents" from user-dirs.dirs: the folder, when it names one that is there.
std::string userDirFromConfig(const std::string& home, std::string_view name) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string file = (config && *config == '/' ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
  std::ifstream in(file);
  const std::string prefix = "XDG_" + std::string(name) + "_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    // The size check rejects a line that is the prefix alone: its last character is the opening
    // quote, and the length computed below would wrap around.
    if (!line.starts_with(prefix) || line.size() < prefix.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    if (value.starts_with("$HOME")) value = home + value.substr(5);
    std::error_code ec;
    // A folder set to the home itself means "none" to the desktop.
    if (value.starts_with('/') && value != home && value != home + "/" && std::filesystem::is_directory(value, ec))
      return value;
  }
  return {};
}

}  // namespace

std::string Paths::userFilesDir() {
  const char* homeVar = std::getenv("HOME");
  if (!homeVar || *homeVar != '/') return {};
  std::string home = homeVar;
  // Each name is settled before the next, so an existing ~/Documents wins over a configured
  // download folder.
  for (const auto& [name, fallback] : {std::pair{"DOCUMENTS", "/Documents"}, std::pair{"DOWNLOAD", "/Downloads"}}) {
    if (std::string dir = userDirFromConfig(home, name); !dir.empty()) return dir;
    std::error_code ec;
    if (std::filesystem::is_directory(home + fallback, ec)) return home + fallback;
  }
  return home;
}

std::string Paths::prefDir(const char* organisation, const char* game) {
  return taken(SDL_GetPrefPath(organisation, game));
}

std::string Paths::installedResources() {
  const std::string base = executableDir();
  if (base.empty()) return {};
  std::error_code ec;
  // On an error the path is only tidied as text, so that messages still have one to show.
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
