/*
 * Builds the single-screen game in memory for tests, without a scene. start() writes a temporary
 * question file, creates a quiet engine that reads it ahead of the shipped resources, fills the
 * player store, and then creates the services and finally the controller with its panels. Tests
 * drive the controller through gc and observe the store, the labels and the recorded logs, events
 * and sounds. The order inside start() matters, because the controller reads the store and finds
 * the services when it is set up. Calling start() again replaces everything, which is also how a
 * later run on the same store file is played.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/GameRigs.hpp"
#include "game/audio/SoundBase.hpp"
#include "game/data/EventsManager.hpp"
#include "game/feedback/ChampionReveal.hpp"
#include "game/feedback/CorrectAnswerController.hpp"
#include "game/feedback/WrongAnswerShake.hpp"
#include "game/single_screen/ButtonScript.hpp"
#include "game/single_screen/GameController.hpp"
#include "game/ui/ShopManager.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/random/Random.hpp"
#include "platform/sdk/Analytics.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RichText.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game::testing {

// Three questions: image ids 7, 12 and 30.
inline constexpr const char* kThreeQuestions =
    "7/ZEUS/ZEUS/ZEUS/ZEUS/ZEUS/ZEUSZ/Δίας/제우스/宙斯/ゼウス\n"
    "12/HERA/HERA/HERA/HERA/HERA/HÉRA/Ήρα/헤라/赫拉/ヘラ\n"
    "30/ODIN/ODIN/ODYN/ODÍN/ODİN/ODIN/Όντιν/오딘/奥丁/オーディン";

// A temporary resource overlay holding the question file, in front of the shipped resources
// (pictures, terms), removed with the fixture.
class Overlay {
 public:
  // The directory name carries a fresh id, so fixtures do not share a directory. Binary mode keeps
  // the line ends of the questions as given on every platform.
  explicit Overlay(const std::string& questions) {
    dir_ = std::filesystem::temp_directory_path() / ("unveil-single-" + Random().newId());
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "MyData.txt", std::ios::binary) << questions;
  }
  ~Overlay() {
    std::error_code ignored;
    // The overload taking an error code reports a failed removal instead of throwing, which would
    // end the program if it happened in a destructor.
    std::filesystem::remove_all(dir_, ignored);
  }
  // A copy would delete the directory while the other object still uses it, so there is one owner.
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;
  std::string path() const { return dir_.string(); }
  std::string file(const std::string& name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

// What a test may vary about a start. The defaults give a player past onboarding with three
// questions, eighteen letter tiles and a store that is not written to disk.
struct RigOptions {
  std::string questions = kThreeQuestions;
  int questionCount = 3;  // NumberOfTiles
  int tiles = 18;
  bool onboarded = true;  // "isOnBoarding" stored before the controller starts
  // Strings stored before the controller starts (a name given in the other line).
  std::vector<std::pair<std::string, std::string>> strings;
  std::string culture = "en-US";
  std::string storeFile;  // empty: in memory
};

// The single-screen controller with just the objects its operations touch: panels, labels,
// covers, tiles, answer field, the banner, the message window, the effect player (silent clips,
// so plays are recorded by name) and the reporter.
class SingleScreenTest : public ::testing::Test {
 protected:
  // Builds a complete run and returns its controller. References into the previous world,
  // including the controller returned earlier, are dead after this call.
  GameController& start(const RigOptions& options = {}) {
    overlay = std::make_unique<Overlay>(options.questions);
    EngineConfig config = unveil::testing::quietConfig();
    // The overlay is listed first so that its MyData.txt is found before the shipped one, while
    // pictures and terms still come from the shipped folder.
    config.resourceRoots = {overlay->path(), UNVEIL_SOURCE_RESOURCES};
    config.seed = 7;
    config.culture = options.culture;
    config.storePath = options.storeFile;
    // A new run on the same store file starts once the last one has closed it.
    gc = nullptr;
    // Assigning the new engine directly would construct it before the old one is destroyed, and
    // for a moment both would hold the same store file.
    engine.reset();
    engine = std::make_unique<Engine>(config);
    // Stored values go in before the controller is built, since it decides at its start between
    // onboarding and menu.
    if (options.onboarded) store().setInt("isOnBoarding", 1);
    for (const auto& [key, value] : options.strings) store().setString(key, value);
    buildServices();
    return buildController(options);
  }

  World& world() { return engine->world(); }
  PlayerStore& store() { return engine->store(); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine->frame(1.0 / 60);
  }

  std::vector<std::string> logTexts() { return unveil::testing::takeLogTexts(*engine); }
  std::vector<std::string> events() { return unveil::testing::takeEvents(*engine); }
  std::vector<std::string> sounds() { return unveil::testing::takeSounds(*engine); }
  // Forget what start-up wrote, logged and played.
  void drain() {
    // Each of these calls hands over what was recorded and empties the record; the results are
    // dropped on purpose.
    logTexts();
    events();
    sounds();
  }

  // The letters on the tiles in the controller's (random) tile order.
  std::vector<std::string> lettersInTileOrder() const {
    std::vector<std::string> out;
    for (const auto& tile : gc->TypeButtons) out.push_back(tile->Letter);
    return out;
  }
  // Both conditions are needed: a cover still fading has some alpha left, and one that is
  // invisible but interactable could still be pressed.
  bool coverRemoved(size_t i) const {
    auto* group = gc->Skills[i]->get<CanvasGroup>();
    return group->alpha() == 0 && !group->interactable();
  }
  int coversRemoved() const {
    int n = 0;
    for (size_t i = 0; i < gc->Skills.size(); ++i) n += coverRemoved(i) ? 1 : 0;
    return n;
  }
  bool markShown(size_t i) const { return gc->SkillLocks[i]->activeSelf(); }
  // Gives "" when there is no message window, when it is hidden, or when it has no text, so
  // callers need no checks of their own.
  std::string messageShown() const {
    ShopManager* shop = ShopManager::instance(engine->world()).get();
    if (!shop || !shop->errorWindow || !shop->errorWindow->activeSelf()) return "";
    return shop->messageText ? shop->messageText->text() : "";
  }
  // Types the answer and presses Done, the same two steps a player takes.
  void answer(const std::string& typed) {
    gc->PlayerAnswerText->setText(typed);
    gc->DoneButton();
  }
  // Removes covers until `count` are off (the free one counts).
  void buyCoversUpTo(int count) {
    // Overwrites the stored keys with 10, so a test that cares about the key balance must set it
    // after this call.
    store().setInt("CurrentKeys", 10);
    // Covers are recounted before each purchase. With one already off and `count` at 3, two more
    // are bought, in index order; if enough are off already, none is.
    for (size_t i = 0; i < gc->Skills.size() && coversRemoved() < count; ++i) {
      if (!coverRemoved(i)) gc->HideSkill(*gc->Skills[i]);
    }
  }

  // Declared before the engine, and therefore destroyed after it: the question file outlives
  // whatever reads it.
  std::unique_ptr<Overlay> overlay;
  std::unique_ptr<Engine> engine;
  // Not owned. The component belongs to the engine's world and goes with it.
  GameController* gc = nullptr;

 private:
  // Creates the objects the controller refers to. It must run before buildController(), which
  // looks up "WinWindow" and "ChampionReveal" by name and uses the results unchecked.
  void buildServices() {
    world().createObject("EventsManager").add<EventsManager>();
    ScreenObject& sound = world().createObject("SoundBase");
    sound.add<AudioSource>();
    SoundBase& sb = sound.add<SoundBase>();
    // Silent clips with distinct names, so a test can tell from the recorded plays which sound was
    // asked for.
    sb.TypingSound = AudioClip::silent("Typing", 0.2);
    sb.WinSound = AudioClip::silent("Win", 0.5);
    sb.unlockSound = AudioClip::silent("Unlock", 0.3);
    sb.button_locked = AudioClip::silent("Locked", 0.2);
    sb.loseSound = {AudioClip::silent("Lose", 0.4)};

    testing::buildMessageWindow(world());

    ScreenObject& banner = world().createObject("WinWindow");
    banner.add<Image>();
    ScreenObject& effect = banner.createChild("Effect");
    Image& centre = banner.createChild("Center").add<Image>();
    CorrectAnswerController& cac = banner.add<CorrectAnswerController>();
    cac.center = centre;
    cac.effect = effect;

    ScreenObject& reveal = world().createObject("ChampionReveal");
    ChampionReveal& line = reveal.add<ChampionReveal>();
    ScreenObject& plate = reveal.createChild("ChampionPlate");
    line.plate = plate.add<CanvasGroup>();
    line.nameText = plate.createChild("ChampionNameText").add<RichText>();
  }

  RichText& label(ScreenObject& parent, const char* name) { return parent.createChild(name).add<RichText>(); }

  GameController& buildController(const RigOptions& options) {
    ScreenObject& root = world().createObject("GameController");
    // The object stays inactive while its fields are filled and is activated last. Activated
    // earlier, the controller could start with panels and labels still unset.
    root.setActive(false);
    gc = &root.add<GameController>();
    // Starting balances for a new player. The onboarding tests expect exactly these numbers in the
    // store.
    gc->FirstLoginIP = 10;
    gc->FirstLoginKeys = 5;
    gc->NumberOfTiles = options.questionCount;
    gc->WinWindow = world().find("WinWindow")->get<CorrectAnswerController>();
    gc->championReveal = world().find("ChampionReveal")->get<ChampionReveal>();
    buildPanels();
    buildGamePanel(options.tiles);
    root.setActive(true);
    return *gc;
  }

  void buildPanels() {
    ScreenObject& menu = world().createObject("MenuCanvas");
    gc->MenuCanvas = menu;
    gc->MenuIPText = label(menu, "MenuIPText");
    gc->MenuKeysText = label(menu, "MenuKeysText");
    gc->PlayerNameText = label(menu, "PlayerNameText");
    gc->LanguageBtnText = label(menu, "LanguageBtnText");
    gc->ShopCanvas = world().createObject("ShopCanvas");
    ScreenObject& onboarding = world().createObject("OnBoardingCanvas");
    gc->OnBoardingCanvas = onboarding;
    ScreenObject& login = onboarding.createChild("OnBoardingLoginWindow");
    gc->OnBoardingLoginWindow = login;
    login.createChild("usernameField").add<Image>();
    // Child 0 is the object created on the line before, so the input field shares it with the
    // image.
    gc->usernameField = login.child(0)->add<InputField>();
    // Hidden to begin with, so a panel seen active in a test was opened by the controller.
    for (auto* panel : {&menu, gc->ShopCanvas.get(), &onboarding}) panel->setActive(false);
  }

  void buildGamePanel(int tiles) {
    ScreenObject& game = world().createObject("GameCanvas");
    gc->GameCanvas = game;
    gc->GameIPText = label(game, "GameIPText");
    gc->GameKeysText = label(game, "GameKeysText");
    gc->GamePlayerNameText = label(game, "GamePlayerNameText");
    gc->currentLevelText = label(game, "currentLevelText");
    gc->BoosterIcon = game.createChild("BoosterIcon");
    gc->CurrentLevelImage = game.createChild("CurrentLevelImage").add<Image>();
    ScreenObject& field = game.createChild("PlayerAnswerText");
    field.add<Image>();
    gc->PlayerAnswerText = field.add<InputField>();
    gc->answerShake = field.add<WrongAnswerShake>();
    gc->answerShake->flash = field.createChild("PlayerAnswerFlash").add<Image>();
    ScreenObject& covers = game.createChild("SkillCovers");
    // The order of the names fixes the indices: Skills[i] and SkillLocks[i] belong to the same
    // cover, for example index 1 for "WSkill". Tests and helpers rely on the two lists staying
    // parallel.
    for (const char* name : {"QSkill", "WSkill", "ESkill", "RSkill"}) {
      ScreenObject& cover = covers.createChild(name);
      cover.add<CanvasGroup>();
      ScreenObject& lock = cover.createChild(std::string(name) + "Frame").createChild(std::string(name) + "Lock");
      gc->Skills.emplace_back(cover);
      gc->SkillLocks.emplace_back(lock);
    }
    ScreenObject& effects = game.createChild("Effects");
    ScreenObject& effect = effects.createChild("UnlockEffect");
    // The unlock effect begins hidden.
    effect.setActive(false);
    gc->unlockEffect = effect;
    ScreenObject& holder = game.createChild("ControlsHolder");
    gc->ControlsHolder = holder;
    // The tiles start without letters here; they share one answer field, the same one that
    // answer() types into and DoneButton reads.
    for (int i = 0; i < tiles; ++i) {
      ScreenObject& tile = holder.createChild("Tile_" + std::to_string(i));
      ButtonScript& script = tile.add<ButtonScript>();
      script.LetterText = tile.createChild("Letter").add<RichText>();
      script.AnswerFieldText = gc->PlayerAnswerText;
    }
    for (const char* name : {"DoneButton", "Skip", "RemoveButton"}) {
      ScreenObject& control = game.createChild(name);
      control.add<Image>();
      gc->GameButtons.emplace_back(&control.add<Button>());
      // Picks up the button just appended, so SkipButton and the second entry of GameButtons are
      // the same component.
      if (std::string_view(name) == "Skip") gc->SkipButton = gc->GameButtons.back();
    }
  }
};

}  // namespace unveil::game::testing
