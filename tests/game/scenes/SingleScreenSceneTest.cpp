/*
 * Checks that the SingleScreen scene is wired the way GameController expects, then plays it
 * through onboarding, answering, IME input, sound and reloading. The fixture builds the engine; a
 * test may change the store, the language or a scene value before load(), which builds the scene
 * and finds gc. click() calls a button directly, while the tests of keys, IME and pointer feed
 * engine->events() and step the frames themselves. SoundBase and EventsManager are reached through
 * their instance functions because they outlive a scene load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "game/GameRigs.hpp"
#include "game/audio/SoundBase.hpp"
#include "game/data/EventsManager.hpp"
#include "game/data/TestFiles.hpp"
#include "game/single_screen/AnswerKeyboard.hpp"
#include "game/single_screen/ButtonScript.hpp"
#include "game/single_screen/GameController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/SaveNotice.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/store/StoreFile.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Key.hpp"
#include "platform/ui/RichText.hpp"
#include "support/EngineFixture.hpp"

namespace unveil::game {
namespace {

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string, not an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The whole scene on the shipped content and settings.
class SingleScreenSceneTest : public ::testing::Test {
 protected:
  SingleScreenSceneTest() { engine = testing::shippedSingleScreenEngine(); }
  // One frame runs before the lookup, so objects have started when a test first sees them. gc
  // belongs to the scene just loaded and is looked up again on each call.
  void load() {
    engine->world().loadScene("SingleScreen");
    engine->frame(1.0 / 60);
    gc = engine->world().findComponent<GameController>(true);
    ASSERT_NE(gc, nullptr);
  }
  // Takes in hidden objects and returns null when nothing has the name; button() passes that null
  // on, and click() turns it into a failure.
  ScreenObject* find(std::string_view name) { return engine->world().find(name, true); }
  Button* button(std::string_view name) {
    ScreenObject* o = find(name);
    return o ? o->get<Button>() : nullptr;
  }
  // Calls the button itself, not the event system, so something lying over the button would go
  // unnoticed here. The frame afterwards lets the effects of the click show before the next check.
  void click(std::string_view name) {
    Button* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_TRUE(b->click()) << name << " did not take the click";
    engine->frame(1.0 / 60);
  }

  // A test may replace this engine before load(), as the one for a damaged saved game does.
  std::unique_ptr<Engine> engine;
  GameController* gc = nullptr;
};

TEST_F(SingleScreenSceneTest, EveryNamedObjectExistsOnceAndIsWired) {
  load();
  const char* names[] = {"MenuCanvas",
                         "ShopCanvas",
                         "GameCanvas",
                         "OnBoardingCanvas",
                         "OnBoardingLoginWindow",
                         "RVShopCanvas",
                         "MenuIPText",
                         "MenuKeysText",
                         "GameKeysText",
                         "GameIPText",
                         "PlayerNameText",
                         "GamePlayerNameText",
                         "currentLevelText",
                         "playerIcon",
                         "ControlsHolder",
                         "BoosterIcon",
                         "PlayerAnswerText",
                         "CurrentLevelImage",
                         "WinWindow",
                         "usernameField",
                         "LanguageBtnText",
                         "errorWindow",
                         "messageText",
                         "LoadGame",
                         "DoneButton",
                         "RemoveButton",
                         "Skip",
                         "BackButton",
                         "OnBoardingLogin",
                         "SoundButton",
                         "LanguageButton",
                         "SoundBase",
                         "EventsManager"};
  std::map<std::string, int> seen;
  // The grouped shop repeats its template's names in every group (Group_0/ButtonUnlock/Text):
  // the driver reaches those by path.
  ScreenObject* shop = find("ShopCanvas");
  // Objects inside the shop are left out, but ShopCanvas itself still counts, as the list above
  // needs it once.
  engine->world().forEachObject([&](ScreenObject& o) {
    if (!o.isDescendantOf(*shop)) ++seen[o.name()];
  });
  // Looking up a missing name adds it with a count of 0, so an absent object fails here, and again
  // in the loop below.
  for (const char* name : names) EXPECT_EQ(seen[name], 1) << name;
  for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << "the driver finds objects by name: " << name;

  EXPECT_EQ(gc->MenuCanvas.get(), find("MenuCanvas"));
  EXPECT_EQ(gc->PlayerAnswerText.get(), find("PlayerAnswerText")->get<InputField>());
  EXPECT_EQ(gc->GameButtons.at(1).get(), button("Skip"));
  EXPECT_EQ(gc->SkipButton.get(), button("Skip"));
  // An assert, not an expectation: the loop indexes both lists with the same i and must not run
  // when their lengths differ.
  ASSERT_EQ(gc->SkillLocks.size(), gc->Skills.size());
  for (size_t i = 0; i < gc->Skills.size(); ++i) {
    // The lock is found by the cover's name plus "Lock", so QSkill must be paired with QSkillLock
    // at the same index.
    EXPECT_EQ(gc->SkillLocks[i].get(), find(gc->Skills[i]->name() + "Lock")) << "each cover's own lock, in order";
  }
  EXPECT_EQ(gc->currentLevelText.get(), find("currentLevelText")->get<RichText>());
  for (int i = 1; i <= 8; ++i) EXPECT_NE(button("SelectItem_" + std::to_string(i)), nullptr) << i;
}

// The player hears that their saved game was set aside over the scene, not from a copy of the
// notice in it: the scene's message window stays closed.
TEST_F(SingleScreenSceneTest, ASavedGameSetAsideIsToldOverTheScene) {
  testing::ResourceDir folder;
  // The damaged file must be in place before the engine is built on its path, and the engine made
  // by the fixture is replaced for that reason.
  folder.write("player.db", unveil::test::damagedStoreBytes());
  engine = testing::shippedSingleScreenEngine(folder.path() + "/player.db");
  load();
  ScreenObject* window = find("errorWindow");
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->activeSelf());
  EXPECT_TRUE(engine->saveNotice().shown());
  const std::string shown = engine->saveNotice().text();
  // The notice names the file the save was moved to, and only the fixed part of that name is
  // compared.
  EXPECT_NE(shown.find(".broken-"), std::string::npos) << shown;
}

TEST_F(SingleScreenSceneTest, TilesAndCoversSitWhereTheControllerLooksForThem) {
  load();
  ScreenObject* holder = find("ControlsHolder");
  ASSERT_GE(holder->childCount(), 16u);
  for (size_t i = 0; i < holder->childCount(); ++i) {
    // Child order and name must agree: the tile at index 3 is Tile_3. A tile added in the middle
    // of the holder would shift those after it and fail here.
    EXPECT_EQ(holder->child(i)->name(), "Tile_" + std::to_string(i));
    EXPECT_NE(holder->child(i)->get<ButtonScript>(), nullptr);
  }
  EXPECT_EQ(gc->TypeButtons.size(), holder->childCount());
  ASSERT_EQ(gc->Skills.size(), 4u);
  const char* covers[] = {"QSkill", "WSkill", "ESkill", "RSkill"};
  ScreenObject* parent = gc->Skills[0]->parent();
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(gc->Skills[i]->name(), covers[i]);
    EXPECT_EQ(gc->Skills[i]->parent(), parent);
    // The covers must be the first four children of their parent, in the order Q, W, E, R;
    // anything put before them would move QSkill from index 0.
    EXPECT_EQ(gc->Skills[i]->siblingIndex(), static_cast<int>(i));
  }
}

TEST_F(SingleScreenSceneTest, TheQuestionCountMatchesTheShippedQuestionFile) {
  const std::string text = readFile(std::string(UNVEIL_SOURCE_RESOURCES) + "/MyData.txt");
  // Counts line breaks and adds one for the last line, which has none after it: "a\nb\nc" has two
  // breaks and three lines. A line break at the end of the file would raise the count by one.
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  load();
  EXPECT_EQ(gc->NumberOfTiles, lines) << "every shipped question must have a slot in the level order";
}

// Nothing is stored beforehand, so the scene opens on onboarding. The steps depend on each other:
// the login brings up the menu with the starting 10 IP, and only the menu offers LoadGame.
TEST_F(SingleScreenSceneTest, ANewPlayerCanOnboardPlayAndComeBack) {
  load();
  EXPECT_TRUE(find("OnBoardingCanvas")->activeInHierarchy());
  EXPECT_FALSE(find("MenuCanvas")->activeInHierarchy());
  find("usernameField")->get<InputField>()->setText("Ayla");
  click("OnBoardingLogin");
  EXPECT_TRUE(find("MenuCanvas")->activeInHierarchy());
  EXPECT_EQ(find("MenuIPText")->get<RichText>()->text(), "10");

  click("LoadGame");
  EXPECT_TRUE(find("GameCanvas")->activeInHierarchy());
  EXPECT_FALSE(find("MenuCanvas")->activeInHierarchy());
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 1");
  EXPECT_TRUE(gc->levelShown());
  EXPECT_TRUE(gc->PlayerAnswerText->isFocused()) << "the keyboard goes straight to the answer";
  EXPECT_TRUE(gc->CurrentLevelImage->enabled());

  click("BackButton");
  EXPECT_TRUE(find("MenuCanvas")->activeInHierarchy());
  EXPECT_FALSE(find("GameCanvas")->activeInHierarchy());
}

TEST_F(SingleScreenSceneTest, ReturnSubmitsLikeTheDoneButtonButNotUnderTheBanner) {
  // Marks onboarding as done, so the scene opens on the menu and LoadGame leads straight to the
  // first level.
  engine->store().setInt("isOnBoarding", 1);
  load();
  click("LoadGame");
  // Drops what loading wrote, so that "Wrong" below can come only from the Return key.
  engine->log().takeCaptured();
  InputField& field = *gc->PlayerAnswerText;
  ASSERT_TRUE(field.isFocused());
  field.setText("NOBODY");
  engine->events().keyPress(Key::Return);
  engine->frame(1.0 / 60);
  EXPECT_TRUE(engine->log().contains("Wrong"));
  EXPECT_TRUE(field.isFocused()) << "the field takes the keys back after Return";

  // Entry 1 of the current answers is one the game accepts; a right answer starts the pending
  // change of level.
  field.setText(gc->CurrentAnswer[1]);
  engine->events().keyPress(Key::Return);
  engine->frame(1.0 / 60);
  ASSERT_TRUE(gc->levelChangePending());
  // Read after the reward has been paid. The same right answer is then sent again while the change
  // is pending, and a second payment would show as a higher balance.
  const int paid = engine->store().getInt("CurrentIP");
  field.setText(gc->CurrentAnswer[1]);
  engine->events().keyPress(Key::Return);
  engine->frame(1.0 / 60);
  EXPECT_EQ(engine->store().getInt("CurrentIP"), paid) << "the banner covers the button: Return does nothing";
  // Two seconds are enough for the banner to go and the next level to appear, and the ignored
  // Return must not have skipped a further one.
  engine->advance(2.0);
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 2");
}

// A player typing with an IME presses Done or Clear while the last syllable still composes:
// the press keeps what the field shows, and the IME is told to forget its copy.
// The IME's candidate window opens under the rectangle the game names: below the tiles (or,
// short of room, above the answer), so it covers neither.
TEST_F(SingleScreenSceneTest, TheImeCandidateWindowStaysOffTheAnswerAndTheTiles) {
  engine->store().setInt("isOnBoarding", 1);
  load();
  click("LoadGame");
  ASSERT_TRUE(gc->PlayerAnswerText->isFocused());
  const std::optional<Rect> area = engine->events().textInputRect();
  ASSERT_TRUE(area);
  const Rect answer = gc->PlayerAnswerText->object().worldRect();
  const Rect tiles = find("ControlsHolder")->worldRect();
  // Together the two checks say that the area reaches from the answer to the far edge of the
  // tiles. With an answer at y 800 and tiles from 1000 to 1400, it must start at 800 or less and
  // end at 1400 or more.
  EXPECT_LE(area->y, answer.y);
  EXPECT_GE(area->y + area->h, tiles.y + tiles.h);
}

TEST_F(SingleScreenSceneTest, DoneAndClearWhileTheImeComposesUseWhatTheFieldShows) {
  engine->store().setInt("isOnBoarding", 1);
  load();
  click("LoadGame");
  InputField& field = *gc->PlayerAnswerText;
  ASSERT_TRUE(field.isFocused());
  const std::string name = gc->CurrentAnswer[8];  // the Korean name
  ASSERT_FALSE(name.empty());
  const size_t last = name.size() - 3;  // one Hangul syllable: three bytes
  // Commits the name up to its last syllable and leaves that one composing. A name of two
  // syllables has 6 bytes: the first 3 go in as text, the other 3 as composition. Taking the reset
  // at the end clears any older request, so the checks after a press see only the one that press
  // caused.
  auto compose = [&] {
    engine->events().textInput(name.substr(0, last));
    engine->events().textEditing(name.substr(last), 1);
    engine->frame(1.0 / 60);
    ASSERT_EQ(field.composition(), name.substr(last));
    engine->events().takeInputMethodReset();
  };
  // Sends a real pointer press, unlike click(), so the button is hit while the field still holds
  // an open composition.
  auto press = [&](std::string_view target) {
    const Vec2 at = find(target)->worldRect().center();
    engine->events().pointerDown(at);
    engine->events().pointerUp(at);  // a mouse click: both in one frame
    engine->frame(1.0 / 60);
    engine->frame(1.0 / 60);
  };

  compose();
  // Clear has to drop both the committed text and the composing syllable. The second compose()
  // relies on it: it types into the same focused field, and any leftover would spoil the answer.
  press("RemoveButton");
  EXPECT_EQ(field.text(), "");
  EXPECT_EQ(field.composition(), "");
  EXPECT_TRUE(engine->events().takeInputMethodReset());
  EXPECT_TRUE(field.isFocused());

  const int before = engine->store().getInt("CurrentIP");
  compose();
  press("DoneButton");
  EXPECT_TRUE(gc->levelChangePending()) << "judged right";
  EXPECT_GT(engine->store().getInt("CurrentIP"), before);
  EXPECT_TRUE(engine->events().takeInputMethodReset());
}

TEST_F(SingleScreenSceneTest, AStoredSoundOffMutesTheMusicAndTheEffectsAtTheNextStart) {
  engine->store().setInt("isOnBoarding", 1);
  // The stored value is 1 for sound off and 0 for sound on, as the check after the click shows.
  engine->store().setInt("SoundSettings", 1);
  load();
  engine->frame(1.0 / 60);
  EXPECT_TRUE(find("BackgroundMusic")->get<AudioSource>()->mute());
  EXPECT_TRUE(SoundBase::instance(engine->world())->source->mute());
  click("SoundButton");
  EXPECT_FALSE(find("BackgroundMusic")->get<AudioSource>()->mute());
  EXPECT_FALSE(SoundBase::instance(engine->world())->source->mute());
  EXPECT_EQ(engine->store().getInt("SoundSettings"), 0);
}

TEST_F(SingleScreenSceneTest, TheEffectPlayerAndTheReporterOutliveTheScene) {
  load();
  SoundBase* sound = SoundBase::instance(engine->world()).get();
  EventsManager* reporter = EventsManager::_instance(engine->world()).get();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(reporter, nullptr);
  // The second scene brings its own copies. Comparing addresses shows that the first ones were
  // kept, and the counts of 1, hidden objects included, show that the new copies are gone after a
  // single frame.
  load();
  EXPECT_EQ(SoundBase::instance(engine->world()).get(), sound);
  EXPECT_EQ(EventsManager::_instance(engine->world()).get(), reporter);
  EXPECT_EQ(engine->world().findComponents<SoundBase>(true).size(), 1u);
  EXPECT_EQ(engine->world().findComponents<EventsManager>(true).size(), 1u);
}

// A second load brings a second effect player, which removes itself for the run's first one:
// the new scene's sound button silences that first one.
TEST_F(SingleScreenSceneTest, AfterTheSceneLoadsAgainTheSoundButtonStillSilencesTheEffects) {
  engine->store().setInt("isOnBoarding", 1);
  load();
  load();
  click("SoundButton");
  ASSERT_NE(SoundBase::instance(engine->world()).get(), nullptr);
  EXPECT_TRUE(SoundBase::instance(engine->world())->source->mute());
  EXPECT_TRUE(find("BackgroundMusic")->get<AudioSource>()->mute());
}

// The price on the covers is the controller's, also when a run sets another.
TEST_F(SingleScreenSceneTest, TheCoversShowTheControllersPrice) {
  std::string error;
  // The override is given before load(), so the controller already has the price 2 when the covers
  // get their text.
  ASSERT_TRUE(engine->scenes().addOverride("GameController.SkillUnlockPrice=2", error)) << error;
  engine->store().setInt("isOnBoarding", 1);
  load();
  click("LoadGame");
  for (const char* cover : {"QSkillPriceText", "RSkillPriceText"}) {
    EXPECT_EQ(find(cover)->get<RichText>()->text(), "2") << cover;
  }
}

TEST_F(SingleScreenSceneTest, TheLanguageButtonShowsTheCurrentLanguageFromTheStart) {
  engine->store().setInt("isOnBoarding", 1);
  // Set before the scene is loaded and with no click afterwards, so the label must take the
  // language up by itself at the start.
  engine->localization().setCurrentLanguage("Turkish");
  load();
  EXPECT_EQ(gc->LanguageBtnText->text(), "TR");
}

}  // namespace
}  // namespace unveil::game
