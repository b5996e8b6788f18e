/*
 * Parses the settings text as TOML and reports string values that look like resource paths but are
 * not found among the resources. check() lends a local problem list to a walker, which goes down
 * through nested tables and arrays to the strings. Nothing is kept between calls, and a text that
 * does not parse gives one problem and no walk.
 */
#include "SettingsRules.hpp"

#include <toml++/toml.h>

namespace unveil::content {

namespace {

// Holds references only, so it must not outlive the file name and list it is given; check() uses
// it as a temporary within one statement.
class SettingsWalker {
public:
  SettingsWalker(const ResourceFolder& resources, const std::string& file,
                 std::vector<Problem>& problems)
      : resources_(resources), file_(file), problems_(problems) {}

  void walk(const toml::table& table, const std::string& path) {
    for (const auto& [key, node] : table) {
      // Builds a dotted name: "Win" inside "Sound" becomes "Sound.Win", while a top-level key gets
      // no leading dot.
      const std::string name = path.empty() ? std::string(key.str())
                                            : path + "." + std::string(key.str());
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
      problems_.push_back({file_, line, name + " names resource " + value +
                                            ", which does not exist"});
    }
  }

  const ResourceFolder& resources_;
  const std::string& file_;
  std::vector<Problem>& problems_;
};

}  // namespace

SettingsRules::SettingsRules(const ResourceFolder& resources, std::string displayFile)
    : resources_(resources), file_(std::move(displayFile)) {}

std::vector<Problem> SettingsRules::check(std::string_view text) {
  std::vector<Problem> problems;
  toml::table settings;
  try {
    settings = toml::parse(text);
  } catch (const toml::parse_error& error) {
    // The position comes from the parser's error, since there is no node to ask for it.
    problems.push_back({file_, error.source().begin.line,
                        "not valid TOML: " + std::string(error.description())});
    return problems;
  }
  SettingsWalker(resources_, file_, problems).walk(settings, "");
  return problems;
}

}  // namespace unveil::content
