#include "platform/resources/FileReader.hpp"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace unveil {

namespace fs = std::filesystem;

namespace {

// What the file system says of the path; nothing where it does not know it (an asset packed
// into a phone's application is reached through SDL_RWops only).
std::optional<fs::file_status> statusOf(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return std::nullopt;
  return status;
}

}  // namespace

std::string FileReader::describeSize(size_t bytes) {
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (size_t{1} << 10) && bytes % (size_t{1} << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

FileReader::Status FileReader::probeRegular(const std::string& path) {
  if (auto status = statusOf(path)) return fs::is_regular_file(*status) ? Status::Read : Status::NotAFile;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return Status::Missing;
  SDL_RWclose(rw);
  return Status::Read;
}

namespace {

// The file opened for reading, or null with `result` saying why not.
SDL_RWops* openFile(const std::string& path, FileReader::Result& result) {
  const auto status = statusOf(path);
  if (status && fs::is_directory(*status)) {
    result.status = FileReader::Status::NotAFile;
    result.problem = path + " is a folder, not a file";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    result.status = status ? FileReader::Status::Unreadable : FileReader::Status::Missing;
    result.problem = (status ? "cannot read " : "no file ") + path + (status ? std::string(": ") + SDL_GetError() : "");
  }
  return rw;
}

}  // namespace

FileReader::Result FileReader::check(const std::string& path) {
  Result result;
  SDL_RWops* rw = openFile(path, result);
  if (!rw) return result;
  SDL_RWclose(rw);
  result.status = Status::Read;
  return result;
}

FileReader::Result FileReader::read(const std::string& path, size_t limit) {
  Result result;
  SDL_RWops* rw = openFile(path, result);
  if (!rw) return result;
  // The size is only a hint: a pipe or a device has none, and a file may grow while it is read.
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0 && static_cast<uint64_t>(size) <= limit) result.text.reserve(static_cast<size_t>(size));
  char buffer[64 * 1024];
  for (;;) {
    // SDL reports the end and a failed read alike (0); only the error text tells them apart.
    SDL_ClearError();
    const size_t got = SDL_RWread(rw, buffer, 1, sizeof buffer);
    if (got == 0) {
      const std::string error = SDL_GetError();
      if (error.empty()) break;
      SDL_RWclose(rw);
      result.status = Status::Unreadable;
      result.text.clear();
      result.problem = "cannot read " + path + ": " + error;
      return result;
    }
    if (result.text.size() + got > limit) {
      SDL_RWclose(rw);
      result.status = Status::TooLarge;
      result.text.clear();
      result.text.shrink_to_fit();
      result.problem = path + " is larger than the " + describeSize(limit) + " a file may have";
      return result;
    }
    result.text.append(buffer, got);
  }
  SDL_RWclose(rw);
  result.status = Status::Read;
  return result;
}

}  // namespace unveil
