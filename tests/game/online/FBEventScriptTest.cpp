/*
 * Runs the social reward from the web request to the payout, with the event file served by a local
 * HTTP server. Starting the menu fetches the file, and its last valid line, the player's stored id
 * and the collected flag decide whether the reward button shows. Collecting pays keys, sets the
 * flag, redraws the menu's balance and tells the gift in a notification bar for about five
 * seconds. What a test serves or stores has to be in place before the menu starts.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "OnlineRig.hpp"
#include "game/online/FBEventScript.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {
namespace {

// The social event sits on the main-menu controller's object, whose balances it redraws.
const std::string kScene = std::string(R"(
[[object]]
path = "Menu"
MainMenuScript = { KeysText = "Menu/KeysText" }
FBEventScript = { url = "{url}", NotificationBar = "Menu/NotificationBar", NotificationBarText = "Menu/NotificationBar/NotificationBarText", FBEventBoxOBJ = "Menu/FBEventBoxOBJ", EventID = "Menu/EventID" }

[[object]]
path = "Menu/KeysText"
Text = {}

[[object]]
path = "Menu/EventID"
RichText = {}

[[object]]
path = "Menu/FBEventBoxOBJ"
active = false
Button = { onClick = ["FBEventScript.CollectEventBtn"] }
)") + testing::kNotificationBarObjects;

class FBEventScriptTest : public testing::OnlineTest {
 protected:
  FBEventScriptTest() {
    // A player who has been to the menu before: no first-visit grant in the way.
    store().setInt("FirstCurrent", 1);
  }
  // Returns only after the request is answered and a few more frames have read the body, so a test
  // can check the button straight away.
  void startMenu() {
    loadScene(kScene, eventsUrl());
    settle();
  }
  FBEventScript& social() { return *world().findComponent<FBEventScript>(true); }
  bool buttonShown() { return shown("Menu/FBEventBoxOBJ"); }
  std::string text(std::string_view path) { return world().findPath(path)->get<Text>()->text(); }
};

TEST_F(FBEventScriptTest, OnlyThePlayerNamedExactlySeesTheReward) {
  // Each row gives the body, the flag stored before, whether the button shows and the flag left
  // behind. Field 4 names the player and field 5 is the version. In the CR LF row, version 3 on
  // the first line would hide the button, but the second line names p-1 with version 1 and wins;
  // the empty line after it changes nothing. In the next row version 2 comes last, so the offer
  // before it is gone.
  expectOffers(
      {
          {"named, not collected", "unveil,social,2026,0,p-1,1", 0, true, 0},
          {"named, collected", "unveil,social,2026,0,p-1,1", 1, false, 1},
          {"another player", "unveil,social,2026,0,p-2,1", 0, false, 0},
          {"letter case counts", "unveil,social,2026,0,P-1,1", 0, false, 0},
          {"a trailing blank counts", "unveil,social,2026,0,p-1 ,1", 0, false, 0},
          {"version 0 resets even a collector", "unveil,social,2026,0,p-2,0", 1, false, 0},
          {"five fields are not applied", "unveil,social,2026,1,p-1", 1, false, 1},
          {"CR LF reads as LF", "a,b,c,1,p-2,3\r\na,b,c,1,p-1,1\r\n", 0, true, 0},
          {"the last valid line decides", "a,b,c,1,p-1,1\na,b,c,1,p-1,2", 0, false, 0},
          {"the box's field does not matter", "a,b,c,box?,p-1,1", 0, true, 0},
      },
      "FBEventGivenSTR", "Menu/FBEventBoxOBJ", [this](const OfferCase& c) {
        // Stored before the start, or the player would be given a random id that no row names.
        store().setString("CurrentPlayerID", "p-1");
        startMenu();
        EXPECT_EQ(social().FBEventGiven, c.flag);
        EXPECT_EQ(social().ClientPlayerIDCheck, "p-1");
        EXPECT_EQ(FBEventScript::shared(engine->world()).ClientEventVersion, 1);
      });
  // These are the values the last row left: id p-1 and version 1.
  EXPECT_EQ(FBEventScript::shared(engine->world()).ServerPlayerIDCheck, "p-1");
  EXPECT_EQ(FBEventScript::shared(engine->world()).ServerEventVersion, 1);
}

// A player without an id gets a fresh random one, kept from then on and shown, so an operator
// can name them; an empty field 4 then names nobody.
TEST_F(FBEventScriptTest, APlayerWithoutAnIdGetsAFreshOneShownInTheLabel) {
  // EventFile takes two empty ids as equal, so the button stays hidden only because the player has
  // an id of their own before the line is judged.
  serve("a,b,c,1,,1");
  ASSERT_FALSE(store().hasKey("CurrentPlayerID"));
  startMenu();
  const std::string id = store().getString("CurrentPlayerID", "");
  // The form of a random UUID: the third group starts with 4, and the fourth with 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << id;
  EXPECT_EQ(text("Menu/EventID"), "Your Event ID is: " + id);
  EXPECT_FALSE(buttonShown());

  // The same player, now named by the id the label showed, gets the offer.
  serve("a,b,c,1," + id + ",1");
  startMenu();
  EXPECT_EQ(store().getString("CurrentPlayerID", ""), id) << "the id stays";
  EXPECT_TRUE(buttonShown());
}

TEST_F(FBEventScriptTest, AStoredIdIsShownAsTextNeverAsMarkup) {
  serve("a,b,c,1,x,2");
  store().setString("CurrentPlayerID", "<b>me</b>");
  startMenu();
  // If the id went into the label as it is, the rich text would take <b> as a tag and leave it out
  // of the visible text.
  EXPECT_EQ(world().findPath("Menu/EventID")->get<RichText>()->visibleText(), "Your Event ID is: <b>me</b>");
}

TEST_F(FBEventScriptTest, CollectingPaysTwoToFourKeysAndRedrawsTheBalanceAtOnce) {
  serve("a,b,c,1,p-1,1");
  store().setString("CurrentPlayerID", "p-1");
  store().setInt("CurrentKeys", 3);
  startMenu();
  ASSERT_TRUE(buttonShown());
  // Read before the click, so the new number further down can only come from the collect.
  ASSERT_EQ(text("Menu/KeysText"), "3");

  ASSERT_TRUE(world().findPath("Menu/FBEventBoxOBJ")->get<Button>()->click());
  const int gift = social().RandomNum;
  EXPECT_GE(gift, 2);
  EXPECT_LE(gift, 4);
  EXPECT_EQ(store().getInt("CurrentKeys", 0), 3 + gift);
  // The component's own copy of the balance has to follow the store.
  EXPECT_EQ(social().CurrentKeys, 3 + gift);
  EXPECT_EQ(text("Menu/KeysText"), std::to_string(3 + gift)) << "the menu shows the new balance at once";
  EXPECT_EQ(store().getInt("FBEventGivenSTR", -1), 1);
  EXPECT_FALSE(buttonShown()) << "hidden at once";
  EXPECT_EQ(text("Menu/NotificationBar/NotificationBarText"),
            "You have received " + std::to_string(gift) + " Keys, Have fun.");
  // 4.9 s and then 0.2 s more stand on either side of the bar's five seconds.
  engine->advance(4.9);
  EXPECT_TRUE(shown("Menu/NotificationBar"));
  engine->advance(0.2);
  EXPECT_FALSE(shown("Menu/NotificationBar"));

  startMenu();
  EXPECT_FALSE(buttonShown()) << "collected: not offered again while the version stays 1";
}

TEST_F(FBEventScriptTest, GiftsCoverTwoToFour) {
  serve("a,b,c,1,p-1,1");
  // No id is stored, so this player gets a random one and the file's p-1 is somebody else. The
  // loop therefore calls the handler itself and needs no button.
  startMenu();
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 100; ++i) {
    social().CollectEventBtn();
    // These two stop the test before a gift out of range could index past the five slots.
    ASSERT_GE(social().RandomNum, 2);
    ASSERT_LE(social().RandomNum, 4);
    ++seen[static_cast<size_t>(social().RandomNum)];
  }
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
  EXPECT_GT(seen[4], 0);
}

TEST_F(FBEventScriptTest, AFailedFetchShowsThePlayerNothing) {
  store().setString("CurrentPlayerID", "p-1");
  // A flag already set makes a wrong reset visible: it would read 0 afterwards.
  store().setInt("FBEventGivenSTR", 1);
  // Loads the scene directly because startMenu() always uses the address of the served file, and
  // this path has no answer at the server.
  loadScene(kScene, server.url("/nothing-here.txt"));
  settle();
  EXPECT_FALSE(buttonShown());
  EXPECT_EQ(store().getInt("FBEventGivenSTR", -1), 1);
  EXPECT_TRUE(
      engine->log().contains("FBEventScript: no event file from " + server.url("/nothing-here.txt") + ": HTTP 404"));
}

}  // namespace
}  // namespace unveil::game
