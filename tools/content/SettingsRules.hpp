#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Problem.hpp"
#include "ResourceFolder.hpp"

namespace unveil::content {

// The parts of resources/settings.toml that must agree with the content: every setting
// that names a resource (a clip, a picture) must name one that exists, and the number of
// questions the level order is built for must match the question file.
class SettingsRules {
public:
  SettingsRules(const ResourceFolder& resources, std::string displayFile);

  // `questionCount` is empty when there is no question file to compare with.
  std::vector<Problem> check(std::string_view text, std::optional<std::size_t> questionCount);

private:
  const ResourceFolder& resources_;
  std::string file_;
};

}  // namespace unveil::content
