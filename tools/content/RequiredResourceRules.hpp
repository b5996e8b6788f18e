#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Problem.hpp"
#include "ResourceFolder.hpp"

namespace unveil::content {

// The resources the game loads by a fixed name (music, the fallback icon and banner...),
// listed one path without extension per line; "#" starts a comment.
class RequiredResourceRules {
 public:
  RequiredResourceRules(const ResourceFolder& resources, std::string displayFile);

  std::vector<Problem> check(std::string_view list);
  std::size_t resourceCount() const { return count_; }

 private:
  void checkEntry(std::string_view entry, std::size_t line);

  const ResourceFolder& resources_;
  std::string file_;
  std::vector<Problem> problems_;
  std::size_t count_ = 0;
};

}  // namespace unveil::content
