#include "app/App.hpp"

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/Driver.hpp"
#include "app/WebQueries.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Paths.hpp"
#include "platform/log/Log.hpp"
#include "platform/log/Printable.hpp"
#include "platform/resources/FileReader.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Languages.hpp"

namespace unveil {

namespace fs = std::filesystem;

std::string shippedResourcesDir() { return Paths::shippedResources(); }

namespace {

bool hasDisplay() {
#ifdef __EMSCRIPTEN__
  // The page's canvas is the display.
  return true;
#else
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
#endif
}

#ifdef __EMSCRIPTEN__
// The page shows nothing before the start returns to the browser: the later scenes' files are
// checked from two animation frames on, one file a frame, with the boot screen on the page (a
// sixth of a second less before it, and no frame of it held up by the whole check). A broken
// one stops the game there, as on the desktop.
struct SceneFileCheck {
  Engine& engine;
  size_t next = 0;
  std::vector<std::string> errors;
};

void checkNextSceneFile(void* pending) {
  auto* check = static_cast<SceneFileCheck*>(pending);
  if (check->engine.checkSceneFile(check->next++, check->errors)) {
    emscripten_async_call(&checkNextSceneFile, check, -1);
    return;
  }
  if (!check->errors.empty()) {
    for (const auto& error : check->errors) std::cerr << "unveil: " << error << "\n";
    std::cerr << "unveil: the game does not start on a broken scene or setting\n";
    check->engine.requestQuit();
  }
  delete check;
}

void checkSceneFilesLater(Engine& engine) {
  emscripten_async_call([](void* check) { emscripten_async_call(&checkNextSceneFile, check, -1); },
                        new SceneFileCheck{engine, 0, {}}, -1);
}
#endif

}  // namespace

// `--set Table.Field=VALUE` sets a build setting when the settings have that table; any other
// class is a component's scene value, laid over the scene files.
static bool isSettingsOverride(const Settings& settings, const std::string& assignment) {
  const size_t dot = assignment.find('.');
  const size_t colon = assignment.find(':');
  if (dot == std::string::npos || (colon != std::string::npos && colon < dot)) return false;
  const std::string table = assignment.substr(0, dot);
  const auto tables = settings.tables();
  return std::find(tables.begin(), tables.end(), table) != tables.end();
}

std::shared_ptr<const Settings> loadSettings(const CommandLine& cl, const std::string& resourcesDir,
                                             std::ostream& err) {
  const std::string shippedPath = resourcesDir + "/settings.toml";
  std::vector<std::string> errors;
  const FileReader::Result shippedText = FileReader::read(shippedPath);
  if (!shippedText.ok()) {
    err << "unveil: cannot read the settings: " << shippedText.problem << "\n";
    return nullptr;
  }
  auto shipped = Settings::parse(shippedText.text, "settings.toml", nullptr, errors);
  if (!shipped) {
    for (const auto& e : errors) err << "unveil: " << e << "\n";
    return nullptr;
  }
  std::optional<Settings> chosen = std::move(shipped);
  if (!cl.settings.empty()) {
    // A pipe with no writer would hold the start for good, a device may never end: the
    // settings are a file, as every resource is.
    std::error_code ec;
    if (FileReader::probeRegular(cl.settings) == FileReader::Status::NotAFile && !fs::is_directory(cl.settings, ec)) {
      err << "unveil: cannot read the settings file: " << printable(cl.settings)
          << " is not a regular file (a pipe or a device)\n";
      return nullptr;
    }
    const FileReader::Result text = FileReader::read(cl.settings);
    if (!text.ok()) {
      err << "unveil: cannot read the settings file: " << printable(text.problem) << "\n";
      return nullptr;
    }
    chosen = Settings::parse(text.text, fs::path(cl.settings).filename().string(), &*chosen, errors);
    if (!chosen) {
      for (const auto& e : errors) err << "unveil: " << printable(e) << "\n";
      return nullptr;
    }
  }
  bool ok = true;
  for (const auto& o : cl.overrides) {
    if (isSettingsOverride(*chosen, o)) ok = chosen->applyOverride(o, errors) && ok;
  }
  if (!ok) {
    for (const auto& e : errors) err << "unveil: " << printable(e) << "\n";
    return nullptr;
  }
  return std::make_shared<const Settings>(std::move(*chosen));
}

int runApp(const CommandLine& cl) {
  if (!cl.headless && !hasDisplay()) {
    std::cerr << "unveil: no display found to open the game window.\n"
                 "Run it without a window instead:\n"
                 "  unveil --headless                 plays in real time with no screen\n"
                 "  unveil --headless --script FILE   plays by automation commands (see the README)\n";
    return 1;
  }
  // A script that cannot run is known before the game starts. It is read as it runs, so a long
  // one costs no memory and a pipe can feed it.
  std::ifstream scriptFile;
  if (!cl.script.empty() && cl.script != "-") {
    const FileReader::Result script = FileReader::check(cl.script);
    if (script.ok()) scriptFile.open(cl.script, std::ios::binary);
    if (!script.ok() || !scriptFile) {
      std::cout << "error: cannot read the script: "
                << printable(script.ok() ? "cannot open " + cl.script : script.problem) << "\n";
      return 1;
    }
  }
  const std::string resourcesDir = shippedResourcesDir();
  if (resourcesDir.empty()) {
    std::cerr << "unveil: the game's resources are missing: they belong in " << Paths::installedResources()
              << " (reinstall the game)\n";
    return 2;
  }
  auto settings = loadSettings(cl, resourcesDir, std::cerr);
  if (!settings) return 2;

  EngineConfig config;
  config.headless = cl.headless;
  config.windowWidth = cl.windowWidth;
  config.windowHeight = cl.windowHeight;
  config.windowSizeGiven = cl.windowGiven;
  config.prefPath = Paths::prefDir("Unveil", "Unveil");
  config.storePath = cl.store;
  if (!cl.resources.empty()) {
    std::error_code ec;
    if (!fs::is_directory(cl.resources, ec)) {
      std::cerr << "unveil: --resources " << printable(cl.resources) << " is not a folder\n";
      return 2;
    }
    config.resourceRoots.push_back(cl.resources);
  }
  config.resourceRoots.push_back(resourcesDir);
  config.seed = cl.seed;
  config.culture = cl.culture;
  config.language = cl.language;
  config.systemLocales = systemLocales();
  config.settings = settings;
  config.watchScenes = cl.watch;
  // Headless runs are heard by nobody: they keep the audio state without opening a device.
  config.realAudio = !cl.headless;
  // Automation output goes to standard output; the log's console copy would interleave with it.
  config.consoleLog = cl.script.empty();
  // Only a script reads what was logged, reported and played.
  config.capture = cl.script.empty() ? 0 : EngineConfig::kCaptureLimit;

#ifdef __EMSCRIPTEN__
  // The browser calls the frames after this function has returned: the engine lives for the
  // page's life, not on this stack frame.
  Engine& engine = *new Engine(config);
#else
  Engine engine(config);
#endif
  if (engine.store().inUseElsewhere()) {
    // Two copies on one store would each overwrite the other's progress; this one stops untouched.
    const std::string message = "the player store " + engine.storePath() +
                                " is in use by another running copy of the game; close that one first";
    if (cl.script.empty()) {
      std::cerr << "unveil: " << message << "\n";
      return kStoreInUseStatus;
    }
    std::cout << "error: " << message << "\n";
    return 1;
  }
  if (cl.date) engine.clock().setWallTime(cl.date->seconds, cl.date->utcOffset);
  std::vector<std::string> errors;
  for (const auto& o : cl.overrides) {
    std::string error;
    if (!isSettingsOverride(*settings, o) && !engine.scenes().addOverride(o, error)) errors.push_back(error);
  }
  auto refuse = [&] {
    for (const auto& e : errors) std::cerr << "unveil: " << printable(e) << "\n";
    std::cerr << "unveil: the game does not start on a broken scene or setting\n";
    return 2;
  };
  if (errors.empty()) game::registerGameScenes(engine, errors);
  if (!errors.empty()) return refuse();
  bool loaded = cl.scene.empty() ? engine.world().loadScene(0) : engine.world().loadScene(cl.scene);
  if (!loaded) {
    std::cerr << "unveil: no scene " << (cl.scene.empty() ? std::string("at build index 0") : printable(cl.scene))
              << "\n";
    return 2;
  }
  // The first frame is on screen while the later scenes' files are still being checked; the
  // game goes no further than that frame when one is broken.
  engine.runFrames(1);
#ifdef __EMSCRIPTEN__
  checkSceneFilesLater(engine);
#else
  if (!engine.checkSceneFiles(errors)) return refuse();
#endif
#ifdef __GLIBC__
  // The scene files were read on threads of their own, each with its own malloc arena; what
  // they freed would stay resident for the whole run (2 to 3 MB at the peak of a session).
  malloc_trim(0);
#endif
#ifdef __EMSCRIPTEN__
  web::answerQueries(engine);
#endif
  if (cl.script.empty()) return engine.run();

  Driver driver(engine);
  // Standard input is a conversation with no end to wait for; a file is a script of bounded size.
  if (cl.script == "-") return driver.runScript(std::cin, std::cout);
  return driver.runScript(scriptFile, std::cout, FileReader::kDefaultLimit);
}

}  // namespace unveil
