// A settings file and one `--set` value, through the game's own reading of the command line: the
// first line of the input is the assignment, the rest the file given with --settings. When they
// read cleanly, every build setting the engine uses is read back.
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzSupport.hpp"
#include "app/App.hpp"
#include "app/CommandLine.hpp"
#include "platform/log/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "platform/settings/Settings.hpp"

using namespace unveil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Log log(LogOptions{false, ""});
  static ComponentRegistry* registry = [] {
    auto* r = new ComponentRegistry;
    ComponentCatalogue::addAll(*r);
    return r;
  }();
  static Resources resources({fuzz::shippedResources()}, log);

  const std::string_view input = fuzz::text(data, size);
  const size_t cut = input.find('\n');
  const std::string assignment(input.substr(0, cut));
  const std::string_view file = cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 1);
  const std::string path = fuzz::scratchDir() + "/settings.toml";
  fuzz::writeFile(path, file);

  CommandLine cl;
  cl.settings = path;
  cl.overrides = {assignment};
  std::ostringstream err;
  if (auto settings = loadSettings(cl, fuzz::shippedResources(), err)) {
    settings->getStringList("Build", "scenes");
    settings->getStringList("Build", "allowedUrlSchemes");
    settings->getInt("Build", "targetFrameRate", 60);
    settings->getString("Build", "facebookAppId", "");
    for (const auto& table : settings->tables()) settings->has(table, "");
  } else if (err.str().empty()) {
    fuzz::broken("settings refused without a word");
  }

  // The same assignment as a scene value, and the file read with no schema at all.
  SceneLibrary scenes(*registry, resources, log);
  std::string error;
  if (!scenes.addOverride(assignment, error) && error.empty()) fuzz::broken("a --set refused without a word");
  std::vector<std::string> errors;
  if (!Settings::parse(file, "settings.toml", nullptr, errors) && errors.empty())
    fuzz::broken("a settings file refused without a word");
  return 0;
}
