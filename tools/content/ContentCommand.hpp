#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace unveil::content {

// The unveil-content command line: `check [RESOURCES_DIR] [--required FILE]`, `daily DATE
// [RESOURCES_DIR]`, `--help`.
// Exit status 0 when the content is sound, 1 when problems were found, 2 for a bad command.
class ContentCommand {
 public:
  static int run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
  static void usage(std::ostream& out);
};

}  // namespace unveil::content
