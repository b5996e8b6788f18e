/*
 * Serves small event files from a test server and checks what the menu's event box makes of them.
 * When the menu starts, the box fetches the file and reads it line by line, taking a version from
 * the fourth field. Version 1 offers the box unless the flag BoxUsedSTR says it was collected;
 * another version does not offer it and sets the flag to 0, so a later version 1 offers it again.
 * Collecting pays 1 to 9 IP, sets the flag and shows a notification for five seconds. A test
 * serves the body first, then starts the menu, then lets it settle, because the fetch begins with
 * the scene and ends some frames later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "OnlineRig.hpp"
#include "game/online/EventBoxScript.hpp"
#include "platform/log/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {
namespace {

// loadScene() puts the address a test passes in place of `{url}`. The box's own `active = false`
// has to stay the first one in this text, because the failed-fetch test replaces the first match.
const std::string kScene = std::string(R"(
[[object]]
path = "Menu"
EventBoxScript = { url = "{url}", NotificationBar = "Menu/NotificationBar", NotificationBarText = "Menu/NotificationBar/NotificationBarText", EventBoxOBJ = "Menu/EventBoxOBJ" }

[[object]]
path = "Menu/EventBoxOBJ"
active = false
Button = { onClick = ["EventBoxScript.CollectEventBtn"] }
)") + testing::kNotificationBarObjects;

class EventBoxScriptTest : public testing::OnlineTest {
 protected:
  void startMenu(const std::string& url) { loadScene(kScene, url); }
  // The reference belongs to the scene now loaded. After another startMenu(), call box() again
  // instead of keeping the old one.
  EventBoxScript& box() { return *world().findComponent<EventBoxScript>(true); }
  bool boxShown() { return shown("Menu/EventBoxOBJ"); }
};

// The reading of one menu start for a body and the flag stored before it.
TEST_F(EventBoxScriptTest, TheFileDecidesTheBoxAndTheFlagLineByLine) {
  expectOffers(
      {
          {"version 1, not collected", "unveil,box,2026,1", 0, true, 0},
          {"version 1, collected", "unveil,box,2026,1", 1, false, 1},
          {"version 2 resets the flag", "unveil,box,2026,2", 1, false, 0},
          {"the last valid line decides", "a,b,c,1\na,b,c,2", 0, false, 0},
          {"three fields change nothing", "a,b,c", 1, false, 1},
          {"CR LF reads as LF", "a,b,c,2\r\na,b,c,1\r\n", 0, true, 0},
          {"a stop keeps the lines before", "a,b,c,2\nnot an event\na,b,c,1", 1, false, 0},
          {"social fields do not matter", "a,b,c,1,someone,x", 0, true, 0},
      },
      "BoxUsedSTR", "Menu/EventBoxOBJ", [this](const OfferCase& c) {
        startMenu(eventsUrl());
        // Checked before settle(): the component takes the flag from the store when the scene
        // starts, not when the file arrives.
        EXPECT_EQ(box().BoxUsed, c.flag);
        EXPECT_EQ(EventBoxScript::shared(engine->world()).ClientEventVersion, 1);
        settle();
      });
}

TEST_F(EventBoxScriptTest, TheComponentKeepsTheLinesTheFieldsAndTheLastVersion) {
  serve("a,b,c,1\r\n  x,y,z,7,id,1  \n");
  startMenu(eventsUrl());
  settle();
  EXPECT_EQ(box().lines, (std::vector<std::string>{"a,b,c,1", "x,y,z,7,id,1", ""}));
  EXPECT_EQ(box().parts, std::vector<std::string>{""}) << "the empty last line was the last one read";
  EXPECT_EQ(EventBoxScript::shared(engine->world()).ServerEventVersion, 7);
  EXPECT_EQ(errors(), std::vector<std::string>{"EventBoxScript: " + eventsUrl() +
                                               " line 3 stops the reading: the line is empty"});
}

TEST_F(EventBoxScriptTest, AnotherVersionAtOneStartOffersTheBoxAgainAtTheNext) {
  store().setInt("BoxUsedSTR", 1);
  serve("a,b,c,3");
  startMenu(eventsUrl());
  settle();
  EXPECT_FALSE(boxShown());
  EXPECT_EQ(store().getInt("BoxUsedSTR", -1), 0);

  serve("a,b,c,1");
  startMenu(eventsUrl());
  settle();
  EXPECT_TRUE(boxShown()) << "shown even for a player who had collected before";
}

TEST_F(EventBoxScriptTest, CollectingPaysOneToNineIpAndShowsTheBarForFiveSeconds) {
  serve("a,b,c,1");
  startMenu(eventsUrl());
  settle();
  ASSERT_TRUE(boxShown());
  ASSERT_FALSE(store().hasKey("CurrentIP"));

  ASSERT_TRUE(world().findPath("Menu/EventBoxOBJ")->get<Button>()->click());
  const int gift = box().RandomNum;
  EXPECT_GE(gift, 1);
  EXPECT_LE(gift, 9);
  EXPECT_EQ(store().getInt("CurrentIP", -1), gift) << "no IP before: the balance is the gift";
  EXPECT_EQ(box().CurrentIP, gift);
  EXPECT_EQ(store().getInt("BoxUsedSTR", -1), 1);
  EXPECT_EQ(world().findPath("Menu/NotificationBar/NotificationBarText")->get<Text>()->text(),
            "You have received " + std::to_string(gift) + " IP, Have fun.");
  // click() tells whether the press was taken. The box stays visible while the notification shows,
  // so its button has to refuse a second press or the gift would be paid twice.
  EXPECT_FALSE(world().findPath("Menu/EventBoxOBJ")->get<Button>()->click()) << "it cannot be pressed again";
  EXPECT_EQ(store().getInt("CurrentIP", -1), gift);

  // 4.9 s and then 0.2 s more lie on either side of the five-second mark, where the bar and the
  // box go away together.
  engine->advance(4.9);
  EXPECT_TRUE(shown("Menu/NotificationBar"));
  EXPECT_TRUE(boxShown());
  engine->advance(0.2);
  EXPECT_FALSE(shown("Menu/NotificationBar"));
  EXPECT_FALSE(boxShown());

  startMenu(eventsUrl());
  settle();
  EXPECT_FALSE(boxShown()) << "collected: the unchanged file does not offer it again";
}

TEST_F(EventBoxScriptTest, GiftsCoverOneToNineAndAddToTheBalance) {
  serve("a,b,c,1");
  store().setInt("CurrentIP", 100);
  startMenu(eventsUrl());
  settle();
  // Ten entries let a gift be its own index. Entry 0 stays unused, so the last check starts at
  // entry 1.
  std::vector<int> seen(10, 0);
  int expected = 100;
  for (int i = 0; i < 200; ++i) {
    // Calls the operation directly, because the button takes only one press.
    box().CollectEventBtn();
    expected += box().RandomNum;
    ASSERT_GE(box().RandomNum, 1);
    ASSERT_LE(box().RandomNum, 9);
    ++seen[static_cast<size_t>(box().RandomNum)];
  }
  EXPECT_EQ(store().getInt("CurrentIP", 0), expected);
  EXPECT_TRUE(std::all_of(seen.begin() + 1, seen.end(), [](int n) { return n > 0; })) << "every gift from 1 to 9 came";
}

TEST_F(EventBoxScriptTest, LeavingTheMenuWithinTheFiveSecondsKeepsTheReward) {
  serve("a,b,c,1");
  startMenu(eventsUrl());
  settle();
  box().CollectEventBtn();
  const int gift = box().RandomNum;
  // One second is inside the five. The gift and the flag are stored at the press, so ending the
  // scene here loses neither.
  engine->advance(1);
  startMenu(eventsUrl());
  settle();
  EXPECT_EQ(store().getInt("CurrentIP", 0), gift);
  EXPECT_FALSE(boxShown());
  EXPECT_FALSE(shown("Menu/NotificationBar"));
}

// A failed fetch leaves the box as the scene gave it (here: shown) and only writes the log.
TEST_F(EventBoxScriptTest, AFailedFetchChangesNothingAndGoesToTheLog) {
  struct Case {
    const char* name;
    std::string url;
    std::string logged;
  };
  const std::string refused = refusedUrl();
  const Case cases[] = {
      {"404", server.url("/missing.txt"), "no event file from " + server.url("/missing.txt") + ": HTTP 404"},
      {"refused", refused, "no event file from " + refused + ": Couldn't connect to server"},
      {"malformed", "http://", "no event file from http://: malformed URL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store().setInt("BoxUsedSTR", 1);
    std::string scene = kScene;
    // The first match is the box's line, since the notification bar's objects come after it. 14 is
    // the length of the text replaced.
    scene.replace(scene.find("active = false"), 14, "active = true");
    loadScene(scene, c.url);
    settle();
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(store().getInt("BoxUsedSTR", -1), 1);
    const auto lines = errors();
    ASSERT_EQ(lines.size(), 1u);
    // A starts-with check, so the log line may go on after the reason.
    EXPECT_EQ(lines[0].rfind("EventBoxScript: " + c.logged, 0), 0u) << lines[0];
  }
}

// The shipped game has no event server: nothing is fetched, and that is no failure.
TEST_F(EventBoxScriptTest, WithNoAddressSetThereIsNoRequestAndNoEvent) {
  store().setInt("BoxUsedSTR", 1);
  startMenu("");
  EXPECT_EQ(engine->http().inFlight(), 0u);
  frames(2);
  EXPECT_FALSE(boxShown());
  EXPECT_EQ(store().getInt("BoxUsedSTR", -1), 1);
  EXPECT_TRUE(errors().empty()) << "no warning";
  EXPECT_TRUE(engine->log().contains("EventBoxScript: no event file address set; no event"));
}

// The menu's frames never wait on the network: a server that takes the request and never answers
// leaves every frame as short as the others while the box waits.
TEST_F(EventBoxScriptTest, AServerThatNeverAnswersLeavesTheMenuAtItsFrameRate) {
  server.on(kEventsPath, [](auto& x) {
    x.holdUntilReleased();
    x.respond(200, "a,b,c,1");
  });
  startMenu(eventsUrl());
  // The request goes out while frames run, so the timing starts only once the server has it.
  framesUntil([this] { return server.requests() > 0; });
  ASSERT_EQ(server.requests(), 1) << "the request reached the server";
  double longest = 0;
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < 300; ++i) {
    // The steady clock measures how long the machine really takes; the engine's own time moves by
    // the step it is given and would not show a wait.
    const auto start = std::chrono::steady_clock::now();
    engine->frame(engine->drivenStep());
    longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const double all = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  EXPECT_EQ(engine->http().inFlight(), 1u) << "the request is still out";
  EXPECT_EQ(server.requests(), 1) << "one request per menu start, no retry";
  EXPECT_FALSE(boxShown());
  // A frame that waited on the request would take the client's time-outs (10 s, 30 s).
  RecordProperty("longestFrameMs", std::to_string(longest * 1000));
  EXPECT_LT(longest, 0.1) << "longest frame " << longest * 1000 << " ms; 300 frames took " << all * 1000 << " ms";

  // The held answer has to be released before settle(), which needs the fetch to finish.
  server.release();
  settle();
  EXPECT_TRUE(boxShown());
}

// Bodies no operator wrote neither hang nor crash the menu: the reading goes up to the first
// line that stops it and the reason goes to the log.
TEST_F(EventBoxScriptTest, BodiesThatAreNotEventFilesAreReadUpToTheirFirstBadLine) {
  std::string manyLines;
  for (int i = 0; i < 100000; ++i) manyLines += "a,b,c,2\n";
  manyLines += "a,b,c,1";
  // The two bodies with NUL bytes are given their length of 16, since a plain C string would end
  // at the first NUL. In the invalid UTF-8, \xC3 needs a continuation byte and \x28 is not one.
  // The log counts lines and columns from 1 but fields from 0, so field 3 is the version. The 100
  // 000 lines of version 2 end in a version 1, so the box shows only if the very last line is
  // read.
  expectOffers(
      {
          {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 1, false, 1,
           "line 1 stops the reading: the line is not text: bytes that are not UTF-8"},
          {"NUL after a good line", std::string("a,b,c,2\na,b\0,c,1", 16), 1, false, 0,
           "line 2 stops the reading: the line is not text: a NUL byte at column 4"},
          {"invalid UTF-8", "a,b,c,2\n\xC3\x28,b,c,1", 1, false, 0,
           "line 2 stops the reading: the line is not text: bytes that are not UTF-8"},
          {"100 000 lines", manyLines, 0, true, 0, ""},
          {"one huge line", std::string(1000000, ','), 1, false, 1,
           "line 1 stops the reading: field 3 is not an integer (\"\")"},
      },
      "BoxUsedSTR", "Menu/EventBoxOBJ", [this](const OfferCase&) {
        startMenu(eventsUrl());
        // The body of many lines has 100 000 and one more.
        settle(100001);
      });
}

TEST_F(EventBoxScriptTest, ALongFileIsReadASliceAFrame) {
  std::string body;
  // With the last line added below, the body needs eleven slices: five frames cannot finish it,
  // and the ten after them can.
  for (int i = 0; i < 10 * EventReader::kLinesPerFrame; ++i) body += "a,b,c,2\n";
  body += "a,b,c,1";
  serve(body);
  startMenu(eventsUrl());
  framesUntil([this] { return engine->http().inFlight() == 0; });
  frames(5);
  EXPECT_FALSE(boxShown()) << "half way through, the last line is not read yet";
  // Each repeated line is 8 bytes, so the quotient is the number of repeated lines. `lines` grows
  // as the reading goes on and is still shorter than that.
  EXPECT_LT(box().lines.size(), body.size() / 8);
  frames(10);
  EXPECT_TRUE(boxShown());
  EXPECT_EQ(box().lines.size(), 10u * EventReader::kLinesPerFrame + 1);
}

TEST_F(EventBoxScriptTest, ABodyOverTheClientsCapIsAnErrorNotACutFile) {
  // The first line takes the body 8 bytes over the cap. It would offer the box if a cut body were
  // read, so a hidden box shows that the whole body was dropped.
  serve("a,b,c,1\n" + std::string(engine->http().options().maxBody, 'x'));
  startMenu(eventsUrl());
  settle();
  EXPECT_FALSE(boxShown()) << "not even the first line is read";
  const auto lines = errors();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("response body larger than"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace unveil::game
