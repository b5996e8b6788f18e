#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "OnlineRig.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/scene/SceneLibrary.hpp"

namespace unveil::game {
namespace {

// The shipped main menu with its event files at the test server.
class MainMenuEventsTest : public testing::OnlineTest {
 protected:
  void startShippedMenu() {
    std::string error;
    for (const char* field : {"EventBoxScript.url=", "FBEventScript.url="})
      ASSERT_TRUE(engine->scenes().addOverride(std::string(field) + "\"" + eventsUrl() + "\"", error)) << error;
    std::vector<std::string> errors;
    ASSERT_TRUE(registerGameScenes(*engine, errors)) << errors.front();
    store().setInt("FirstCurrent", 1);
    store().setString("CurrentPlayerID", "p-1");
    ASSERT_TRUE(world().loadScene("MainMenu"));
    frames(2);
  }
};

// While a server holds both requests, every frame of the whole menu is as short as ever: no
// frame waits on the network, which would take the client's time-outs (10 s to connect, 30 s in
// all). Once the answer comes, both rewards are offered.
TEST_F(MainMenuEventsTest, TheMenuKeepsItsFrameRateWhileTheServerHangs) {
  server.on(kEventsPath, [](auto& x) {
    x.holdUntilReleased();
    x.respond(200, "a,b,c,1,p-1,1");
  });
  startShippedMenu();
  framesUntil([this] { return server.requests() >= 2; });
  ASSERT_EQ(server.requests(), 2) << "both requests reached the server";

  std::vector<double> ms;
  for (int i = 0; i < 300; ++i) {
    const auto start = std::chrono::steady_clock::now();
    engine->frame(engine->drivenStep());
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  RecordProperty("medianFrameMs", std::to_string(ms[ms.size() / 2]));
  RecordProperty("longestFrameMs", std::to_string(ms.back()));
  EXPECT_LT(ms.back(), 100) << "longest frame of 300 while the server hangs, in ms (median " << ms[ms.size() / 2]
                            << ")";
  EXPECT_EQ(engine->http().inFlight(), 2u);
  EXPECT_FALSE(shown("MainMenuGrp/EventsArea/EventBoxOBJ"));
  EXPECT_TRUE(shown("MainMenuGrp/StartTheGame")) << "the menu is there to play meanwhile";

  server.release();
  settle();
  EXPECT_TRUE(shown("MainMenuGrp/EventsArea/EventBoxOBJ"));
  EXPECT_TRUE(shown("MainMenuGrp/EventsArea/FBEventBoxOBJ"));
}

}  // namespace
}  // namespace unveil::game
