#pragma once

#include <cstddef>
#include <string>

namespace unveil {

// Whole files from outside the program: resources, settings, automation scripts. Each read goes
// through SDL_RWops (what reaches packaged assets on a phone) with the two guards an outside file
// needs: it must be a file (a folder opens on Linux, and its size reads as 2^63-1 on ext4), and
// it must fit a size limit (a device such as /dev/zero never ends). Nothing is cut short: a file
// over the limit is refused whole.
class FileReader {
 public:
  // Far above any text the game ships or a designer writes, far below what would hurt a phone.
  static constexpr size_t kDefaultLimit = size_t{16} << 20;

  enum class Status { Read, Missing, NotAFile, TooLarge, Unreadable };
  struct Result {
    Status status = Status::Missing;
    std::string text;     // the whole file when read
    std::string problem;  // what went wrong, naming the path ("… is a folder, not a file")
    bool ok() const { return status == Status::Read; }
  };

  // A regular file, or a stream such as a pipe or a device, read to its end.
  static Result read(const std::string& path, size_t limit = kDefaultLimit);
  // What read() would say before reading a byte: Read (with no text) when the file opens, or
  // why it cannot. For a caller that reads the file as a stream.
  static Result check(const std::string& path);
  // Read, NotAFile (a folder, a device, a pipe) or Missing, without reading it.
  static Status probeRegular(const std::string& path);
  // "16 MiB", "1000 bytes".
  static std::string describeSize(size_t bytes);
};

}  // namespace unveil
