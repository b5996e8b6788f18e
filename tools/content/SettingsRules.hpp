#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Problem.hpp"
#include "ResourceFolder.hpp"

namespace unveil::content {

// The part of resources/settings.toml that must agree with the content: every setting that
// names a resource (a clip, a picture) must name one that exists; and what the game refuses at
// start (a value it cannot read, a build setting's number outside its range).
class SettingsRules {
 public:
  SettingsRules(const ResourceFolder& resources, std::string displayFile);

  std::vector<Problem> check(std::string_view text);

 private:
  Problem problemOf(const std::string& error) const;

  const ResourceFolder& resources_;
  std::string file_;
};

}  // namespace unveil::content
