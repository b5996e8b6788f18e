/*
 * Plays the menu's social rewards and its gift box through real button clicks and engine time. A
 * like or a follow stores its flag and a pending reward at once, and about two seconds later a
 * window appears whose collect button pays keys. Because flags, balances and the pending count
 * live in the player store, a test can start the menu again, or the whole game, and check what
 * carries over. The box handler pays points instead, and the last test follows the like's web
 * request to the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineRig.hpp"
#include "game/GameRigs.hpp"
#include "game/online/EventsScript.hpp"
#include "game/ui/ShopManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/UrlOpener.hpp"
#include "platform/resources/TempDir.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {
namespace {

// The click handlers are bound by component and method name, and the component finds its objects
// by path, so a rename in the code or here must be made in both places. The box is left active on
// purpose, to let the first test see it being hidden.
constexpr const char* kScene = R"(
[[object]]
path = "Menu"
MainMenuScript = { KeysText = "Menu/KeysText", IPPointText = "Menu/IPPointText" }
EventsScript = { MMS = "Menu", EventBoxOBJ = "Menu/EventBoxOBJ", FBLikeOBJ = "Menu/FBLikeOBJ", FollowTwitchOBJ = "Menu/FollowTwitchOBJ", FBLikeWindow = "Menu/FBLikeWindow" }

[[object]]
path = "Menu/KeysText"
Text = {}

[[object]]
path = "Menu/IPPointText"
Text = {}

[[object]]
path = "Menu/EventBoxOBJ"
Button = { onClick = ["EventsScript.EventBoxBtn"] }

[[object]]
path = "Menu/FBLikeOBJ"
Button = { onClick = ["EventsScript.FBLikeEventClick"] }

[[object]]
path = "Menu/FollowTwitchOBJ"
Button = { onClick = ["EventsScript.FollowTwitchBtn"] }

[[object]]
path = "Menu/FBLikeWindow"
active = false

[[object]]
path = "Menu/FBLikeWindow/FBLikeCollect"
Button = { onClick = ["EventsScript.FBLikeCollect"] }
)";

// The follow test expects this same text.
constexpr const char* kRewardMessage = "You've been rewarded with 5 Keys for liking our Facebook Page.";

class EventsScriptTest : public testing::OnlineTest {
 protected:
  // Marks the player as one who has been to the menu before, since a first-visit grant would upset
  // the key counts. Tests that wipe or replace the store and then count keys must set it again.
  EventsScriptTest() { store().setInt("FirstCurrent", 1); }

  // A second call within a test is a new visit to the menu: the scene is loaded afresh while the
  // store keeps its values.
  void startMenu() {
    loadScene(kScene, "");
    testing::buildMessageWindow(world());
    frames(1);
  }
  EventsScript& events() { return *world().findComponent<EventsScript>(true); }
  void click(std::string_view path) { ASSERT_TRUE(world().findPath(path)->get<Button>()->click()) << path; }
  void collect() { click("Menu/FBLikeWindow/FBLikeCollect"); }
  bool windowShown() { return shown("Menu/FBLikeWindow"); }
  int keys() { return store().getInt("CurrentKeys", 0); }
  // Gives a placeholder when the window is missing or closed, so a failed comparison prints
  // something readable and no null window is followed.
  std::string message() {
    ShopManager* window = ShopManager::instance(engine->world()).get();
    return window && window->errorWindow->activeSelf() ? window->messageText->text() : "(no message)";
  }
  // Expected addresses come from the same settings the game runs with, so changing one there does
  // not break a test.
  std::string setting(std::string_view name) { return engine->settings().getString("Build", name, ""); }
};

TEST_F(EventsScriptTest, AFreshPlayerSeesBothSocialButtonsAndNoBox) {
  startMenu();
  EXPECT_TRUE(shown("Menu/FBLikeOBJ"));
  EXPECT_TRUE(shown("Menu/FollowTwitchOBJ"));
  EXPECT_FALSE(shown("Menu/EventBoxOBJ")) << "the scene had it shown; the reward box component decides";
  EXPECT_FALSE(windowShown());
  EXPECT_EQ(events().ClientEventVersion, 1);

  // Set before the second start, because the component takes both flags from the store when the
  // menu starts.
  store().setInt("FBLikeInt", 1);
  store().setInt("TwitchFollowed", 1);
  startMenu();
  EXPECT_FALSE(shown("Menu/FBLikeOBJ"));
  EXPECT_FALSE(shown("Menu/FollowTwitchOBJ"));
  EXPECT_EQ(events().isFBEventLike, 1);
  EXPECT_EQ(events().FollowedTwitch, 1);
}

TEST_F(EventsScriptTest, ALikeOpensThePageAndTwoSecondsLaterItsWindowPaysFiveKeys) {
  store().setInt("CurrentKeys", 4);
  startMenu();
  click("Menu/FBLikeOBJ");
  EXPECT_EQ(store().getInt("FBLikeInt", 0), 1) << "stored at the click";
  EXPECT_EQ(store().getInt(EventsScript::kPendingKey, 0), 1) << "the reward waits from the click on";
  EXPECT_FALSE(shown("Menu/FBLikeOBJ"));
  EXPECT_TRUE(engine->log().contains("Requesting PlayerLikedFB"));

  // 1.9 s and then 0.2 s more put one check on each side of the two-second delay.
  engine->advance(1.9);
  EXPECT_FALSE(windowShown());
  // The app link is no web address: its request fails and the page opens in the browser.
  EXPECT_TRUE(
      engine->log().contains("WWW Error: unsupported URL scheme \"fb\" (only http and https) Opening Safari..."));
  EXPECT_EQ(engine->urls().takeOpened(), std::vector<std::string>{setting("facebookPageUrl")});
  engine->advance(0.2);
  EXPECT_TRUE(windowShown());

  collect();
  // 4 keys from before and 5 for the like.
  EXPECT_EQ(keys(), 9);
  EXPECT_EQ(world().findPath("Menu/KeysText")->get<Text>()->text(), "9");
  EXPECT_FALSE(windowShown());
  EXPECT_EQ(message(), kRewardMessage);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store().getInt(EventsScript::kPendingKey, -1), 0);

  startMenu();
  EXPECT_FALSE(shown("Menu/FBLikeOBJ")) << "done for good";
  EXPECT_FALSE(windowShown());
}

TEST_F(EventsScriptTest, AFollowOpensTheChannelAndPaysTheSame) {
  startMenu();
  store().setInt("CurrentKeys", 0);
  click("Menu/FollowTwitchOBJ");
  EXPECT_EQ(store().getInt("TwitchFollowed", 0), 1);
  EXPECT_FALSE(shown("Menu/FollowTwitchOBJ"));
  // Looked at with no time passed: the channel opens within the click itself, while a like tries
  // its app link first.
  EXPECT_EQ(engine->urls().takeOpened(), std::vector<std::string>{setting("twitchFollowUrl")});
  EXPECT_TRUE(engine->log().contains("Requesting PlayerFollowedTwitch"));
  engine->advance(2.1);
  collect();
  EXPECT_EQ(keys(), 5);
  EXPECT_EQ(message(), kRewardMessage);
}

// Each social action earns its 5 keys, whether the two windows come far apart or overlap.
TEST_F(EventsScriptTest, ALikeAndAFollowPayFiveKeysEachEvenWhenTheirWindowsOverlap) {
  struct Case {
    const char* name;
    double between;       // seconds from the like to the follow
    double collectAfter;  // seconds from the follow to the next collect
  };
  // Times from the like, whose window is due at 2 s. Far apart: collected at 10 s, then a follow
  // whose window comes at 12 s and is collected at 12.5 s. Both up: the follow at 1 s brings its
  // window at 3 s, and the first collect comes at 3.5 s with two rewards waiting. In between: the
  // collect at 2.5 s falls after the first window and before the second is due.
  for (const Case& c : {Case{"far apart", 10, 2.5}, Case{"both windows up at once", 1, 2.5},
                        Case{"collected between the two windows", 1, 1.5}}) {
    SCOPED_TRACE(c.name);
    // The earlier case left both actions marked as done, which would keep their buttons hidden.
    store().deleteAll();
    store().setInt("FirstCurrent", 1);
    startMenu();
    click("Menu/FBLikeOBJ");
    engine->advance(c.between);
    if (c.between > 2) {
      collect();
      EXPECT_EQ(keys(), 5);
    }
    click("Menu/FollowTwitchOBJ");
    engine->advance(c.collectAfter);
    ASSERT_TRUE(windowShown());
    collect();
    engine->advance(3);
    // The far-apart case already has its 10 keys here. The other two have collected once and stand
    // at 5, so a window must be up for the rest.
    if (keys() < 10) {
      ASSERT_TRUE(windowShown()) << "the second reward's window is there to collect";
      collect();
    }
    EXPECT_EQ(keys(), 10);
    EXPECT_FALSE(windowShown());
    EXPECT_EQ(store().getInt(EventsScript::kPendingKey, -1), 0);
  }
}

TEST_F(EventsScriptTest, LeavingTheMenuBeforeCollectingBringsTheWindowBackNextTime) {
  startMenu();
  store().setInt("CurrentKeys", 0);
  click("Menu/FBLikeOBJ");
  // Half of the delay: the window that the new visit shows comes from the stored pending reward
  // and not from the running timer.
  engine->advance(1);
  startMenu();
  EXPECT_TRUE(windowShown()) << "the reward earned is waiting at once";
  EXPECT_FALSE(shown("Menu/FBLikeOBJ"));
  collect();
  EXPECT_EQ(keys(), 5);
  EXPECT_FALSE(windowShown());
  engine->advance(3);
  EXPECT_FALSE(windowShown()) << "the old visit's delayed window ended with it";
}

// The flag and the pending reward are saved in the same frame: a game closed between the click
// and the collect finds the reward at the next start.
TEST_F(EventsScriptTest, ClosingTheGameBeforeCollectingKeepsTheReward) {
  unveil::testing::TempDir dir;
  EngineConfig c = config();
  // A store on disk is what lets the second engine read what the first one saved.
  c.storePath = dir / "player.db";
  restartGame(c);
  store().setInt("FirstCurrent", 1);
  store().setInt("CurrentKeys", 2);
  startMenu();
  click("Menu/FBLikeOBJ");
  click("Menu/FollowTwitchOBJ");
  frames(1);
  restartGame(c);
  EXPECT_EQ(store().getInt("FBLikeInt", 0), 1);
  // The pending key is a count, not a flag: each of the two clicks added one.
  EXPECT_EQ(store().getInt(EventsScript::kPendingKey, 0), 2);
  startMenu();
  ASSERT_TRUE(windowShown());
  collect();
  EXPECT_TRUE(windowShown()) << "two rewards waited";
  collect();
  // 2 keys at the start and two rewards of 5.
  EXPECT_EQ(keys(), 12);
  EXPECT_FALSE(windowShown());
}

// A second click on an action already rewarded (no button shows it; a scene binding or the
// driver's call can still make one) opens the page again but earns nothing more.
TEST_F(EventsScriptTest, AnActionPaysOnce) {
  startMenu();
  store().setInt("CurrentKeys", 0);
  // Called directly, since the button is hidden after the first like.
  events().FBLikeEventClick();
  engine->advance(2.1);
  collect();
  events().FBLikeEventClick();
  engine->advance(2.1);
  // The window does come up again; it is the collect that adds nothing, so the balance stays at 5.
  EXPECT_TRUE(windowShown());
  collect();
  EXPECT_EQ(keys(), 5);
  EXPECT_FALSE(windowShown());
}

TEST_F(EventsScriptTest, TheBoxHandlerPaysFiveToNineteenIpThroughTheMessageWindow) {
  startMenu();
  store().setInt("CurrentIP", 10);
  // The component hid the box when the menu started, so it is brought back for the click.
  world().findPath("Menu/EventBoxOBJ")->setActive(true);
  click("Menu/EventBoxOBJ");
  const int gift = events().RandomNum;
  EXPECT_GE(gift, 5);
  EXPECT_LE(gift, 19);
  EXPECT_EQ(store().getInt("CurrentIP", 0), 10 + gift);
  EXPECT_EQ(world().findPath("Menu/IPPointText")->get<Text>()->text(), std::to_string(10 + gift));
  EXPECT_EQ(store().getInt("BoxUsedSTR", 0), 1);
  EXPECT_EQ(message(), "You've been rewarded with " + std::to_string(gift) + " Points");
  EXPECT_FALSE(shown("Menu/EventBoxOBJ"));
  EXPECT_FALSE(world().findPath("Menu/EventBoxOBJ")->get<Button>()->interactable());
  EXPECT_TRUE(engine->log().contains("Requesting PlayerCollectedRandIP"));

  // Slots 0 to 19, so the largest gift still has its place. The rig's fixed seed makes the 300
  // draws the same on each run, and with 15 possible gifts that is plenty to meet every one.
  std::vector<int> seen(20, 0);
  for (int i = 0; i < 300; ++i) {
    events().EventBoxBtn();
    ++seen[static_cast<size_t>(events().RandomNum)];
  }
  for (int n = 5; n <= 19; ++n) EXPECT_GT(seen[static_cast<size_t>(n)], 0) << n;
}

// When the app link is a web address that answers, nothing is opened and the answer goes to the
// log as one short line of text, whatever the server sent.
TEST_F(EventsScriptTest, AnAnsweringAppLinkOpensNothingAndLogsItsAnswerSafely) {
  server.on("/app", [](auto& x) { x.respond(200, "hello\r\nsecond line \x1b[31m" + std::string(500, 'z')); });
  EngineConfig c = config();
  // The shared settings are const, so a copy takes the override. The engine gets its settings when
  // it is built, which is why the game is restarted with them.
  Settings settings = *c.settings;
  std::vector<std::string> errors;
  ASSERT_TRUE(settings.applyOverride("Build.facebookAppLink=\"" + server.url("/app") + "\"", errors)) << errors.front();
  c.settings = std::make_shared<const Settings>(settings);
  restartGame(c);
  startMenu();
  click("Menu/FBLikeOBJ");
  settle();
  EXPECT_TRUE(engine->urls().takeOpened().empty());
  std::string logged;
  for (const auto& line : engine->log().allCaptured())
    if (line.text.rfind("Sucess!: ", 0) == 0) logged = line.text;
  // The CR, the line feed and the escape byte are dropped, while the printable "[31m" stays. That
  // makes 21 characters, so 179 of the 500 z's fill the line up to 200 before the dots.
  const std::string head = "hellosecond line [31m";
  EXPECT_EQ(logged, "Sucess!: " + head + std::string(200 - head.size(), 'z') + "...");
}

}  // namespace
}  // namespace unveil::game
