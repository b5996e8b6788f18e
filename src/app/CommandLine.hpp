#pragma once

#include <optional>
#include <string>
#include <vector>

namespace unveil {

// The command line of `unveil`; see `unveil --help`.
struct CommandLine {
  bool headless = false;
  std::string script;  // "-" for standard input
  std::string scene;
  std::string store;
  std::string resources;
  std::string settings;
  std::vector<std::string> overrides;  // Class.Field=VALUE
  std::optional<uint64_t> seed;
  // The calendar clock and time zone the run starts at, instead of the device's (tests).
  struct Moment {
    double seconds = 0;
    int utcOffset = 0;
  };
  std::optional<Moment> date;
  std::string culture;
  std::string language;
  int windowWidth = 540;
  int windowHeight = 960;
  bool windowGiven = false;  // --window was given: it wins over the size the window was left at
  std::string exportSave;    // write a save file of the store, then exit
  std::string importSave;    // replace the store by a save file, then exit
  bool watch = false;
  bool help = false;
  bool version = false;

  // Parses argv; on a bad option fills `error` and returns nullopt.
  static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
  static const char* usage();
};

}  // namespace unveil
