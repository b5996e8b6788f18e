/*
 * Keeps one scratch folder and one parsed copy of the shipped settings in function statics, made
 * on first use, so later inputs do not pay for them again. Setup faults here end in broken(), the
 * same abort that reports a broken property.
 */
#include "FuzzSupport.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/App.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/settings/Settings.hpp"

namespace unveil::fuzz {

namespace fs = std::filesystem;

namespace {

struct Scratch {
  std::string path;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "unveil-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) broken("cannot make a scratch folder");
    // mkdtemp writes the final name into pattern itself, so it is copied only afterwards.
    path = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    // The error_code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path, ec);
  }
};

}  // namespace

const std::string& scratchDir() {
  static Scratch scratch;
  return scratch.path;
}

void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) broken("cannot write " + path);
}

std::string shippedResources() { return shippedResourcesDir(); }

std::shared_ptr<const Settings> shippedSettings() {
  // Const and shared by every caller: a target that needs another value must copy the settings
  // first.
  static const std::shared_ptr<const Settings> settings = [] {
    std::ifstream in(shippedResources() + "/settings.toml", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::vector<std::string> errors;
    auto parsed = Settings::parse(s.str(), "settings.toml", nullptr, errors);
    if (!parsed) broken("the shipped settings do not read");
    return std::make_shared<const Settings>(std::move(*parsed));
  }();
  return settings;
}

EngineConfig shippedEngineConfig() {
  EngineConfig config;
  config.consoleLog = false;
  config.realAudio = false;
  config.settings = shippedSettings();
  config.resourceRoots = {shippedResources()};
  return config;
}

void broken(std::string_view what) {
  std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
  // abort runs no static destructors, so the scratch folder stays on disk.
  std::abort();
}

}  // namespace unveil::fuzz
