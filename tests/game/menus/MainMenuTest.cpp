/*
 * Checks what the main menu does as its scene loads and when its controls are pressed: the
 * starting grant, the old-player mark, the badge, the windows and the start of a game. Values go
 * into the store first, then open loads the scene, which reads them and may write some back.
 * Opening the scene again within a test stands for a later start, since the store outlives the
 * scene. Windows are then opened by click, or by call where a popup already covers the menu.
 */
#include "game/menus/MainMenuScript.hpp"
#include "game/menus/MenuScenesRig.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/settings/Settings.hpp"

namespace unveil::game {
namespace {

class MainMenuTest : public testing::MenuScenesTest {
 protected:
  // Describes a player who has been here before: FirstCurrent is set, so the balances given are
  // the ones the menu shows, even an IP of 0. Call it before open, and again after deleteAll,
  // which wipes these values too.
  void known(int ip, int keys) {
    store().setString("Pname", "Ayla");
    store().setInt("CurrentIcon", 3);
    store().setInt("FirstCurrent", 1);
    store().setInt("CurrentIP", ip);
    store().setInt("CurrentKeys", keys);
  }
};

TEST_F(MainMenuTest, AFreshPlayerIsGrantedTheStartingBalanceOnce) {
  store().setString("Pname", "<b>Ayla</b>");
  open("MainMenu");
  EXPECT_EQ(store().getInt("CurrentIP"), 10);
  EXPECT_EQ(store().getInt("CurrentKeys"), 5);
  EXPECT_EQ(store().getInt("IPBoosterUnits"), 0);
  EXPECT_EQ(store().getInt("CurrentLives"), 5);
  EXPECT_EQ(store().getInt("FirstCurrent"), 1);
  EXPECT_EQ(store().getInt("OldPlayer"), 1);
  // The labels inside the popups are filled as well, although their group is still hidden.
  for (const char* label : {"IPPointText", "PopupsIPPointText"}) EXPECT_EQ(text(label), "10");
  for (const char* label : {"KeysText", "PopupsKeysText"}) EXPECT_EQ(text(label), "5");
  EXPECT_EQ(at("PlayerName")->get<RichText>()->visibleText(), "<b>Ayla</b>")
      << "a name shows as typed, never as markup";
  EXPECT_FALSE(shown("IPBoosterIcon"));
  EXPECT_FALSE(shown("PopupGrp"));

  store().setInt("CurrentIP", 0);
  open("MainMenu");
  EXPECT_EQ(store().getInt("CurrentIP"), 0) << "granted once: FirstCurrent is set";
}

// The grant waits for the first start at which the stored IP is 0.
TEST_F(MainMenuTest, APlayerWithIPButNoFirstVisitMarkKeepsTheBalances) {
  // FirstCurrent is left unset, so the grant depends on the IP alone: 40 holds it back, and 0 at
  // the second start brings the 10 IP and sets the mark.
  store().setInt("CurrentIP", 40);
  store().setInt("CurrentKeys", 2);
  open("MainMenu");
  EXPECT_EQ(store().getInt("CurrentIP"), 40);
  EXPECT_EQ(store().getInt("CurrentKeys"), 2);
  EXPECT_EQ(store().getInt("FirstCurrent"), 0);
  store().setInt("CurrentIP", 0);
  open("MainMenu");
  EXPECT_EQ(store().getInt("CurrentIP"), 10);
  EXPECT_EQ(store().getInt("FirstCurrent"), 1);
}

TEST_F(MainMenuTest, AnOldPlayerIsOneMarkedSoOrOneWhoHasPlayedNothingYet) {
  struct Case {
    int old;  // -1: absent
    int games;
    int firstUp;
    int expected;
  };
  // The result is 1 when the stored mark is exactly 1, or when neither games nor firstUp is above
  // 0. So {0, -2, -1} gives 1, while {2, 1, 0} gives 0, because 2 is no mark and one game was
  // played.
  const Case cases[] = {
      {-1, 0, 0, 1}, {-1, 3, 0, 0}, {-1, 0, 178, 0}, {1, 3, 178, 1}, {0, 0, 0, 1}, {0, -2, -1, 1}, {2, 1, 0, 0},
  };
  for (const Case& c : cases) {
    // The menu writes OldPlayer itself, so without clearing the store one case would decide the
    // next.
    store().deleteAll();
    known(20, 1);
    if (c.old >= 0) store().setInt("OldPlayer", c.old);
    store().setInt("PP_GamesPlayed", c.games);
    store().setInt("MyFirstUp", c.firstUp);
    open("MainMenu");
    EXPECT_EQ(store().getInt("OldPlayer"), c.expected) << c.old << " " << c.games << " " << c.firstUp;
  }
}

// Once shown, the badge stays until the scene loads again, even when the boosters are gone.
TEST_F(MainMenuTest, TheBoosterBadgeShowsWhileBoostersAreOwned) {
  known(20, 1);
  store().setInt("IPBoosterUnits", 2);
  open("MainMenu");
  EXPECT_TRUE(shown("IPBoosterIcon"));
  store().setInt("IPBoosterUnits", 0);
  // The refresh sees 0 units and still leaves the badge on; it only goes when the scene is loaded
  // anew.
  call("MainMenuScript.RefreshPoints");
  EXPECT_TRUE(shown("IPBoosterIcon"));
  open("MainMenu");
  EXPECT_FALSE(shown("IPBoosterIcon"));
}

TEST_F(MainMenuTest, ASelectedBannerOfZeroOrLessShowsBannerThirteenAndNoneKeepsTheScenes) {
  const std::pair<int, const char*> cases[] = {{5, "Profile/5"}, {0, "Profile/13"}, {-4, "Profile/13"}};
  for (const auto& [banner, expected] : cases) {
    known(20, 1);
    store().setInt("SelectedBanner", banner);
    open("MainMenu");
    call("MainMenuScript.OpenProfileWindow");
    EXPECT_EQ(picture("ProfileBackGround"), expected) << banner;
  }
  // Clearing the store removes SelectedBanner altogether, which is a different case from a stored
  // 0: that one shows banner 13.
  store().deleteAll();
  known(20, 1);
  open("MainMenu");
  // Set by hand before the profile opens, so that a picture left alone can be told from one
  // replaced by a default.
  at("ProfileBackGround")->get<Image>()->setPicturePath("Profile/2");
  call("MainMenuScript.OpenProfileWindow");
  EXPECT_EQ(picture("ProfileBackGround"), "Profile/2");
}

// Every popup change goes through one path: at most one of them is open.
TEST_F(MainMenuTest, OpeningSettingsThenTheProfileLeavesSettingsClosed) {
  known(20, 1);
  open("MainMenu");
  ASSERT_TRUE(click("SettingsBtn"));
  EXPECT_TRUE(shown("SettingsWindow"));
  EXPECT_TRUE(shown("PopupGrp"));
  EXPECT_FALSE(shown("MainMenuGrp"));
  EXPECT_FALSE(interactable("SettingsBtn"));
  // Called by name, since the settings window is open and the menu's own group is hidden. The
  // switch must close the settings and give their button back without passing through the menu.
  call("MainMenuScript.OpenProfileWindow");
  EXPECT_FALSE(shown("SettingsWindow"));
  EXPECT_TRUE(shown("ProfileWindow"));
  EXPECT_TRUE(at("SettingsBtn")->get<Button>()->interactable());
  EXPECT_EQ(text("ProfilePlayerName"), "Ayla");
  ASSERT_TRUE(click("CloseProfileWindow"));
  EXPECT_FALSE(shown("PopupGrp"));
  EXPECT_TRUE(shown("MainMenuGrp"));
}

TEST_F(MainMenuTest, TheShopWindowIsMarkedOpenUntilItCloses) {
  known(20, 1);
  open("MainMenu");
  ASSERT_TRUE(click("ExchangeBtn"));
  EXPECT_TRUE(MainMenuScript::shared(engine->world()).ExchangeWindowisOpen);
  EXPECT_TRUE(shown("ExchangeWindow"));
  EXPECT_TRUE(shown("IconsPanel")) << "it opens on the icons";
  // The event carries the keys, then the IP. It is the only one so far, so loading the menu has
  // reported nothing.
  EXPECT_EQ(events(), (std::vector<std::string>{"design logShopWindowEvent:1:20"}));
  ASSERT_TRUE(click("CloseExchange"));
  EXPECT_FALSE(MainMenuScript::shared(engine->world()).ExchangeWindowisOpen);
  EXPECT_FALSE(shown("PopupGrp"));
}

// The credits button has no window of its own; the window's close control gives it back.
TEST_F(MainMenuTest, TheCreditsWindowClosesAndTheCreditsButtonWorksAgain) {
  known(20, 1);
  open("MainMenu");
  ASSERT_TRUE(click("CreditsBtn"));
  EXPECT_TRUE(shown("CreditsWindow"));
  EXPECT_FALSE(shown("MainMenuGrp"));
  EXPECT_FALSE(at("CreditsBtn")->get<Button>()->interactable());
  ASSERT_TRUE(click("ShowMainMenu"));
  EXPECT_FALSE(shown("CreditsWindow"));
  EXPECT_TRUE(shown("MainMenuGrp"));
  EXPECT_TRUE(interactable("CreditsBtn"));
  // A second opening shows that the button really works again, beyond merely being marked as
  // enabled.
  ASSERT_TRUE(click("CreditsBtn"));
  EXPECT_TRUE(shown("CreditsWindow"));
}

TEST_F(MainMenuTest, TheSiblingGamesWindowStandsApartFromThePopups) {
  known(20, 1);
  open("MainMenu");
  ASSERT_TRUE(click("OpenZEL3D"));
  EXPECT_TRUE(shown("ZEL3DWindow"));
  // The popups hide this group while they are open; this window leaves it in view.
  EXPECT_TRUE(shown("MainMenuGrp"));
  call("MainMenuScript.ShowMainMenu");
  EXPECT_TRUE(shown("ZEL3DWindow")) << "closing the popups leaves it";
  ASSERT_TRUE(click("CloseZEL3D"));
  EXPECT_FALSE(shown("ZEL3DWindow"));
}

// One press loads the game scene a second later and reports once; more presses in that
// second change nothing.
TEST_F(MainMenuTest, PlayLoadsTheGameSceneOneSecondLaterOnceHoweverOftenItIsPressed) {
  known(20, 4);
  open("MainMenu");
  // Empties the list of events, so that the check below sees only those caused by pressing play.
  events();
  ASSERT_TRUE(click("StartTheGame"));
  const double pressed = engine->clock().time;
  EXPECT_TRUE(shown("LoadingPlayIcon"));
  wait(0.2);
  // The result is ignored on purpose: whether or not this press reaches the button, the outcome
  // must be the same. The call after it reaches the operation in either case.
  click("StartTheGame");
  call("MainMenuScript.StartTheGame");
  EXPECT_EQ(events(), (std::vector<std::string>{"design logPlayEvent:4:20"}));
  int loads = 0;
  double loadedAt = 0;
  // 180 frames are about three seconds, long enough for a second load started by the later presses
  // to show up.
  for (int i = 0; i < 180; ++i) {
    const std::string before = engine->world().activeScene();
    frames(1);
    if (engine->world().activeScene() != before) {
      ++loads;
      loadedAt = engine->clock().time;
    }
  }
  EXPECT_EQ(engine->world().activeScene(), "GameScene");
  EXPECT_EQ(loads, 1);
  // The time is taken after click has run its frames for press and release, so the difference may
  // be off by a few frames; 2.5 of them at 60 a second are allowed.
  EXPECT_NEAR(loadedAt - pressed, 1.0, 2.5 / 60) << "a second after the first press";
}

// The store page is a build setting, opened through the platform's opener (which a headless
// run only records).
TEST_F(MainMenuTest, TheSiblingGamesPageComesFromTheBuildSettings) {
  known(20, 1);
  open("MainMenu");
  ASSERT_TRUE(click("OpenZEL3D"));
  ASSERT_TRUE(click("GoZEL3D"));
  EXPECT_EQ(engine->urls().takeOpened(),
            std::vector<std::string>{engine->settings().getString("Build", "siblingGameUrl", "")});
  // A missing setting would give the same empty text on both sides of the comparison above, so the
  // address is also required not to be empty.
  EXPECT_NE(engine->settings().getString("Build", "siblingGameUrl", ""), "");
}

}  // namespace
}  // namespace unveil::game
