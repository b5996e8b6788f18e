#include "SettingsRules.hpp"

#include <toml++/toml.h>

#include <cctype>

#include "platform/settings/Settings.hpp"

namespace unveil::content {

namespace {

class SettingsWalker {
 public:
  SettingsWalker(const ResourceFolder& resources, const std::string& file, std::vector<Problem>& problems)
      : resources_(resources), file_(file), problems_(problems) {}

  void walk(const toml::table& table, const std::string& path) {
    for (const auto& [key, node] : table) {
      const std::string name = path.empty() ? std::string(key.str()) : path + "." + std::string(key.str());
      visit(node, name);
    }
  }

 private:
  void visit(const toml::node& node, const std::string& name) {
    if (const auto* table = node.as_table()) {
      walk(*table, name);
    } else if (const auto* array = node.as_array()) {
      // Items share the array's name, so only the line number tells them apart in a report.
      for (const auto& item : *array) visit(item, name);
    } else if (const auto* text = node.as_string()) {
      checkPath(text->get(), name, node.source().begin.line);
    }
  }

  // A value is taken for a resource name when it is a safe relative path whose first
  // folder is one of the resource folders ("Sound/Effects/Win", "UI/SoundOn"); addresses
  // and plain words never are.
  void checkPath(const std::string& value, const std::string& name, std::size_t line) {
    const std::size_t slash = value.find('/');
    if (slash == std::string::npos || !ResourceFolder::isSafeName(value) ||
        !resources_.hasFolder(value.substr(0, slash))) {
      return;
    }
    if (!resources_.find(value)) {
      problems_.push_back({file_, line, name + " names resource " + value + ", which does not exist"});
    }
  }

  const ResourceFolder& resources_;
  const std::string& file_;
  std::vector<Problem>& problems_;
};

}  // namespace

// The reader's "FILE:LINE: what" as a problem of this file.
Problem SettingsRules::problemOf(const std::string& error) const {
  const std::string prefix = file_ + ":";
  if (error.rfind(prefix, 0) == 0) {
    size_t at = prefix.size();
    std::size_t line = 0;
    while (at < error.size() && std::isdigit(static_cast<unsigned char>(error[at]))) {
      line = line * 10 + static_cast<std::size_t>(error[at] - '0');
      ++at;
    }
    if (at > prefix.size() && at + 1 < error.size() && error[at] == ':' && error[at + 1] == ' ') {
      return {file_, line, error.substr(at + 2)};
    }
  }
  return {file_, 0, error};
}

SettingsRules::SettingsRules(const ResourceFolder& resources, std::string displayFile)
    : resources_(resources), file_(std::move(displayFile)) {}

std::vector<Problem> SettingsRules::check(std::string_view text) {
  std::vector<Problem> problems;
  toml::table settings;
  try {
    settings = toml::parse(text);
  } catch (const toml::parse_error& error) {
    problems.push_back({file_, error.source().begin.line, "not valid TOML: " + std::string(error.description())});
    return problems;
  }
  SettingsWalker(resources_, file_, problems).walk(settings, "");
  // What the game itself refuses at start: a value of a kind it does not read, a number of the
  // build settings outside its declared range.
  std::vector<std::string> errors;
  Settings::parse(text, file_, nullptr, errors);
  for (const std::string& error : errors) problems.push_back(problemOf(error));
  return problems;
}

}  // namespace unveil::content
