#include "platform/resources/Resources.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <array>

#include "platform/audio/AudioClip.hpp"
#include "platform/log/Log.hpp"
#include "platform/resources/FileReader.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/PictureHeader.hpp"

namespace unveil {

namespace {

constexpr std::array<std::string_view, 6> kTextExtensions = {".txt", ".csv", ".toml", ".json", ".tsv", ""};
constexpr std::array<std::string_view, 3> kPictureExtensions = {".png", ".jpg", ".jpeg"};
constexpr std::array<std::string_view, 2> kClipExtensions = {".ogg", ".wav"};

}  // namespace

Resources::Resources(std::vector<std::string> roots, Log& log, AudioDevice* audio, ResourceLimits limits)
    : roots_(std::move(roots)), log_(log), audio_(audio), limits_(limits) {}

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

std::optional<std::string> Resources::search(std::string_view path, std::span<const std::string_view> extensions,
                                             std::vector<std::string>* passedOver) const {
  if (!isSafePath(path)) return std::nullopt;
  for (const std::string& root : roots_) {
    for (std::string_view extension : extensions) {
      std::string candidate = root;
      if (!candidate.empty() && candidate.back() != '/') candidate += '/';
      candidate.append(path).append(extension);
      const FileReader::Status status = FileReader::probeRegular(candidate);
      if (status == FileReader::Status::Read) return candidate;
      if (status == FileReader::Status::NotAFile && passedOver) passedOver->push_back(std::move(candidate));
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
  std::vector<std::string> passedOver;
  auto file = search(path, extensions, &passedOver);
  for (const std::string& other : passedOver) {
    warnOnce("not a file", other, "Resources: " + other + " is not a file; it is passed over");
  }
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
  FileReader::Result read = FileReader::read(*file, limits_.maxTextBytes);
  if (!read.ok()) {
    warnOnce("text", path, "Resources: " + read.problem);
    return std::nullopt;
  }
  return std::move(read.text);
}

std::shared_ptr<Picture> Resources::loadPicture(std::string_view path) {
  if (auto cached = pictures_.find(path); cached != pictures_.end()) {
    if (auto picture = cached->second.lock()) return picture;
  }
  auto file = locate(path, kPictureExtensions, "picture");
  if (!file) return nullptr;
  SDL_RWops* rw = SDL_RWFromFile(file->c_str(), "rb");
  if (!rw) {
    warnOnce("picture", path, "Resources: cannot read " + *file + ": " + SDL_GetError());
    return nullptr;
  }
  // The decoder reserves every pixel the header claims before it reads one, and a few bytes of
  // header can claim gigabytes: the size is checked first, and the file is decoded as the format
  // it was checked as.
  const std::optional<PictureHeader> header = PictureHeader::read(rw);
  if (!header) {
    SDL_RWclose(rw);
    warnOnce("picture", path, "Resources: cannot decode the picture " + *file + ": it is not a PNG or JPEG");
    return nullptr;
  }
  if (header->width() > limits_.maxPictureSize || header->height() > limits_.maxPictureSize) {
    SDL_RWclose(rw);
    warnOnce("picture", path,
             "Resources: refused the picture " + *file + ": " + std::to_string(header->width()) + "x" +
                 std::to_string(header->height()) + " is larger than the " + std::to_string(limits_.maxPictureSize) +
                 " pixels a side may have (Build.maxPictureSize)");
    return nullptr;
  }
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  auto picture = Picture::fromSurface(std::string(path), IMG_LoadTyped_RW(rw, 1, header->typeName()));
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
  auto clip = AudioClip::open(*file, std::string(path), *audio_);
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
