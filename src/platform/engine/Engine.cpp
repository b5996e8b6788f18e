#include "platform/engine/Engine.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/render/ContrastTheme.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <future>
#include <limits>
#include <thread>

#include <sys/stat.h>

#include "platform/audio/AudioDevice.hpp"
#include "platform/core/Background.hpp"
#include "platform/engine/Clipboard.hpp"
#include "platform/engine/SaveNotice.hpp"
#include "platform/engine/WebPage.hpp"
#include "platform/engine/WindowKeyboard.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "platform/sdk/Analytics.hpp"
#include "platform/sdk/SocialSdk.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Culture.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/ScreenWalker.hpp"

namespace unveil {

namespace {

std::string inPref(const std::string& pref, const char* file) { return pref.empty() ? std::string() : pref + file; }

std::shared_ptr<const Settings> emptySettings() {
  std::vector<std::string> errors;
  auto parsed = Settings::parse("", "built-in", nullptr, errors);
  return std::make_shared<const Settings>(std::move(*parsed));
}

// The device's distance from Greenwich now, as its calendar reads the local time.
int localUtcOffset() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int>(local.tm_gmtoff);
}

// Whether the desktop's session bus is there to be found: named in the environment, or at the
// user's runtime folder (systemd's user bus). A window where none runs (a terminal's X, CI under
// Xvfb) gets nothing from a bus launched for it: no input method and no screen saver can be on a
// bus that did not exist (the window's input methods still reach it through X, and the screen saver
// is held off through X too).
bool sessionBusRuns() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat bus {};
  return ::stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode);
}

}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  // SDL connects to the desktop's session bus when its first subsystem starts; where no session
  // runs (a terminal, CI under Xvfb) libdbus launches a bus daemon for it, about 5 ms of every
  // start. A headless run shows nothing on any desktop and needs no bus, and a window gets nothing
  // from a bus nobody else is on (sessionBusRuns): neither launches one (SDL does not try again).
  // The address is hidden only while SDL starts, so programs started later find the session as it
  // was; a running session stays in use.
  const bool hideBus = (config_.headless || !sessionBusRuns()) && !std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (hideBus) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  // The events subsystem turns Ctrl+C and window closing into a quit request.
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  if (hideBus) unsetenv("DBUS_SESSION_BUS_ADDRESS");
  quitSignals_.arm(config_.quitGraceSeconds);
  if (!config_.prefPath.empty() && config_.prefPath.back() != '/') config_.prefPath += '/';
  log_ = std::make_unique<Log>(LogOptions{config_.consoleLog, inPref(config_.prefPath, "unveil.log"), config_.capture});
  settings_ = config_.settings ? config_.settings : emptySettings();
  storePath_ = config_.storePath.empty() ? inPref(config_.prefPath, "player.db") : config_.storePath;
  store_ = storePath_.empty() ? PlayerStore::inMemory(*log_) : PlayerStore::open(storePath_, *log_);
  // A run whose store another game holds is about to stop: it opens no window and no sound.
  const bool stopping = store_->inUseElsewhere();
  if (!stopping && config_.safetyCopies) keepSafetyCopies();
  // Early, so the font lookup it starts in the background overlaps the other services.
  RendererConfig rc;
  rc.headless = config_.headless || stopping;
  rc.windowWidth = config_.windowWidth;
  rc.windowHeight = config_.windowHeight;
  // A window opens as it was left; a headless run keeps no window settings.
  if (!rc.headless) windowPrefsFile_ = inPref(config_.prefPath, "platform.toml");
  windowPrefs_ = WindowPrefs::read(windowPrefsFile_, *log_);
  if (windowPrefs_.width && !config_.windowSizeGiven) {
    rc.windowWidth = *windowPrefs_.width;
    rc.windowHeight = *windowPrefs_.height;
  }
  rc.windowX = windowPrefs_.x;
  rc.windowY = windowPrefs_.y;
  rc.fullscreen = windowPrefs_.fullscreen;
  rc.renderEveryFrame = config_.headlessRenderEveryFrame;
  // Headless too, a texture holds its picture's pixels (a screenshot reads the render target).
  rc.keepPicturePixels = config_.keepPicturePixels;
  rc.redrawChangedOnly = !rc.headless && config_.windowDrawSavings;
  rc.prescalePictures = rc.redrawChangedOnly;
  rc.designSize = World::kDesignSize;
  renderer_ = std::make_unique<Renderer>(*log_, rc);
  // The component classes' declarations (hundreds of fields and operations) are built on a
  // thread of their own while the sound, the terms and the other services start: half a
  // millisecond of every start. The scene library is the first to need them. Not before the
  // window is open: X11 reads its input method's tables several times more slowly once the
  // process has a second thread (stdio's locks), about 9 ms of a start.
  auto declared = std::async(kBackground, [] {
    auto registry = std::make_unique<ComponentRegistry>();
    ComponentCatalogue::addAll(*registry);
    return registry;
  });
  // The sound starts once the window is open: SDL's video starts more slowly after its audio
  // (5 ms more in a bare SDL program under Xvfb).
  audio_ = std::make_unique<AudioDevice>(*log_, config_.realAudio && !stopping);
  audio_->setCapture(config_.capture);
  std::vector<std::string> roots = config_.resourceRoots;
  if (roots.empty()) roots.emplace_back(UNVEIL_SOURCE_RESOURCES);
  ResourceLimits limits;
  limits.maxPictureSize = settings_->getInt("Build", "maxPictureSize", limits.maxPictureSize);
  limits.pictureWorkers = config_.pictureWorkers;
#ifdef __EMSCRIPTEN__
  // No threads on the page: the frames decode in slices of their own time (sceneChangeReady).
  limits.pictureWorkers = 0;
#endif
  resources_ = std::make_unique<Resources>(roots, *log_, audio_.get(), limits);
  resources_->setDrawingScale(renderer_->drawScale());

  http_ = std::make_unique<HttpClient>(*log_);
  // A headless run has nobody to show a browser to: it records the addresses instead.
  urls_ = std::make_unique<UrlOpener>(*log_, settings_->getStringList("Build", "allowedUrlSchemes"),
                                      config_.headless ? std::string() : std::string("xdg-open"));
  clipboard_ = std::make_unique<Clipboard>(*log_, !config_.headless);
  random_ = std::make_unique<Random>(config_.seed);
  culture_ = std::make_unique<Culture>(config_.culture.empty() ? Culture::fromEnvironment() : config_.culture);
  localization_ = std::make_unique<Localization>(*log_, inPref(config_.prefPath, "platform.toml"));
  if (auto terms = resources_->loadText("Localization/Terms"))
    localization_->loadTerms(*terms, "Localization/Terms.csv");
  if (!config_.language.empty())
    localization_->setCurrentLanguage(config_.language);
  else
    localization_->pickFromLocales(config_.systemLocales);
  saveNotice_ = std::make_unique<SaveNotice>(*localization_);
  analytics_ = std::make_unique<Analytics>(*log_, inPref(config_.prefPath, "analytics.jsonl"));
  analytics_->setCapture(config_.capture);
  social_ = std::make_unique<SocialSdk>(*log_, settings_->getString("Build", "facebookAppId", ""));

  events_ = std::make_unique<EventSystem>(*log_);
  // Game controllers reach a window only: each is opened as SDL finds it (at start-up too).
  if (renderer_->window() && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log_->warning(std::string("no game controllers: ") + SDL_GetError());
  WindowKeyboard::prepare();
  keyboard_ = std::make_unique<WindowKeyboard>(*events_);
  components_ = declared.get();
  scenes_ = std::make_unique<SceneLibrary>(*components_, *resources_, *log_);
  world_ = std::make_unique<World>(*this, *log_);
  world_->setServices(Services({log_.get(), resources_.get(), audio_.get(), random_.get(), culture_.get(),
                                localization_.get(), events_.get(), &renderer_->text()}));
  preferences_ = std::make_unique<Preferences>(*store_, *audio_, renderer_->text(), *world_);
  preferences_->apply();
  world_->clock().targetFrameRate = settings_->getInt("Build", "targetFrameRate", 60);
  layoutForWindow();
  followWindowFrame();
  world_->clock().wallStart =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  world_->clock().utcOffset = localUtcOffset();
}

// The first start of each day copies a sound store beside itself; a store found damaged is offered
// its newest copy that still reads. An empty store (a new game) is worth no copy.
void Engine::keepSafetyCopies() {
  const std::string& file = store_->file();
  if (file.empty()) return;
  if (!store_->setAsideAs().empty()) {
    for (const std::string& copy : PlayerStore::dailyCopies(file)) {
      PlayerStore::Entries entries;
      std::string why;
      if (PlayerStore::readCopy(copy, entries, why)) {
        offeredCopy_ = copy;
        log_->info(fmt::format("Player store {}: the safety copy {} reads well and is offered", storePath_, copy));
        return;
      }
      log_->warning(fmt::format("Player store {}: the safety copy {} cannot be used ({})", storePath_, copy, why));
    }
    return;
  }
  if (store_->saveState() != SaveState::Saving || store_->entries().empty()) return;
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char today[16];
  std::strftime(today, sizeof today, "%Y-%m-%d", &local);
  std::string error;
  if (!store_->keepDailyCopy(today, kDailyCopies, error))
    log_->warning(fmt::format("Player store {}: today's safety copy could not be made ({})", storePath_, error));
}

bool Engine::registerSceneFiles(const std::vector<std::string>& names, std::vector<std::string>& errors) {
  const size_t before = errors.size();
  if (names.empty()) return true;
  // The first scene is read now; the others are checked meanwhile (checkSceneFiles waits).
  scenes_->description(names.front(), errors);
  scenes_->readInBackground(std::vector<std::string>(names.begin() + 1, names.end()));
  for (const auto& name : names) {
    world_->registerScene(name, [this, name](World& world) {
      std::vector<std::string> problems;
      if (const SceneDescription* d = scenes_->description(name, problems)) scenes_->instantiate(*d, world);
      for (const auto& p : problems) log_->error(p);
    });
  }
  registeredFiles_.insert(registeredFiles_.end(), names.begin(), names.end());
  return errors.size() == before;
}

bool Engine::checkSceneFiles(std::vector<std::string>& errors) {
  const size_t before = errors.size();
  for (size_t i = 0; checkSceneFile(i, errors); ++i) {
  }
  return errors.size() == before;
}

bool Engine::checkSceneFile(size_t index, std::vector<std::string>& errors) {
  if (index < registeredFiles_.size()) {
    scenes_->description(registeredFiles_[index], errors);
    return true;
  }
  if (index == registeredFiles_.size()) scenes_->checkOverrides(registeredFiles_, errors);
  return false;
}

bool Engine::reloadChangedScene() {
  const std::string active = world_->activeScene();
  if (active.empty() || world_->sceneLoadPending()) return false;
  std::vector<std::string> errors;
  const bool changed = scenes_->refresh(active, errors);
  for (const auto& e : errors) log_->error(e);
  if (!changed) return false;
  log_->info("scene file " + SceneLibrary::fileOf(active) + " changed: loading " + active + " again");
  return world_->loadScene(active);
}

Engine::~Engine() {
  close();
  for (Pad& pad : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
  if (virtualPad_ >= 0) SDL_JoystickDetachVirtual(virtualPad_);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool Engine::close() {
  if (closed_) return savedAtClose_;
  closed_ = true;
  rememberWindow();
  // Components may still talk to services while they are destroyed: the world goes first.
  world_->clear();
  savedAtClose_ = store_->commitBeforeClosing();
  if (!savedAtClose_) {
    saveNotice_->showLostAtClosing();
    if (renderer_->drawsFrames()) showLastWord();
  }
  return savedAtClose_;
}

// The notice over an empty screen: the scene is gone already. Headless, one frame says it; a
// window keeps it up a moment, and goes at once when the player closes it again or presses a key.
void Engine::showLastWord() {
  renderer_->render(screen(), true);
  if (!renderer_->window()) return;
  using SteadyClock = std::chrono::steady_clock;
  const auto until = SteadyClock::now() +
                     std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(kLastWordSeconds));
  SDL_FlushEvent(SDL_QUIT);
  for (auto now = SteadyClock::now(); now < until; now = SteadyClock::now()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::min<long long>(left, 100)))) {
      if (e.type == SDL_QUIT || e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN) return;
      if (e.type == SDL_WINDOWEVENT) renderer_->windowChanged();
    }
    renderer_->render(screen());
  }
}

DrawList Engine::screen() {
  DrawList list = ScreenWalker::drawList(*world_);
  if (preferences_->highContrast()) list = ContrastTheme::apply(list);
  events_->drawFocus(*world_, list);
  saveNotice_->draw(list, renderer_->text(), world_->screenSize().x);
#ifdef __EMSCRIPTEN__
  if (waitingForFiles_)
    SaveNotice::drawBand(list, renderer_->text(), localization_->term("LOADING_TXT"), waitingBand_,
                         world_->screenSize().x);
#endif
  return list;
}

void Engine::frame(double realSeconds) { step(realSeconds, false); }

bool Engine::sceneChangeReady(bool driven) {
  const std::string& next = world_->pendingScene();
#ifdef __EMSCRIPTEN__
  // The first scene's files come with the page; a later scene's may still be on their way, and
  // the scene on screen plays on until they are in.
  waitingForFiles_ = !next.empty() && !world_->activeScene().empty() && !web::filesArrivedFor(next);
  if (waitingForFiles_) return false;
#endif
  // Nothing drawn (headless), nothing to decode ahead: pictures are decoded if and when drawn.
  if (next.empty() || !renderer_->drawsFrames()) return true;
  if (preparedFor_ != next) {
    preparedFor_ = next;
    prepared_.reset();
    texturesMade_ = 0;
    // Only a scene built from its file says what it holds; the build itself reports a broken one.
    std::vector<std::string> problems;
    const bool fromFile = std::find(registeredFiles_.begin(), registeredFiles_.end(), next) != registeredFiles_.end();
    if (const SceneDescription* d = fromFile ? scenes_->description(next, problems) : nullptr) {
      prepared_ = scenes_->prepareAhead(*d);
    }
  }
  if (!prepared_) return true;
  // Each picture's texture is made as soon as it is decoded, so a screen's decoded pixels are
  // never all held at once beside their textures.
  if (driven) {
    resources_->finish(*prepared_, [this](const std::shared_ptr<Picture>& p) { renderer_->makeTexture(p); });
    return true;
  }
  using SteadyClock = std::chrono::steady_clock;
#ifdef __EMSCRIPTEN__
  // A slice of each real-time frame for the next scene's look-up and pictures, beside the scene
  // that still plays. A job runs whole once begun: a frame whose job took more than its slice
  // makes no texture as well.
  constexpr double kDecodeSliceSeconds = 0.006;
  const auto sliceEnd = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                 std::chrono::duration<double>(kDecodeSliceSeconds));
  resources_->workFor(kDecodeSliceSeconds);
  if (SteadyClock::now() > sliceEnd) return false;
#endif
  if (!prepared_->lookedUp()) return false;
  // In real time a few a frame beside the old scene's: uploaded all in the frame that changes,
  // the big pictures of a screen cost a few frames' time.
  const auto until = SteadyClock::now() + std::chrono::microseconds(1500);
  const auto& shown = prepared_->shown();
  while (texturesMade_ < shown.size() && shown[texturesMade_]->ready() && SteadyClock::now() < until)
    renderer_->makeTexture(shown[texturesMade_++]);
  return texturesMade_ == shown.size() && prepared_->ready();
}

void Engine::step(double realSeconds, bool driven) {
  World& w = *world_;
  w.clock().advance(realSeconds);
  w.beginFrame();
  frameChanged_ = std::exchange(inputWaiting_, false);
  preferences_->apply();
  // Built in this real-time frame: its first walk (the text layout) and draw wait for the next.
  bool justBuilt = false;
  if (sceneChangeReady(driven)) {
    justBuilt = w.sceneLoadPending() && renderer_->drawsFrames() && !driven;
    warmingUp_ = warmingUp_ || justBuilt;
    w.applyPendingSceneLoad();
    // The new scene's objects hold their pictures now.
    preparedFor_.clear();
    prepared_.reset();
  }
  w.startPending();
  events_->process(w);
  w.runUpdate();
  http_->poll();
  social_->poll();
  urls_->poll();
  w.runRoutines();
  w.runLateUpdate();
  w.runTweens();
  audio_->update(realSeconds);
  saveNotice_->update(*store_, realSeconds);
  // Headless runs draw only for screenshots: the walk into a draw list is skipped too.
  if (driven) warmingUp_ = false;
  if (renderer_->drawsFrames() && !justBuilt) {
    DrawList list = screen();
    constexpr double kWarmUpSeconds = 0.0015;
    // A frame that made textures draws nothing: the first walk's layout and the textures already
    // cost about a frame; the new scene is drawn from the frame after the last is made.
    if (!warmingUp_) {
      frameChanged_ = renderer_->render(std::move(list)) || frameChanged_;
    } else {
      // The new scene is drawn in the frame after the last texture is made.
      if (renderer_->prepare(list, kWarmUpSeconds)) warmingUp_ = false;
      frameChanged_ = true;
    }
  }
  if (justBuilt) frameChanged_ = true;
  w.flushDestroyed();
  // What a component shows of the store may follow the write in the next frame.
  const bool saving = store_->hasPendingChanges();
  frameChanged_ = frameChanged_ || saving;
  store_->commit();
#ifdef __EMSCRIPTEN__
  // The page's files reach the browser's storage in the frame that commits them.
  if (saving && !store_->hasPendingChanges()) web::keepPrefFiles();
#endif
}

double Engine::nextFrameDue() const {
  const Clock& clock = world_->clock();
  const double now = clock.realTime;
  // A scene on its way: its files and pictures are looked at every frame (the scene on screen
  // plays on meanwhile).
  if (frameChanged_ || inputWaiting_ || warmingUp_ || world_->sceneLoadPending() || store_->hasPendingChanges() ||
      http_->inFlight() > 0 || social_->initPending())
    return now;
  double due = world_->nextFrameDue();
  due = std::min(due, now + saveNotice_->secondsLeft());
  due = std::min(due, now + audio_->nextTimedEnd());
  // An opener that has exited is reaped within a second.
  if (urls_->running() > 0) due = std::min(due, now + 1.0);
  return due;
}

bool Engine::waitForInput(double seconds) {
  // SDL counts its wait in whole milliseconds: rounded up, so a deadline is never woken early.
  const double ms = std::ceil(std::max(0.0, seconds) * 1000);
  const int timeout = ms >= static_cast<double>(std::numeric_limits<int>::max()) ? -1 : static_cast<int>(ms);
  return SDL_WaitEventTimeout(nullptr, timeout) == 1;
}

double Engine::drivenStep() const {
  const double d = world_->clock().frameDuration();
  return d > 0 ? d : 1.0 / 60;
}

bool Engine::saveScreenshot(const std::string& pngPath) { return renderer_->saveScreenshot(screen(), pngPath); }

void Engine::advance(double seconds) {
  // Whole frames: 2.5 s at 60 fps is 150 frames; a remainder below half a frame is dropped.
  runFrames(std::llround(seconds / drivenStep()));
}

void Engine::runFrames(long long count) {
  const double length = drivenStep();
  for (long long i = 0; i < count && !quit_; ++i) {
    step(length, true);
    // A long driven run still hears Ctrl+C and SIGTERM.
    if (i % 600 == 599) checkQuitRequest();
  }
}

void Engine::checkQuitRequest() {
  SDL_PumpEvents();
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) quit_ = true;
}

void Engine::layoutForWindow() {
  const Vec2 size = renderer_->windowSize();
  world_->setWide(World::isWideWindow(static_cast<int>(size.x), static_cast<int>(size.y)));
  renderer_->setDesignSize(world_->screenSize());
  keyboard_->setDesignSize(world_->screenSize());
  // Pictures are held at the size the window shows them.
  resources_->setDrawingScale(renderer_->drawScale());
}

void Engine::resizeScreen(int width, int height) {
  renderer_->resizeHeadless(width, height);
  layoutForWindow();
}

void Engine::toggleFullscreen() {
  const bool fullscreen = !renderer_->fullscreen();
  if (!renderer_->setFullscreen(fullscreen)) return;
  windowPrefs_.fullscreen = fullscreen;
  // Back to the frame it had, which not every desktop restores by itself.
  if (SDL_Window* window = renderer_->window(); window && !fullscreen && windowPrefs_.width) {
    SDL_SetWindowSize(window, *windowPrefs_.width, *windowPrefs_.height);
    if (windowPrefs_.x) SDL_SetWindowPosition(window, *windowPrefs_.x, *windowPrefs_.y);
  }
  log_->info(fullscreen ? "Window: over the whole screen" : "Window: back in its frame");
  layoutForWindow();
}

void Engine::setInBackground(bool background) {
  inBackground_ = background;
  clock().paused = background;
  audio_->setPaused(background && !windowPrefs_.backgroundSound);
}

void Engine::setKeepSoundInBackground(bool keep) {
  windowPrefs_.backgroundSound = keep;
  setInBackground(inBackground_);
  if (!windowPrefsFile_.empty()) windowPrefs_.write(windowPrefsFile_, *log_);
}

// The size and place of the window in its own frame, followed as the desktop changes them: a
// fullscreen or maximised window keeps the frame it came from, for when it goes back (and what
// SDL reports while it goes over the screen is not that frame).
void Engine::followWindowFrame() {
  SDL_Window* window = renderer_->window();
  if (!window || windowPrefsFile_.empty() || windowPrefs_.fullscreen) return;
  if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) return;
  int w = 0;
  int h = 0;
  int x = 0;
  int y = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowPosition(window, &x, &y);
  windowPrefs_.width = std::clamp(w, WindowPrefs::kMinSide, WindowPrefs::kMaxSide);
  windowPrefs_.height = std::clamp(h, WindowPrefs::kMinSide, WindowPrefs::kMaxSide);
  windowPrefs_.x = std::clamp(x, -WindowPrefs::kMaxOffset, WindowPrefs::kMaxOffset);
  windowPrefs_.y = std::clamp(y, -WindowPrefs::kMaxOffset, WindowPrefs::kMaxOffset);
}

void Engine::rememberWindow() {
  if (!renderer_->window() || windowPrefsFile_.empty()) return;
  windowPrefs_.write(windowPrefsFile_, *log_);
}

// F11 and Alt+Return are the window's own, whatever the scene does with keys.
bool Engine::windowShortcut(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
  const SDL_Keycode key = e.key.keysym.sym;
  const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
  if (key != SDLK_F11 && !(alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) return false;
  toggleFullscreen();
  return true;
}

void Engine::windowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      layoutForWindow();
      renderer_->windowChanged();
      followWindowFrame();
      break;
    case SDL_WINDOWEVENT_MOVED: followWindowFrame(); break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      renderer_->windowChanged();
      resources_->setDrawingScale(renderer_->drawScale());
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST: setInBackground(true); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: setInBackground(false); break;
    default: break;
  }
}

bool Engine::pumpWindowEvents() {
  SDL_Event e;
  bool any = false;
  while (SDL_PollEvent(&e)) {
    any = true;
    if (windowShortcut(e)) continue;
    if (keyboard_->handle(e) || handleController(e)) continue;
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_DROPFILE:
        if (e.drop.file) dropped_.emplace_back(e.drop.file);
        SDL_free(e.drop.file);
        break;
      case SDL_WINDOWEVENT: windowEvent(e.window); break;
      case SDL_MOUSEBUTTONDOWN:
        pointerAt_ = renderer_->windowToDesign(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT) events_->pointerDown(pointerAt_);
        break;
      case SDL_MOUSEBUTTONUP:
        pointerAt_ = renderer_->windowToDesign(e.button.x, e.button.y);
        if (e.button.button == SDL_BUTTON_LEFT) events_->pointerUp(pointerAt_);
        break;
      case SDL_MOUSEMOTION:
        pointerAt_ = renderer_->windowToDesign(e.motion.x, e.motion.y);
        events_->pointerMove(pointerAt_);
        break;
      // The wheel turns where the pointer was last seen: its own event has no place in design units.
      case SDL_MOUSEWHEEL: {
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        events_->scroll(pointerAt_, {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
        break;
      }
      default: break;
    }
  }
  keyboard_->endOfEvents();
  keyboard_->update(renderer_->window());
  inputWaiting_ = inputWaiting_ || any;
  return any;
}

namespace {

std::optional<PadButton> padButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    default: return std::nullopt;
  }
}

// A stick counts as pushed past half its way, and as back once within a quarter of it.
int stickStep(int was, Sint16 value) {
  constexpr int kPushed = 16384;
  constexpr int kBack = 8192;
  if (value >= kPushed) return 1;
  if (value <= -kPushed) return -1;
  if (value > -kBack && value < kBack) return 0;
  return was;
}

}  // namespace

bool Engine::handleController(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        pads_.push_back({SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)), c});
        log_->info(fmt::format("game controller: {}", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(pads_, [&](const Pad& p) {
        if (p.id != e.cdevice.which) return false;
        SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
        return true;
      });
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      if (std::optional<PadButton> b = padButtonOf(e.cbutton.button)) events_->padPress(*b);
      return true;
    case SDL_CONTROLLERBUTTONUP: return true;
    case SDL_CONTROLLERAXISMOTION: {
      const bool x = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
      if (!x && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
      for (Pad& p : pads_) {
        if (p.id != e.caxis.which) continue;
        int& at = x ? p.stickX : p.stickY;
        const int now = stickStep(at, e.caxis.value);
        if (now != 0 && now != at) {
          events_->padPress(x ? (now > 0 ? PadButton::Right : PadButton::Left)
                              : (now > 0 ? PadButton::Down : PadButton::Up));
        }
        at = now;
      }
      return true;
    }
    default: return false;
  }
}

bool Engine::pressVirtualPad(PadButton button) {
#ifdef __EMSCRIPTEN__
  // The page's controllers are the browser's; scripts there press the pad directly.
  (void)button;
  return false;
#else
  if (!renderer_->window() || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return false;
  if (virtualPad_ < 0) {
    virtualPad_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (virtualPad_ < 0) {
      log_->warning(std::string("no virtual game controller: ") + SDL_GetError());
      return false;
    }
    // A mapping of its own, so SDL reads it as a game controller whatever its guess would be.
    const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(virtualPad_);
    char text[64];
    SDL_JoystickGetGUIDString(guid, text, sizeof text);
    const std::string mapping = fmt::format(
        "{},Virtual pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,leftshoulder:b9,"
        "rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1",
        text);
    SDL_GameControllerAddMapping(mapping.c_str());
    pumpWindowEvents();  // the controller is found and opened
  }
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(virtualPad_));
  if (!stick) return false;
  static constexpr std::pair<PadButton, SDL_GameControllerButton> kButtons[] = {
      {PadButton::A, SDL_CONTROLLER_BUTTON_A},
      {PadButton::B, SDL_CONTROLLER_BUTTON_B},
      {PadButton::X, SDL_CONTROLLER_BUTTON_X},
      {PadButton::Y, SDL_CONTROLLER_BUTTON_Y},
      {PadButton::Up, SDL_CONTROLLER_BUTTON_DPAD_UP},
      {PadButton::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
      {PadButton::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
      {PadButton::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
      {PadButton::LeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
      {PadButton::RightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
      {PadButton::Start, SDL_CONTROLLER_BUTTON_START}};
  for (const auto& [pad, sdl] : kButtons) {
    if (pad != button) continue;
    SDL_JoystickSetVirtualButton(stick, sdl, SDL_PRESSED);
    SDL_JoystickUpdate();
    pumpWindowEvents();
    SDL_JoystickSetVirtualButton(stick, sdl, SDL_RELEASED);
    SDL_JoystickUpdate();
    pumpWindowEvents();
    return true;
  }
  return false;
#endif
}

#ifndef __EMSCRIPTEN__
// The browser's frame loop is in EngineWeb.cpp.
int Engine::run() {
  using SteadyClock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  // A quit signal ends SDL's wait for events (its poll is interrupted); a long sleep still looks
  // at the quit request this often, in case one came by another way.
  constexpr double kLongestWait = 1.0;
  constexpr double kWatchEvery = 0.5;
  auto last = SteadyClock::now();
  auto nextWatch = last;
  // How long the last frame's sleep was meant to last: a frame after it takes that much time
  // and a stall of at most a third of a second more (a dragged window, a machine asleep must not
  // fast-forward what moves; a sleep with nothing due moves nothing).
  double planned = clock().frameDuration();
  while (!quit_) {
    if (config_.watchScenes && last >= nextWatch) {
      reloadChangedScene();
      nextWatch = last + std::chrono::duration_cast<SteadyClock::duration>(Seconds(kWatchEvery));
    }
    pumpWindowEvents();
    if (quit_) break;
    const auto now = SteadyClock::now();
    const double dt = Seconds(now - last).count();
    last = now;
    frame(std::min(dt, planned + 1.0 / 3));
    // The next frame: at the target rate while something moves, else at the first deadline
    // known, or at the next input.
    double wait = std::max(clock().frameDuration(), nextFrameDue() - clock().realTime);
    if (config_.watchScenes) wait = std::min(wait, std::max(0.0, Seconds(nextWatch - now).count()));
    planned = wait;
    const auto until = now + std::chrono::duration_cast<SteadyClock::duration>(Seconds(std::min(wait, 1e6)));
    for (auto at = SteadyClock::now(); at < until && !quit_; at = SteadyClock::now()) {
      const double left = std::min(Seconds(until - at).count(), kLongestWait);
      if (left < 0.001) break;
      if (renderer_->window()) {
        // In the event queue, so a touch wakes the loop at once.
        if (waitForInput(left)) break;
      } else {
        std::this_thread::sleep_for(Seconds(left));
      }
      checkQuitRequest();
    }
  }
  return 0;
}
#endif

}  // namespace unveil
