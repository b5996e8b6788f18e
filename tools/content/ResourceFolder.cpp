/*
 * Maps extensionless resource names to files under one root folder, and turns names and paths back
 * into text for messages. find() and hasFolder() both pass the name through isSafeName() before
 * they touch the disk, so a name with ".." never reaches the file system. Nothing is cached: each
 * lookup reads the disk again.
 */
#include "ResourceFolder.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

namespace unveil::content {

namespace fs = std::filesystem;

ResourceFolder::ResourceFolder(fs::path root, std::string display)
    : root_(std::move(root)), display_(std::move(display)) {
  while (display_.size() > 1 && display_.back() == '/') display_.pop_back();
}

bool ResourceFolder::isSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
      name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    return false;
  }
  std::size_t start = 0;
  // With "<=" a trailing slash gets one more round: "Sound/" has size 6, the second segment starts
  // at 6, is empty and is refused.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<fs::path> ResourceFolder::find(std::string_view name) const {
  if (!isSafeName(name)) return std::nullopt;
  const fs::path wanted = root_ / fs::path(name);
  const fs::path folder = wanted.parent_path();
  const std::string stem = wanted.filename().string();
  std::error_code error;
  if (!fs::is_directory(folder, error)) return std::nullopt;
  // Sorted, so that a name served by two files always resolves to the same one.
  std::vector<fs::path> matches;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    // For "Sound/Win", Win.ogg matches; a file called just Win does not, having no extension.
    if (entry.is_regular_file(error) && entry.path().stem().string() == stem && entry.path().has_extension()) {
      matches.push_back(entry.path());
    }
  }
  if (matches.empty()) return std::nullopt;
  // Directory order is unspecified, so the smallest path is taken: Win.ogg wins over Win.wav.
  return *std::min_element(matches.begin(), matches.end());
}

bool ResourceFolder::hasFolder(std::string_view name) const {
  std::error_code error;
  return isSafeName(name) && fs::is_directory(root_ / fs::path(name), error);
}

std::string ResourceFolder::display(std::string_view relative) const { return display_ + "/" + std::string(relative); }

std::string ResourceFolder::displayOf(const fs::path& file) const {
  // Works on the path text alone, without reading the disk; generic_string() gives "/" on every
  // platform.
  return display(file.lexically_relative(root_).generic_string());
}

}  // namespace unveil::content
