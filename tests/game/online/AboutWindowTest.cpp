#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineRig.hpp"
#include "game/GameRigs.hpp"
#include "game/online/AboutWindow.hpp"
#include "game/ui/VersionLabel.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {
namespace {

constexpr const char* kScene = R"(
[[object]]
path = "AboutWindow"
active = false
AboutWindow = { VersionText = "AboutWindow/VersionText" }

[[object]]
path = "AboutWindow/VersionText"
Text = {}
VersionLabel = {}
)";

class AboutWindowTest : public testing::OnlineTest {
 protected:
  AboutWindowTest() {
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
    ASSERT_EQ(address.rfind("https://example.org/", 0), 0u) << "shipped as a placeholder: " << address;
    EXPECT_EQ(call(c.operation), "");
    EXPECT_EQ(engine->urls().takeOpened(), std::vector<std::string>{address});
  }
}

TEST_F(AboutWindowTest, OpenAndOkShowAndHideTheWindowWhichShowsTheVersion) {
  EXPECT_FALSE(shown("AboutWindow"));
  EXPECT_EQ(call("OPENButtonClick"), "");
  frames(1);
  EXPECT_TRUE(shown("AboutWindow"));
  EXPECT_EQ(world().findPath("AboutWindow/VersionText")->get<Text>()->text(), "Version " UNVEIL_VERSION);
  engine->localization().setCurrentLanguage("Turkish");
  EXPECT_EQ(world().findPath("AboutWindow/VersionText")->get<Text>()->text(), "Sürüm " UNVEIL_VERSION);
  EXPECT_EQ(call("OKButtonClick"), "");
  EXPECT_FALSE(shown("AboutWindow"));
}

TEST_F(AboutWindowTest, RestartResetsTheGameScenesProgressAndKeepsEverythingOwned) {
  const char* reset[] = {"MyFirstUp", "CurrentData", "QUnlocked",      "WUnlocked",
                         "EUnlocked", "RUnlocked",   "UnlockedSkills", "UnlockRandomSkill"};
  for (const char* key : reset) store().setInt(key, 7);
  const char* kept[] = {"CurrentIP",     "CurrentKeys", "MyNext0",       "NumChamps",
                        "UnlockedSkill", "FBLikeInt",   "PP_GamesPlayed"};
  for (const char* key : kept) store().setInt(key, 42);
  store().setString("UnlockedIcons", "3/7/");
  ASSERT_FALSE(store().hasKey("GameFinished"));

  EXPECT_EQ(call("RestartGame"), "");
  for (const char* key : reset) EXPECT_EQ(store().getInt(key, -1), 0) << key;
  EXPECT_EQ(store().getInt("GameFinished", -1), 1) << "absent before: now 1";
  for (const char* key : kept) EXPECT_EQ(store().getInt(key, -1), 42) << key;
  EXPECT_EQ(store().getString("UnlockedIcons", ""), "3/7/");
  frames(1);
  EXPECT_EQ(world().activeScene(), "MainMenu");

  loadScene(kScene, "");
  EXPECT_EQ(call("RestartGame"), "");
  EXPECT_EQ(store().getInt("GameFinished", -1), 2);
}

class AboutWindowWithoutMenuTest : public testing::OnlineTest {};

// Progress reset with nowhere to go would leave the game scene on levels that are gone.
TEST_F(AboutWindowWithoutMenuTest, WithNoMainMenuToGoToNothingIsReset) {
  loadScene(kScene, "");
  store().setInt("CurrentData", 9);
  EXPECT_EQ(testing::callOperation(*engine, "AboutWindow.RestartGame"), "");
  EXPECT_EQ(store().getInt("CurrentData", -1), 9);
  EXPECT_FALSE(store().hasKey("GameFinished"));
  EXPECT_TRUE(engine->log().contains("AboutWindow: no scene MainMenu in the build list: nothing was reset"));
}

}  // namespace
}  // namespace unveil::game
