#include "SceneFileRules.hpp"

#include <cctype>
#include <utility>

#include "platform/resources/FileReader.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneValue.hpp"

namespace unveil::content {

namespace {

// The field types whose texts are resource paths, as the declarations name them.
bool isResourceType(std::string_view type) {
  // Matched as a substring, so a longer type text that contains one of these phrases, such as a
  // list of them, counts too.
  return type.find("resource path") != std::string_view::npos || type.find("picture path") != std::string_view::npos ||
         type.find("audio clip path") != std::string_view::npos;
}

}  // namespace

SceneFileRules::SceneFileRules(const ResourceFolder& resources, std::string displayFile)
    : resources_(resources), file_(std::move(displayFile)) {
  // The registry has to be filled before check() passes it to the reader; here that happens once
  // per object.
  ComponentCatalogue::addAll(registry_);
}

std::vector<Problem> SceneFileRules::check(std::string_view text, std::optional<std::size_t> questionCount) {
  problems_.clear();
  std::vector<std::string> errors;
  // Included files and picture tables are read from the folder, as the game reads them.
  SceneFiles files;
  files.read = [this](const std::string& resource, std::string& problem) -> std::optional<std::string> {
    problem.clear();
    if (!ResourceFolder::isSafeName(resource)) return (problem = "not a path inside the resources", std::nullopt);
    FileReader::Result read = FileReader::read((resources_.root() / resource).string());
    if (read.status == FileReader::Status::Missing) return std::nullopt;
    if (!read.ok()) return (problem = read.problem, std::nullopt);
    return std::move(read.text);
  };
  files.display = [this](const std::string& resource) { return resources_.display(resource); };
  const std::optional<SceneDescription> scene = parseSceneFile(text, file_, registry_, errors, files);
  for (const std::string& error : errors) addParseError(error);
  if (!scene) return problems_;
  checkResources(*scene);
  if (questionCount) checkQuestionCount(*scene, *questionCount);
  return problems_;
}

// The reader's "FILE:LINE: PATH: what" as a problem of that file (the scene file, or a file it
// includes).
void SceneFileRules::addParseError(const std::string& error) {
  for (size_t colon = error.find(':'); colon != std::string::npos; colon = error.find(':', colon + 1)) {
    size_t at = colon + 1;
    std::size_t line = 0;
    while (at < error.size() && std::isdigit(static_cast<unsigned char>(error[at]))) {
      line = line * 10 + static_cast<std::size_t>(error[at] - '0');
      ++at;
    }
    if (at > colon + 1 && at + 1 < error.size() && error[at] == ':' && error[at + 1] == ' ') {
      problems_.push_back({error.substr(0, colon), line, error.substr(at + 2)});
      return;
    }
  }
  const std::string prefix = file_ + ":";
  problems_.push_back({file_, 0, error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error});
}

void SceneFileRules::checkResources(const SceneDescription& scene) {
  for (const auto& object : scene.objects) {
    for (const auto& component : object.components) {
      for (const auto& [name, value] : component.values) {
        const FieldDeclaration* field = component.declaration->field(name);
        if (!field) continue;  // references and calls name objects
        checkNames(scene, value, object.path + ": " + component.declaration->name + "." + name,
                   isResourceType(field->type));
      }
    }
  }
}

// A resource field's every text names a resource; in any other field (a record holding
// pictures, say) a text is taken for a resource name when it is a safe relative path whose
// first folder is one of the resource folders.
void SceneFileRules::checkNames(const SceneDescription& scene, const SceneValue& value, const std::string& where,
                                bool resourceField) {
  if (value.isList()) {
    for (const SceneValue& item : value.asList()) checkNames(scene, item, where, resourceField);
    return;
  }
  if (value.isTable()) {
    for (const auto& [key, item] : value.asTable()) checkNames(scene, item, where, false);
    return;
  }
  if (!value.isString() || value.asString().empty()) return;
  const std::string& name = value.asString();
  const size_t slash = name.find('/');
  const bool looksLikeOne =
      slash != std::string::npos && ResourceFolder::isSafeName(name) && resources_.hasFolder(name.substr(0, slash));
  if ((resourceField || looksLikeOne) && !resources_.find(name)) {
    problems_.push_back({fileOf(scene, value), static_cast<std::size_t>(value.line),
                         where + " names resource " + name + ", which does not exist"});
  }
}

std::string SceneFileRules::fileOf(const SceneDescription& scene, const SceneValue& value) const {
  const auto source = static_cast<size_t>(value.source);
  return value.source > 0 && source < scene.files.size() ? scene.files[source] : file_;
}

// Every level order a scene sets (the single-screen GameController's and the game scene's
// GamePlayNEW's), held against the question file.
void SceneFileRules::checkQuestionCount(const SceneDescription& scene, std::size_t questionCount) {
  for (const auto& object : scene.objects) {
    for (const auto& component : object.components) {
      for (const auto& [name, value] : component.values) {
        if (name != "NumberOfTiles" || !value.isInt()) continue;
        const long long count = value.asInt();
        const std::string said = object.path + ": " + component.declaration->name + ".NumberOfTiles is " +
                                 std::to_string(count) + " but the question file has " + std::to_string(questionCount) +
                                 " questions: ";
        const auto line = static_cast<std::size_t>(value.line);
        if (count < 0 || static_cast<unsigned long long>(count) > questionCount) {
          problems_.push_back({fileOf(scene, value), line, said + "levels past the end would show no question"});
        } else if (static_cast<unsigned long long>(count) < questionCount) {
          problems_.push_back({fileOf(scene, value), line,
                               said + "the questions after the first " + std::to_string(count) + " are never played"});
        }
      }
    }
  }
}

}  // namespace unveil::content
