#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace unveil::content {

// The game's resource folder as its loader sees it: resources are named by a path without
// extension, and a file with that stem and any extension serves.
class ResourceFolder {
 public:
  // `display` is how the folder is written in messages (usually what the user typed).
  ResourceFolder(std::filesystem::path root, std::string display);

  // The file that serves `name` ("Sound/GameLoop"), or nothing. Names that are not safe
  // relative paths never resolve.
  std::optional<std::filesystem::path> find(std::string_view name) const;
  bool hasFolder(std::string_view name) const;

  // A resource name must stay inside the folder: relative, "/"-separated, no "." or ".."
  // segments, no empty segments, no backslashes or drive colons.
  static bool isSafeName(std::string_view name);

  // "resources/MyData.txt" for `relative` "MyData.txt".
  std::string display(std::string_view relative) const;
  std::string displayOf(const std::filesystem::path& file) const;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::string display_;
};

}  // namespace unveil::content
