#include "platform/resources/Resources.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <array>

#include "platform/audio/AudioClip.hpp"
#include "platform/log/Log.hpp"
#include "platform/resources/Picture.hpp"

namespace unveil {

namespace {

constexpr std::array<std::string_view, 6> kTextExtensions = {".txt", ".csv", ".toml", ".json", ".tsv", ""};
constexpr std::array<std::string_view, 3> kPictureExtensions = {".png", ".jpg", ".jpeg"};
constexpr std::array<std::string_view, 2> kClipExtensions = {".ogg", ".wav"};

bool fileExists(const std::string& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return false;
  // A folder opens on some systems but has no size.
  const bool readable = SDL_RWsize(rw) >= 0;
  SDL_RWclose(rw);
  return readable;
}

}  // namespace

Resources::Resources(std::vector<std::string> roots, Log& log, AudioDevice* audio)
    : roots_(std::move(roots)), log_(log), audio_(audio) {}

Resources::~Resources() = default;

bool Resources::isSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> Resources::findFile(std::string_view path, std::span<const std::string_view> extensions) const {
  if (!isSafePath(path)) return std::nullopt;
  for (const std::string& root : roots_) {
    for (std::string_view extension : extensions) {
      std::string candidate = root;
      if (!candidate.empty() && candidate.back() != '/') candidate += '/';
      candidate.append(path).append(extension);
      if (fileExists(candidate)) return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::locate(std::string_view path, std::span<const std::string_view> extensions,
                                             std::string_view kind) {
  if (!isSafePath(path)) {
    warnOnce(kind, path, "Resources: refused the " + std::string(kind) + " path \"" + std::string(path) +
                       "\" (it must be relative, without \".\" or \"..\" parts)");
    return std::nullopt;
  }
  auto file = findFile(path, extensions);
  if (!file) warnOnce(kind, path, "Resources: no " + std::string(kind) + " \"" + std::string(path) + "\"");
  return file;
}

// Once per kind and path: the same name may be both a missing text and a missing picture.
void Resources::warnOnce(std::string_view kind, std::string_view path, std::string_view message) {
  std::string key = std::string(kind) + ":" + std::string(path);
  if (!warned_.insert(std::move(key)).second) return;
  log_.warning(message);
}

std::optional<std::string> Resources::loadText(std::string_view path) {
  auto file = locate(path, kTextExtensions, "text");
  if (!file) return std::nullopt;
  size_t size = 0;
  void* data = SDL_LoadFile_RW(SDL_RWFromFile(file->c_str(), "rb"), &size, 1);
  if (!data) {
    warnOnce("text", path, "Resources: cannot read " + *file + ": " + SDL_GetError());
    return std::nullopt;
  }
  std::string text(static_cast<const char*>(data), size);
  SDL_free(data);
  return text;
}

std::shared_ptr<Picture> Resources::loadPicture(std::string_view path) {
  if (auto cached = pictures_.find(path); cached != pictures_.end()) {
    if (auto picture = cached->second.lock()) return picture;
  }
  auto file = locate(path, kPictureExtensions, "picture");
  if (!file) return nullptr;
  auto picture = Picture::fromSurface(std::string(path), IMG_Load_RW(SDL_RWFromFile(file->c_str(), "rb"), 1));
  if (!picture) {
    warnOnce("picture", path, "Resources: cannot decode the picture " + *file + ": " + IMG_GetError());
    return nullptr;
  }
  std::erase_if(pictures_, [](const auto& entry) { return entry.second.expired(); });
  pictures_.insert_or_assign(std::string(path), picture);
  return picture;
}

std::shared_ptr<AudioClip> Resources::loadClip(std::string_view path) {
  if (auto cached = clips_.find(path); cached != clips_.end()) return cached->second;
  auto file = locate(path, kClipExtensions, "sound");
  if (!file) return nullptr;
  if (!audio_) {
    warnOnce("sound", path, "Resources: no audio device to decode the sound " + *file);
    return nullptr;
  }
  auto clip = AudioClip::load(SDL_RWFromFile(file->c_str(), "rb"), std::string(path), *audio_);
  if (!clip) {
    warnOnce("sound", path, "Resources: cannot decode the sound " + *file + ": " + SDL_GetError());
    return nullptr;
  }
  clips_.emplace(std::string(path), clip);
  return clip;
}

void Resources::clearCache() {
  pictures_.clear();
  clips_.clear();
}

}  // namespace unveil
