#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Problem.hpp"
#include "ResourceFolder.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace unveil {
struct SceneDescription;
struct SceneValue;
}  // namespace unveil

namespace unveil::content {

// A scene file (resources/scenes/<Name>.toml) as the game reads it: every object, field,
// reference and call checked against the declarations of the game's and the platform's
// component classes; every resource a field names present; and the question count a
// level order (GameController's, GamePlayNEW's) holds equal to the question file's.
class SceneFileRules {
 public:
  SceneFileRules(const ResourceFolder& resources, std::string displayFile);

  // `questionCount` is empty when there is no question file to compare with.
  std::vector<Problem> check(std::string_view text, std::optional<std::size_t> questionCount);

 private:
  void addParseError(const std::string& error);
  void checkResources(const SceneDescription& scene);
  void checkNames(const SceneDescription& scene, const SceneValue& value, const std::string& where, bool resourceField);
  std::string fileOf(const SceneDescription& scene, const SceneValue& value) const;
  void checkQuestionCount(const SceneDescription& scene, std::size_t questionCount);

  const ResourceFolder& resources_;
  std::string file_;
  ComponentRegistry registry_;
  std::vector<Problem> problems_;
};

}  // namespace unveil::content
