#pragma once

#include <cstddef>
#include <string>

namespace unveil::content {

// One thing wrong with the shipped content, in the form editors and CI logs link to.
struct Problem {
  std::string file;      // path as shown to the person running the check
  std::size_t line = 0;  // counted from 1; 0 when the file as a whole is at fault
  std::string what;

  std::string text() const { return file + ":" + std::to_string(line) + ": " + what; }
};

}  // namespace unveil::content
