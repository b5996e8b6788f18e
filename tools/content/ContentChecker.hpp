#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "Problem.hpp"
#include "QuestionFileRules.hpp"

namespace unveil::content {

struct ContentReport {
  std::vector<Problem> problems;
  std::size_t questions = 0;
  std::size_t pictures = 0;
  std::size_t terms = 0;
  std::size_t requiredResources = 0;
  std::size_t writtenNames = 0;
  std::size_t aliases = 0;
  std::size_t scenes = 0;
  std::size_t labels = 0;
};

// Checks a resource folder the way the game will use it: the question file and its
// pictures, the champions' names as English speakers write them (from the roster), the
// localization terms, the resources loaded by fixed names, the resource names in the
// settings, the scene files against the component declarations, every label's every text
// in every language laid out in it, and every picture file as the game decodes it.
class ContentChecker {
 public:
  // The display strings are how the paths appear in problems.
  ContentChecker(std::filesystem::path resources, std::string resourcesDisplay, std::filesystem::path requiredList,
                 std::string requiredDisplay, std::filesystem::path roster, std::string rosterDisplay);

  ContentReport run() const;

 private:
  void checkScenes(const ResourceFolder& folder, ContentReport& report) const;
  void checkWrittenNames(const QuestionFileRules& questions, const std::string& questionsDisplay,
                         ContentReport& report) const;

  std::filesystem::path resources_;
  std::string resourcesDisplay_;
  std::filesystem::path requiredList_;
  std::string requiredDisplay_;
  std::filesystem::path roster_;
  std::string rosterDisplay_;
};

}  // namespace unveil::content
