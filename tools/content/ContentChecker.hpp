#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "LegendFileRules.hpp"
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
  std::size_t legends = 0;  // legend texts, one per champion and language
  std::size_t scenes = 0;
  std::size_t labels = 0;
};

// Checks a resource folder the way the game will use it: the question file and its
// pictures, the champions' names as English speakers write them (from the roster), the
// localization terms, the resources loaded by fixed names, the resource names in the
// settings, the champions' legend lines (one per champion in every language of the terms
// table), the scene files against the component declarations, every label's every text in
// every language laid out in it (the legend lines in the labels that show them), and every
// picture file as the game decodes it.
class ContentChecker {
 public:
  // The display strings are how the paths appear in problems.
  ContentChecker(std::filesystem::path resources, std::string resourcesDisplay, std::filesystem::path requiredList,
                 std::string requiredDisplay, std::filesystem::path roster, std::string rosterDisplay);

  ContentReport run() const;

 private:
  struct Legends {
    std::vector<LegendFileRules::Legend> texts;
    std::string display;
  };
  Legends checkLegends(const ResourceFolder& folder, const std::vector<QuestionFileRules::Question>& questions,
                       const std::vector<std::string>& languages, ContentReport& report) const;
  void checkScenes(const ResourceFolder& folder, const Legends& legends, ContentReport& report) const;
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
