#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LegendFileRules.hpp"
#include "Problem.hpp"
#include "ResourceFolder.hpp"
#include "platform/core/Math.hpp"

namespace unveil {
class Engine;
class Text;
struct SceneDescription;
}  // namespace unveil

namespace unveil::content {

// Every text a label can show, in every language of the terms table, laid out in that label by
// the game's own text layout: each scene is built as the game builds it (the labels with their
// rectangles, fonts, sizes and best-fit ranges), and each label is given the term bound to it and
// whatever its TextSamples say the game writes there at run time. A label whose text is clipped,
// runs out of its rectangle or would need a size below its best-fit minimum is reported at the
// scene line of its object, as "PATH: TERM, LANGUAGE: what"; every scene is laid out at each text
// size the player can choose, and a problem found only at a larger one says which. A label whose
// TextSamples hold "$legend" shows the champions' legend lines: each is laid out in it in its own
// language, and one that does not fit is reported at its line of the legend file.
class LabelFitRules {
 public:
  // A name as long as registration allows (twenty characters, as a player writes a tag, in one
  // word so it cannot wrap), and the largest balance.
  static constexpr const char* kLongestName = "MaximilianWolfgang99";
  static constexpr const char* kLargestNumber = "2147483647";

  explicit LabelFitRules(const ResourceFolder& resources);
  // The legend lines a "$legend" label shows, and how their file is written in problems.
  void setLegends(std::vector<LegendFileRules::Legend> legends, std::string display);

  // `scenes` are scene names ("MainMenu"); a scene whose file does not read is left to the scene
  // file rules.
  std::vector<Problem> check(const std::vector<std::string>& scenes);
  std::size_t labelCount() const { return labelPaths_.size(); }

 private:
  struct Sample {
    std::string name;  // the term, or the sample text as written
    bool isTerm = false;
    std::vector<std::string> values;
  };
  void checkScene(Engine& engine, const std::string& scene, const SceneDescription& description);
  void checkLabel(Engine& engine, Text& label, const std::vector<Sample>& samples, const std::string& file,
                  std::size_t line);
  void checkLegends(Engine& engine, Text& label, const std::string& file, std::size_t line);
  void report(Problem problem);
  // What is wrong with the label's layout of its current text; empty when it fits.
  static std::string misfit(const Text& label);

  const ResourceFolder& resources_;
  std::vector<Problem> problems_;
  bool wide_ = false;                          // the labels are laid out on the wide screen
  std::map<std::string, Vec2> portraitSizes_;  // each label's size on the portrait screen
  std::set<std::string> labelPaths_;
  std::set<std::string> reported_;  // each problem as first found, before its text size is named
  int textSize_ = 100;              // the player's text size the scenes are laid out at now
  std::vector<LegendFileRules::Legend> legends_;
  std::string legendsDisplay_;
};

}  // namespace unveil::content
