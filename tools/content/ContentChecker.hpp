#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "Problem.hpp"

namespace unveil::content {

struct ContentReport {
  std::vector<Problem> problems;
  std::size_t questions = 0;
  std::size_t pictures = 0;
  std::size_t terms = 0;
  std::size_t requiredResources = 0;
};

// Checks a resource folder the way the game will use it: the question file and its
// pictures, the localization terms, the resources loaded by fixed names and the resource
// names in the settings.
class ContentChecker {
public:
  // `resourcesDisplay` and `requiredDisplay` are how the paths appear in problems.
  ContentChecker(std::filesystem::path resources, std::string resourcesDisplay,
                 std::filesystem::path requiredList, std::string requiredDisplay);

  ContentReport run() const;

private:
  std::filesystem::path resources_;
  std::string resourcesDisplay_;
  std::filesystem::path requiredList_;
  std::string requiredDisplay_;
};

}  // namespace unveil::content
