// What the HTTP client's once-a-frame poll() costs the frame while requests are in flight.
// Target: under 0.2 ms per frame with a request in flight.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Loopback.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/HttpClient.hpp"

namespace {

using unveil::HttpClient;
using unveil::HttpRequest;
using unveil::bench::listenOnLoopback;
using Clock = std::chrono::steady_clock;

// Connections are taken by the kernel and never answered: the request waits on the network.
class StalledServer {
 public:
  StalledServer() : socket_(listenOnLoopback(port_, 128)) {}
  ~StalledServer() { ::close(socket_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events.txt"; }

 private:
  int port_ = 0;
  int socket_;
};

// Answers every request with a body that keeps coming, 512 bytes a millisecond, so each
// frame finds fresh data to read.
class TrickleServer {
 public:
  TrickleServer() : socket_(listenOnLoopback(port_, 128)), thread_([this] { run(); }) {}
  ~TrickleServer() {
    stop_ = true;
    thread_.join();
    ::close(socket_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events.txt"; }

 private:
  void run() {
    std::vector<int> clients;
    const std::string chunk(512, 'x');
    while (!stop_) {
      pollfd p{socket_, POLLIN, 0};
      if (::poll(&p, 1, 1) > 0) {
        const int client = ::accept(socket_, nullptr, nullptr);
        const char* head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
        if (client >= 0 && ::send(client, head, std::strlen(head), MSG_NOSIGNAL) > 0) clients.push_back(client);
      }
      std::erase_if(clients, [&](int client) {
        if (::send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT) >= 0 || errno == EAGAIN)
          return false;
        ::close(client);
        return true;
      });
    }
    for (int client : clients) ::close(client);
  }

  int port_ = 0;
  int socket_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Keeps `count` requests in flight, replacing each one that finishes.
void keepInFlight(HttpClient& client, std::vector<std::shared_ptr<HttpRequest>>& requests, const std::string& url,
                  size_t count) {
  std::erase_if(requests, [](const auto& r) { return r->done(); });
  while (requests.size() < count) requests.push_back(client.get(url));
}

unveil::Log& quietLog() {
  static unveil::Log log(unveil::LogOptions{.console = false, .filePath = {}});
  return log;
}

void BM_PollIdle(benchmark::State& state) {
  HttpClient client(quietLog());
  for (auto _ : state) client.poll();
}
BENCHMARK(BM_PollIdle);

void BM_PollWaitingForAnswer(benchmark::State& state) {
  StalledServer server;
  HttpClient client(quietLog());
  std::vector<std::shared_ptr<HttpRequest>> requests;
  keepInFlight(client, requests, server.url(), static_cast<size_t>(state.range(0)));
  for (int i = 0; i < 50; ++i) client.poll();  // connected and sent
  for (auto _ : state) client.poll();
  state.counters["inFlight"] = static_cast<double>(client.inFlight());
}
BENCHMARK(BM_PollWaitingForAnswer)->Arg(1)->Arg(10);

void BM_PollReceivingBody(benchmark::State& state) {
  TrickleServer server;
  HttpClient client(quietLog());
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (auto _ : state) {
    state.PauseTiming();
    keepInFlight(client, requests, server.url(), static_cast<size_t>(state.range(0)));
    std::this_thread::sleep_for(std::chrono::microseconds(500));  // a frame's worth of data arrives
    state.ResumeTiming();
    client.poll();
  }
}
BENCHMARK(BM_PollReceivingBody)->Arg(1)->Arg(10)->Iterations(2000);

// The figure the frame budget cares about: poll() once a frame over many frames, with a
// request receiving its body, reported as median, 99th percentile and worst frame.
void printFrameCost() {
  TrickleServer server;
  HttpClient client(quietLog());
  std::vector<std::shared_ptr<HttpRequest>> requests;
  std::vector<double> micros;
  for (int frame = 0; frame < 3000; ++frame) {
    keepInFlight(client, requests, server.url(), 1);
    const auto start = Clock::now();
    client.poll();
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    std::this_thread::sleep_for(std::chrono::microseconds(1000));
  }
  std::sort(micros.begin(), micros.end());
  const double median = micros[micros.size() / 2];
  const double p99 = micros[micros.size() * 99 / 100];
  std::printf(
      "HTTP poll() per frame, one request receiving: median %.1f us, p99 %.1f us, worst %.1f us "
      "(target under 200 us): %s\n",
      median, p99, micros.back(), p99 < 200 ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printFrameCost();
  return 0;
}
