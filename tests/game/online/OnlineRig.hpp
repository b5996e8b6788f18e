#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/online/EventReader.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "platform/store/PlayerStore.hpp"
#include "support/EngineFixture.hpp"
#include "support/TestHttpServer.hpp"

namespace unveil::game::testing {

// The notification bar a reward event tells its gift in, under the scene's "Menu" object.
constexpr const char* kNotificationBarObjects = R"(
[[object]]
path = "Menu/NotificationBar"
active = false

[[object]]
path = "Menu/NotificationBar/NotificationBarText"
Text = {}
)";

// A scene of the main menu's online parts, its event files served by a real HTTP server on
// 127.0.0.1. "{url}" in the scene text stands for the server's address of the event file.
class OnlineTest : public unveil::testing::EngineTest {
 protected:
  static constexpr const char* kEventsPath = "/events.txt";

  OnlineTest() : EngineTest(config()) {}

  static EngineConfig config() {
    EngineConfig c = unveil::testing::quietConfig();
    c.seed = 7;
    c.settings = unveil::testing::shippedSettings();
    return c;
  }

  void serve(std::string body, std::string path = kEventsPath) {
    server.on(std::move(path), [body = std::move(body)](auto& x) { x.respond(200, body); });
  }
  std::string eventsUrl() const { return server.url(kEventsPath); }

  // Builds `sceneText` (with "{url}" replaced) as the scene "Menu" and runs its first frame.
  // What was logged before goes, so a test sees the lines of this start only.
  void loadScene(std::string sceneText, const std::string& url) {
    engine->log().takeCaptured();
    for (size_t at = sceneText.find("{url}"); at != std::string::npos; at = sceneText.find("{url}", at))
      sceneText.replace(at, 5, url);
    std::vector<std::string> errors;
    auto d = parseSceneFile(sceneText, "scenes/Menu.toml", engine->components(), errors);
    ASSERT_TRUE(d.has_value()) << (errors.empty() ? "" : errors.front());
    if (!scene_) world().registerScene("Menu", [this](World& w) { engine->scenes().instantiate(*scene_, w); });
    scene_ = std::move(d);
    world().loadScene("Menu");
    frames(1);
  }

  // Frames until `done` holds, real time passing for the server's threads; the bound only stops
  // a broken client.
  void framesUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Frames until every request is answered, then enough frames for the longest reading.
  void settle(int lines = 1) {
    framesUntil([this] { return engine->http().inFlight() == 0; });
    ASSERT_EQ(engine->http().inFlight(), 0u) << "a request never ended";
    frames(2 + lines / EventReader::kLinesPerFrame);
  }

  // The warnings and errors logged since the last look.
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const auto& l : engine->log().takeCaptured())
      if (l.level != LogLevel::Info) out.push_back(l.text);
    return out;
  }

  // One menu start of a reward event: the body served, the collected flag stored before it, and
  // what the reading leaves: the reward's button shown or not, the flag, and a piece of the one
  // warning or error logged ("" for none; not looked at when null).
  struct OfferCase {
    const char* name;
    std::string body;
    int flag;
    bool shownAfter;
    int flagAfter;
    const char* logged = nullptr;
  };
  // `start` starts the menu and lets the reading end, looking at the component on the way.
  void expectOffers(const std::vector<OfferCase>& cases, const std::string& flagKey, std::string_view button,
                    const std::function<void(const OfferCase&)>& start) {
    for (const OfferCase& c : cases) {
      SCOPED_TRACE(c.name);
      serve(c.body);
      store().setInt(flagKey, c.flag);
      start(c);
      EXPECT_EQ(shown(button), c.shownAfter);
      EXPECT_EQ(store().getInt(flagKey, -1), c.flagAfter);
      if (!c.logged) continue;
      const auto lines = errors();
      if (*c.logged) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
      } else {
        EXPECT_TRUE(lines.empty()) << lines.front();
      }
    }
  }

  // Ends this run (its store saved) and starts another one: the game closed and opened again.
  void restartGame(EngineConfig c) {
    engine->world().clear();
    engine.reset();
    scene_.reset();
    engine = std::make_unique<Engine>(std::move(c));
  }

  bool shown(std::string_view path) {
    ScreenObject* o = world().findPath(path, true);
    return o && o->activeInHierarchy();
  }
  PlayerStore& store() { return engine->store(); }

  // An address on 127.0.0.1 where nothing listens: connections are refused.
  static std::string refusedUrl() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (s >= 0) ::close(s);
    if (!bound) throw std::runtime_error("cannot take a free port on 127.0.0.1");
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/events.txt";
  }

  unveil::testing::TestHttpServer server;

 private:
  std::optional<SceneDescription> scene_;
};

}  // namespace unveil::game::testing
