/*
 * Checks that a coroutine awaiting an HTTP request lets engine frames go on, and ends with either
 * the body or the error text. A component launches the coroutine when it starts. Each test creates
 * that component, sets its address, then runs frames against a local server until the finished
 * flag is set.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Component.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/net/HttpClient.hpp"
#include "support/EngineFixture.hpp"
#include "support/TestHttpServer.hpp"

namespace unveil {
namespace {

using namespace std::chrono_literals;

// Fetches a file from a delayed routine the way the main menu's event readers do.
class Fetcher : public Component {
  UNVEIL_COMPONENT(Fetcher)

 public:
  std::string url;
  std::string result;
  int framesWaited = 0;
  bool finished = false;

 protected:
  void onStart() override { startRoutine(fetch()); }
  void update() override {
    if (!finished) ++framesWaited;
  }

 private:
  Routine fetch() {
    auto request = engine().http().get(url);
    co_await request;
    result = request->ok() ? request->body() : "error: " + request->error();
    finished = true;
  }
};

class HttpRoutineTest : public testing::EngineTest {
 protected:
  // Real frames until the fetcher is done; the bound only stops a broken client.
  void runUntilFinished(const Fetcher& fetcher) {
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (!fetcher.finished && std::chrono::steady_clock::now() < giveUp) {
      frames();
      // The pause gives the transfer time to progress between frames instead of spinning.
      std::this_thread::sleep_for(1ms);
    }
  }

  testing::TestHttpServer server;
};

TEST_F(HttpRoutineTest, RoutineWaitsForTheBodyWhileFramesGoOn) {
  server.on("/events.txt", [](auto& x) {
    x.holdUntilReleased();
    x.respond(200, "a,b,c,1\n");
  });
  auto& fetcher = world().createObject("RewardBox").add<Fetcher>();
  // The address is set after add but before the first frame: the test relies on onStart running no
  // earlier than that, since the routine reads url once.
  fetcher.url = server.url("/events.txt");
  frames(5);
  EXPECT_FALSE(fetcher.finished);
  // Four of the five frames are enough, which leaves one for starting up.
  EXPECT_GE(fetcher.framesWaited, 4) << "the frames ran while the answer was held";

  server.release();
  runUntilFinished(fetcher);
  EXPECT_EQ(fetcher.result, "a,b,c,1\n");
}

TEST_F(HttpRoutineTest, RoutineGetsTheErrorText) {
  auto& fetcher = world().createObject("RewardBox").add<Fetcher>();
  fetcher.url = server.url("/missing");
  runUntilFinished(fetcher);
  EXPECT_EQ(fetcher.result, "error: HTTP 404");
}

}  // namespace
}  // namespace unveil
