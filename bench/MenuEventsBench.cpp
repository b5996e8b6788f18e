// What the main menu's event files cost its frames: the whole MainMenu scene, headless, its
// frames paced at 60 a second as in the game so the server answers in real time meanwhile: while
// its two event requests hang on a server that never answers, while they fetch and read a file of
// 100 000 lines, and once a one-line file was read. A frame is drawn when the screen changed.
// Targets: the hanging menu's median frame within 1.2x the settled menu's; the file read within
// the 5 s with no frame over 8 ms (half a frame at 60 fps).
//
//   MenuEventsBench              300 frames (5 s) per measurement
//   MenuEventsBench --frames N
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Loopback.hpp"
#include "game/scenes/GameScenes.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/PlayerStore.hpp"

using namespace unveil;
using WallClock = std::chrono::steady_clock;

namespace {

// An HTTP server on 127.0.0.1 that answers every request with one body, or takes the request and
// never answers.
class EventServer {
 public:
  EventServer(std::string body, bool hang) : body_(std::move(body)), hang_(hang) {
    listener_ = bench::listenOnLoopback(port_, 16);
    thread_ = std::thread([this] { serve(); });
  }
  ~EventServer() {
    stop_ = true;
    thread_.join();
    for (int s : open_) ::close(s);
    ::close(listener_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events.txt"; }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int s = ::accept(listener_, nullptr, nullptr);
      if (s < 0) continue;
      open_.push_back(s);
      char buffer[4096];
      std::string request;
      while (request.find("\r\n\r\n") == std::string::npos) {
        const long got = ::recv(s, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
      }
      if (hang_) continue;
      const std::string head =
          "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n";
      ::send(s, head.data(), head.size(), MSG_NOSIGNAL);
      ::send(s, body_.data(), body_.size(), MSG_NOSIGNAL);
      ::shutdown(s, SHUT_WR);
    }
  }

  std::string body_;
  bool hang_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<int> open_;
  std::thread thread_;
};

std::shared_ptr<const Settings> settingsWithMenu() {
  std::FILE* f = std::fopen(UNVEIL_SOURCE_RESOURCES "/settings.toml", "rb");
  if (!f) throw std::runtime_error("no settings.toml");
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  std::vector<std::string> errors;
  auto s = Settings::parse(text, "settings.toml", nullptr, errors);
  if (!s) throw std::runtime_error(errors.front());
  return std::make_shared<const Settings>(std::move(*s));
}

struct Frames {
  std::vector<double> ms;
  size_t stillOut = 0;  // requests not answered at the end
  double median() const {
    std::vector<double> v = ms;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  }
  double percentile(double p) const {
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
  }
  double longest() const { return *std::max_element(ms.begin(), ms.end()); }
  long over(double limit) const {
    return std::count_if(ms.begin(), ms.end(), [limit](double m) { return m > limit; });
  }
};

// The MainMenu scene with both event files at `url`: `frames` frames from the menu's start.
Frames measure(const std::string& url, int frames) {
  EngineConfig config;
  config.consoleLog = false;
  config.realAudio = false;
  config.headless = true;
  config.headlessRenderEveryFrame = true;
  config.settings = settingsWithMenu();
  config.seed = 7;
  Engine engine(config);
  std::string error;
  for (const char* field : {"EventBoxScript.url=", "FBEventScript.url="}) {
    if (!engine.scenes().addOverride(std::string(field) + "\"" + url + "\"", error)) throw std::runtime_error(error);
  }
  std::vector<std::string> errors;
  if (!game::registerGameScenes(engine, errors)) throw std::runtime_error(errors.front());
  engine.store().setString("Pname", "Bench");
  engine.store().setInt("FirstCurrent", 1);
  if (!engine.world().loadScene("MainMenu")) throw std::runtime_error("no MainMenu in the build list");
  const double step = engine.drivenStep();
  // The load and the first frame of the scene are not the menu's frame rate.
  engine.frame(step);
  engine.frame(step);
  Frames out;
  auto next = WallClock::now();
  for (int i = 0; i < frames; ++i) {
    const auto start = WallClock::now();
    engine.frame(step);
    out.ms.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - start).count());
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  out.stillOut = engine.http().inFlight();
  return out;
}

void print(const char* name, const Frames& f, double baseline) {
  std::printf("%-34s median %6.3f ms (%.2fx)  p99 %6.3f ms  longest %6.3f ms  %3ld frames over 1 ms\n", name,
              f.median(), f.median() / baseline, f.percentile(0.99), f.longest(), f.over(1.0));
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 300;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(10, std::atoi(argv[i + 1]));

  EventServer small("unveil,bench,2026,1,nobody,1", false);
  // Eight bytes a line, so the whole file stays under the client's 1 MiB cap; both events read
  // every line.
  std::string many;
  for (int i = 0; i < 100000; ++i) many += ",,,2,,2\n";
  many += ",,,1,,1";
  EventServer big(many, false);
  EventServer hanging("", true);

  const Frames settled = measure(small.url(), frames);
  const Frames hangs = measure(hanging.url(), frames);
  const Frames reading = measure(big.url(), frames);
  std::printf("MainMenu, headless, %d frames paced at 60 fps each\n", frames);
  print("event file read (settled)", settled, settled.median());
  print("event server never answers", hangs, settled.median());
  print("fetching, reading 100 000 lines", reading, settled.median());
  std::printf("requests still out at the end: %zu, %zu, %zu\n", settled.stillOut, hangs.stillOut, reading.stillOut);
  const bool ok = hangs.median() <= 1.2 * settled.median() && hangs.stillOut == 2 && reading.longest() <= 8.0 &&
                  reading.stillOut == 0;
  std::printf("%s\n", ok ? "within targets" : "OVER TARGET");
  return ok ? 0 : 1;
}
