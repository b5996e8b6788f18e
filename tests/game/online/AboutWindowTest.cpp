/*
 * Calls the about window's button operations by name on a small scene and checks what follows: the
 * address opened, the window shown or hidden, the saved progress. A restart takes two steps.
 * RestartGame() only shows a question; ConfirmRestart() sets the progress keys to 0, adds one to
 * GameFinished and goes to the MainMenu scene. That scene has to be registered, or nothing is
 * reset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OnlineRig.hpp"
#include "game/GameRigs.hpp"
#include "game/online/AboutWindow.hpp"
#include "game/ui/VersionLabel.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {
namespace {

// RestartConfirm is not a child of AboutWindow, so hiding the window does not hide the question
// with it. The window has to close it itself, or the question would stay open after OK.
constexpr const char* kScene = R"(
[[object]]
path = "AboutWindow"
active = false
AboutWindow = { VersionText = "AboutWindow/VersionText", RestartConfirm = "RestartConfirm" }

[[object]]
path = "AboutWindow/VersionText"
Text = {}
VersionLabel = {}

[[object]]
path = "RestartConfirm"
active = false
size = [1080, 1920]
Image = {}
DefaultButton = { button = "RestartConfirm/CancelRestart" }

[[object]]
path = "RestartConfirm/CancelRestart"
Image = {}
Button = { onClick = ["AboutWindow:AboutWindow.CancelRestart"] }
)";

// The keys a restart resets, and a few of those it keeps.
constexpr const char* kReset[] = {"MyFirstUp", "CurrentData", "QUnlocked",      "WUnlocked",
                                  "EUnlocked", "RUnlocked",   "UnlockedSkills", "UnlockRandomSkill"};
// UnlockedSkill is kept while UnlockedSkills is reset, so the keys have to be matched by their
// whole names; a reset by prefix would fail here.
constexpr const char* kKept[] = {"CurrentIP",     "CurrentKeys", "MyNext0",       "NumChamps",
                                 "UnlockedSkill", "FBLikeInt",   "PP_GamesPlayed"};

class AboutWindowTest : public testing::OnlineTest {
 protected:
  AboutWindowTest() {
    // The scene needs just enough to be loaded: ConfirmRestart() goes there and the test reads its
    // name.
    world().registerScene("MainMenu", [](World& w) { w.createObject("MainMenuController"); });
    loadScene(kScene, "");
  }
  std::string call(std::string_view operation) {
    return testing::callOperation(*engine, "AboutWindow." + std::string(operation));
  }
};

TEST_F(AboutWindowTest, EachLinkOpensItsBuildSetting) {
  struct Case {
    const char* operation;
    const char* setting;
  };
  const Case cases[] = {{"TwitterClick", "twitterUrl"},       {"YoutubeClick", "youtubeUrl"},
                        {"FacebookClick", "facebookPageUrl"}, {"TwitchClick", "twitchUrl"},
                        {"PaypalClick", "paypalUrl"},         {"GroupClick", "facebookGroupUrl"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    const std::string address = engine->settings().getString("Build", c.setting, "");
    // rfind() with position 0 can match only at the start, so this is a starts-with check.
    ASSERT_EQ(address.rfind("https://example.org/", 0), 0u) << "shipped as a placeholder: " << address;
    EXPECT_EQ(call(c.operation), "");
    // Each case expects exactly one address, so taking the list has to empty it for the next one.
    EXPECT_EQ(engine->urls().takeOpened(), std::vector<std::string>{address});
  }
}

TEST_F(AboutWindowTest, OpenAndOkShowAndHideTheWindowWhichShowsTheVersion) {
  EXPECT_FALSE(shown("AboutWindow"));
  EXPECT_EQ(call("OPENButtonClick"), "");
  frames(1);
  EXPECT_TRUE(shown("AboutWindow"));
  EXPECT_EQ(world().findPath("AboutWindow/VersionText")->get<Text>()->text(), "Version " UNVEIL_VERSION);
  // The label follows a language change at once: no frame runs before the text is read again.
  engine->localization().setCurrentLanguage("Turkish");
  EXPECT_EQ(world().findPath("AboutWindow/VersionText")->get<Text>()->text(), "Sürüm " UNVEIL_VERSION);
  EXPECT_EQ(call("OKButtonClick"), "");
  EXPECT_FALSE(shown("AboutWindow"));
}

TEST_F(AboutWindowTest, RestartResetsTheGameScenesProgressAndKeepsEverythingOwned) {
  // 7 and 42 only need to differ from 0 and from each other, so that a reset key, an untouched one
  // and a kept one can be told apart.
  for (const char* key : kReset) store().setInt(key, 7);
  for (const char* key : kKept) store().setInt(key, 42);
  store().setString("UnlockedIcons", "3/7/");
  ASSERT_FALSE(store().hasKey("GameFinished"));

  EXPECT_EQ(call("RestartGame"), "");
  EXPECT_TRUE(shown("RestartConfirm")) << "Restart asks first";
  EXPECT_EQ(store().getInt("CurrentData", -1), 7);
  EXPECT_EQ(call("ConfirmRestart"), "");
  EXPECT_FALSE(shown("RestartConfirm"));
  // The fallback of -1 tells a key that was set to 0 from one that was deleted.
  for (const char* key : kReset) EXPECT_EQ(store().getInt(key, -1), 0) << key;
  EXPECT_EQ(store().getInt("GameFinished", -1), 1) << "absent before: now 1";
  for (const char* key : kKept) EXPECT_EQ(store().getInt(key, -1), 42) << key;
  EXPECT_EQ(store().getString("UnlockedIcons", ""), "3/7/");
  frames(1);
  EXPECT_EQ(world().activeScene(), "MainMenu");

  // MainMenu has no about window, so the scene is loaded again for a second restart, which raises
  // GameFinished from 1 to 2.
  loadScene(kScene, "");
  EXPECT_EQ(call("RestartGame"), "");
  EXPECT_EQ(call("ConfirmRestart"), "");
  EXPECT_EQ(store().getInt("GameFinished", -1), 2);
}

// Every way out of the question but OK leaves the progress as it was: Cancel, Return and
// Escape (Cancel is the default), and closing or reopening the about window.
TEST_F(AboutWindowTest, ARestartNotConfirmedChangesNothing) {
  const std::function<void()> ways[] = {
      [&] { EXPECT_EQ(call("CancelRestart"), ""); },   [&] { engine->events().keyPress(Key::Return); },
      [&] { engine->events().keyPress(Key::Escape); }, [&] { EXPECT_EQ(call("OKButtonClick"), ""); },
      [&] { EXPECT_EQ(call("OPENButtonClick"), ""); },
  };
  int way = 0;
  for (const auto& leave : ways) {
    SCOPED_TRACE(way++);
    for (const char* key : kReset) store().setInt(key, 7);
    // The window is opened anew for each way, since one of them closes it.
    EXPECT_EQ(call("OPENButtonClick"), "");
    EXPECT_EQ(call("RestartGame"), "");
    frames(1);
    ASSERT_TRUE(shown("RestartConfirm"));
    leave();
    frames(2);
    EXPECT_FALSE(shown("RestartConfirm"));
    for (const char* key : kReset) EXPECT_EQ(store().getInt(key, -1), 7) << key;
    EXPECT_FALSE(store().hasKey("GameFinished"));
    EXPECT_EQ(world().activeScene(), "Menu");
  }
}

// Unlike the fixture above, this one registers no MainMenu scene.
class AboutWindowWithoutMenuTest : public testing::OnlineTest {};

// Progress reset with nowhere to go would leave the game scene on levels that are gone.
TEST_F(AboutWindowWithoutMenuTest, WithNoMainMenuToGoToNothingIsReset) {
  loadScene(kScene, "");
  store().setInt("CurrentData", 9);
  // Confirms without asking first: the check for the scene is part of ConfirmRestart() itself and
  // has to come before any key is written.
  EXPECT_EQ(testing::callOperation(*engine, "AboutWindow.ConfirmRestart"), "");
  EXPECT_EQ(store().getInt("CurrentData", -1), 9);
  EXPECT_FALSE(store().hasKey("GameFinished"));
  EXPECT_TRUE(engine->log().contains("AboutWindow: no scene MainMenu in the build list: nothing was reset"));
}

}  // namespace
}  // namespace unveil::game
