#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.hpp"
#include "platform/engine/QuitSignals.hpp"
#include "platform/engine/SaveNotice.hpp"
#include "platform/engine/WindowPrefs.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/Key.hpp"

union SDL_Event;

union SDL_Event;
struct SDL_WindowEvent;

namespace unveil {

class Analytics;
class ComponentRegistry;
class SceneLibrary;
class AudioDevice;
class Culture;
class EventSystem;
class WindowKeyboard;
class HttpClient;
class Localization;
class Log;
class PlayerStore;
class Preferences;
class Random;
class Renderer;
class Resources;
class SaveNotice;
class Settings;
class SocialSdk;
class UrlOpener;
class Clipboard;

struct EngineConfig {
  bool headless = true;
  int windowWidth = 540;
  int windowHeight = 960;
  // The size above was asked for (`--window`): it wins over the size the window was left at.
  bool windowSizeGiven = false;
  // Where the player store, the log file, the analytics file and the platform's own
  // settings live. Empty: nothing is written outside (tests).
  std::string prefPath;
  std::string storePath;                   // empty: <prefPath>/player.db, or in memory without a pref path
  std::vector<std::string> resourceRoots;  // overlay first; empty: the shipped resources
  std::optional<uint64_t> seed;
  std::string culture;   // empty: from the environment
  std::string language;  // empty: the stored one
  // The desktop's preferred locales, most preferred first: the first start speaks the first of
  // them that the terms table has (none, in tests: English).
  std::vector<std::string> systemLocales;
  // The newest log lines, analytics events and sound plays kept for whoever reads them (the
  // automation driver, tests); 0 keeps none, as a game played for hours should.
  size_t capture = 0;
  static constexpr size_t kCaptureLimit = 10'000;
  bool consoleLog = true;
  bool realAudio = true;  // try the audio device; false: the silent backend
  // Headless runs draw only for screenshots unless this is set (the idle-drawing tests).
  bool headlessRenderEveryFrame = false;
  // A window lets each picture's decoded pixels go once its texture is made; set this to keep
  // them (a benchmark that draws the same pictures again with plain SDL calls).
  bool keepPicturePixels = false;
  // Threads that decode pictures ahead of a scene change; 0 leaves that work to driven frames.
  unsigned pictureWorkers = 2;
  // A window drawn by SDL's software renderer repaints only the part of the screen that changed
  // and draws pictures from copies at their size on screen (RendererConfig::redrawChangedOnly,
  // prescalePictures); off for a benchmark that compares whole frames with plain SDL draws.
  bool windowDrawSavings = true;
  std::shared_ptr<const Settings> settings;  // null: built-in defaults only
  // The window loop reloads the active scene when its file changes (a designer's loop).
  bool watchScenes = false;
  // After Ctrl+C or SIGTERM, the seconds the run has to close in order before it is ended as the
  // signal ends a program (a frame or a close that never ends cannot keep it running).
  unsigned quitGraceSeconds = 5;
  // The first start of each day keeps a copy of the store beside it (the newest kDailyCopies).
  bool safetyCopies = true;
};

// The running game: the world of screen objects and every platform service, and the frame
// loop that ties them together. One frame: scene load → start-up → pointer input → per-frame
// → web requests → delayed routines → late per-frame → tweens → audio → render (the save notice
// on top) → deferred destruction → store commit.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& config() const { return config_; }
  World& world() { return *world_; }
  Clock& clock() { return world_->clock(); }
  Log& log() { return *log_; }
  PlayerStore& store() { return *store_; }
  // The store file this run was given (empty: in memory), also when another game holds it.
  const std::string& storePath() const { return storePath_; }
  Resources& resources() { return *resources_; }
  AudioDevice& audio() { return *audio_; }
  HttpClient& http() { return *http_; }
  UrlOpener& urls() { return *urls_; }
  Clipboard& clipboard() { return *clipboard_; }
  Random& random() { return *random_; }
  Culture& culture() { return *culture_; }
  Localization& localization() { return *localization_; }
  const Settings& settings() const { return *settings_; }
  Analytics& analytics() { return *analytics_; }
  SocialSdk& social() { return *social_; }
  Renderer& renderer() { return *renderer_; }
  // The player's volumes, text size, contrast and motion, kept in the store.
  Preferences& preferences() { return *preferences_; }
  EventSystem& events() { return *events_; }
  // Every component class scene files may name: the platform's own are there from the start,
  // the game adds its classes before the first scene loads.
  ComponentRegistry& components() { return *components_; }
  SceneLibrary& scenes() { return *scenes_; }
  // Registers scenes, each read from its scene file: the first is read and checked now (false,
  // with its problems in `errors`, when it is missing or broken), the others meanwhile.
  bool registerSceneFiles(const std::vector<std::string>& names, std::vector<std::string>& errors);
  // Waits for every registered scene file's check and checks the `--set` values against them.
  // False, with every problem in `errors`: the game does not go on with a broken scene.
  bool checkSceneFiles(std::vector<std::string>& errors);
  // The same a piece at a time, for a caller that spreads it over frames: waits for the check of
  // the registered scene file `index` (the `--set` values' check after the last one). False once
  // every file is checked.
  bool checkSceneFile(size_t index, std::vector<std::string>& errors);
  // Reads the active scene's file again and, when it changed and reads cleanly, loads the scene
  // anew at the start of the next frame (the store and the run go on). A broken edit is logged
  // and the scene on screen stays. True when a reload was started.
  bool reloadChangedScene();

  // Files dropped on the window since the last take, oldest first; the driver drops them too.
  std::vector<std::string> takeDroppedFiles() { return std::exchange(dropped_, {}); }
  void dropFile(std::string path) { dropped_.push_back(std::move(path)); }
  // The newest sound safety copy of the store, when the store was found damaged at the start and
  // set aside: the game may offer it instead of a new game. Empty otherwise, or once forgotten.
  const std::string& safetyCopyOffered() const { return offeredCopy_; }
  void forgetSafetyCopy() { offeredCopy_.clear(); }
  // How many daily safety copies of the store are kept beside it.
  static constexpr int kDailyCopies = 3;

  // What the player is told about their saved game, over every scene.
  SaveNotice& saveNotice() { return *saveNotice_; }
  // The frame as it would be drawn now: the world's objects, then the save notice on top.
  DrawList screen();
  // The screen as it stands, drawn and written as PNG (window size); works headless.
  bool saveScreenshot(const std::string& pngPath);
  // The window's shape decides the layout: wider than tall lays every scene out on the wide
  // screen, otherwise on the portrait one. Checked at the start and whenever the window changes.
  void layoutForWindow();
  // Headless: the screen resized as a window would be (the layout follows its shape).
  void resizeScreen(int width, int height);
  // F11 and Alt+Return: the window over its whole display, or back in its frame.
  void toggleFullscreen();
  // The window minimised or out of focus: the game clock stands still and the sound pauses,
  // unless the player keeps the sound playing in the background.
  void setInBackground(bool background);
  bool inBackground() const { return inBackground_; }
  bool keepSoundInBackground() const { return windowPrefs_.backgroundSound; }
  void setKeepSoundInBackground(bool keep);
  const WindowPrefs& windowPrefs() const { return windowPrefs_; }

  // Ends the run (the destructor does it when nobody did before): the world goes, its components
  // may still write, then the store's last write, which waits for no retry. When that fails, the
  // log says what was lost and, where frames are drawn, the save notice says so over a last frame
  // (a window holds it for kLastWordSeconds of real time, or until closed again). False when the
  // last write failed.
  bool close();
  static constexpr double kLastWordSeconds = 3;

  // One frame of `realSeconds` (the game clock moves by that times the time scale). A scene
  // asked for is built once the pictures its file shows are decoded (on worker threads); until
  // then the scene on screen plays on, frame after frame.
  void frame(double realSeconds);
  // Driven clock: frames at the target frame rate until `seconds` have passed. Driven frames
  // wait for a scene's pictures inside the frame, so a driven run changes scene in the same
  // frame whatever the machine's speed.
  void advance(double seconds);
  // Driven clock: `count` frames at the target frame rate.
  void runFrames(long long count);
  // The length of one driven frame: the target frame rate's, or 1/60 s when it is unlimited.
  double drivenStep() const;
  // Frames in real time in the window until quit. Returns the process exit status. Between frames
  // the loop sleeps in the window's event queue until nextFrameDue or the next input, whichever
  // comes first: a still screen costs nothing, a moving one gets the target frame rate.
  int run();
  // In a window: presses and releases `button` of a virtual game controller (attached on first
  // use) and takes the window's events, so the press comes as a real controller's would. False
  // without a window (headless) or where SDL has no virtual controllers.
  bool pressVirtualPad(PadButton button);
  // When, on the real clock, the frame after the one just made is due: `clock().realTime` for
  // the next frame at the target rate, infinity when nothing happens until the next input. The
  // world's deadlines (World::nextFrameDue) and the engine's own: an input, a changed screen, a
  // store write or a commit to retry, a scene on its way, a web request, the save notice's time.
  double nextFrameDue() const;
  // Waits at most `seconds` in SDL's event queue for the window's next event (at once when one is
  // queued); true when one is there.
  bool waitForInput(double seconds);
  // Takes the window's queued events into the game, as the frame loop does before each frame;
  // true when there were any (the next frame is then due at once).
  bool pumpWindowEvents();
  void requestQuit() { quit_ = true; }
  // Takes a pending quit request of the system (Ctrl+C, SIGTERM, the window closed).
  void checkQuitRequest();
  bool quitRequested() const { return quit_; }

 private:
  bool handleController(const SDL_Event& e);
  bool windowShortcut(const SDL_Event& e);
  void windowEvent(const SDL_WindowEvent& e);
  void followWindowFrame();
  void rememberWindow();
  void showLastWord();
  void keepSafetyCopies();
  void step(double realSeconds, bool driven);
  // Whether the scene asked for can be built in this frame; starts decoding its pictures.
  bool sceneChangeReady(bool driven);

  // First, so it is the last to go: a close that waits for ever is still ended after a signal.
  QuitSignals quitSignals_;
  EngineConfig config_;
  std::unique_ptr<Log> log_;
  std::shared_ptr<const Settings> settings_;
  std::string storePath_;
  std::unique_ptr<PlayerStore> store_;
  std::unique_ptr<SaveNotice> saveNotice_;
  bool closed_ = false;
  bool savedAtClose_ = true;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<UrlOpener> urls_;
  std::unique_ptr<Clipboard> clipboard_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Culture> culture_;
  std::unique_ptr<Localization> localization_;
  std::unique_ptr<Analytics> analytics_;
  std::unique_ptr<SocialSdk> social_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<WindowKeyboard> keyboard_;
  std::unique_ptr<ComponentRegistry> components_;
  std::unique_ptr<SceneLibrary> scenes_;
  std::vector<std::string> registeredFiles_;
  std::unique_ptr<World> world_;
  std::unique_ptr<Preferences> preferences_;
  std::string preparedFor_;  // the scene whose pictures `prepared_` are
  std::shared_ptr<const Resources::Preparation> prepared_;
  size_t texturesMade_ = 0;  // of prepared_->shown()
  // A scene just built in real time: its first frame's textures are made, a few a frame, before
  // it is drawn; the old scene's last frame stays on screen meanwhile.
  bool warmingUp_ = false;
#ifdef __EMSCRIPTEN__
  bool waitingForFiles_ = false;  // the next scene's files are still on their way to the page
  SaveNotice::Band waitingBand_;
#endif
  bool quit_ = false;
  // Game controllers opened by SDL's instance id, and where each left stick stands (a push
  // past the dead zone is one press; it must come back before the next).
  struct Pad {
    int id = -1;
    void* controller = nullptr;  // SDL_GameController
    int stickX = 0;              // -1, 0, 1
    int stickY = 0;
  };
  std::vector<Pad> pads_;
  int virtualPad_ = -1;        // the virtual controller's device index; -1: none attached
  bool frameChanged_ = true;   // the last frame drew a changed screen, took input or wrote the store
  bool inputWaiting_ = false;  // the window had events since the last frame
  bool inBackground_ = false;
  std::string windowPrefsFile_;  // empty: the window's settings are not kept (headless, tests)
  WindowPrefs windowPrefs_;
  Vec2 pointerAt_{-1, -1};  // where the window's pointer was last seen, in design units
  std::vector<std::string> dropped_;
  std::string offeredCopy_;
};

}  // namespace unveil
