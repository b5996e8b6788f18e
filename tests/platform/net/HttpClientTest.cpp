#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/log/Log.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/net/TestHttpServer.hpp"
#include "platform/resources/TempDir.hpp"

namespace unveil {
namespace {

using testing::TestHttpServer;
using namespace std::chrono_literals;

constexpr size_t kMiB = size_t{1} << 20;

// Frames until the request is done; the bound only keeps a broken client from hanging the run.
bool pollUntilDone(HttpClient& client, const HttpRequest& request) {
  const auto giveUp = std::chrono::steady_clock::now() + 20s;
  while (!request.done() && std::chrono::steady_clock::now() < giveUp) {
    client.poll();
    std::this_thread::sleep_for(1ms);
  }
  return request.done();
}

class HttpClientTest : public ::testing::Test {
 protected:
  HttpOptions shortTimeouts() {
    HttpOptions o;
    o.connectTimeoutMs = 2000;
    o.totalTimeoutMs = 4000;
    return o;
  }
  std::shared_ptr<HttpRequest> fetch(std::string url) {
    auto request = client.get(std::move(url));
    EXPECT_TRUE(pollUntilDone(client, *request)) << request->url();
    return request;
  }

  TestHttpServer server;
  Log log{LogOptions{.console = false, .filePath = {}, .capture = 10000}};
  HttpClient client{log, shortTimeouts()};
};

TEST_F(HttpClientTest, BodyOfASuccessfulGet) {
  server.on("/events.txt", [](auto& x) { x.respond(200, "a,b,c,1,,1\r\nx,y,z,2,,2\n"); });
  auto request = fetch(server.url("/events.txt"));
  EXPECT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->body(), "a,b,c,1,,1\r\nx,y,z,2,,2\n");
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, ErrorStatusesAreErrorsWithoutTheirBody) {
  server.on("/gone", [](auto& x) { x.respond(404, "<html>not here</html>"); });
  server.on("/broken", [](auto& x) { x.respond(500, "stack trace"); });
  server.on("/empty", [](auto& x) { x.respond(204, ""); });
  struct Case {
    const char* path;
    long status;
    const char* error;
  };
  for (const Case& c : {Case{"/gone", 404, "HTTP 404"}, Case{"/broken", 500, "HTTP 500"}, Case{"/empty", 204, ""}}) {
    SCOPED_TRACE(c.path);
    auto request = fetch(server.url(c.path));
    EXPECT_EQ(request->status(), c.status);
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->ok(), std::string_view(c.error).empty());
    EXPECT_EQ(request->body(), "");
  }
}

TEST_F(HttpClientTest, RefusedConnectionIsAnError) {
  // A bound socket that never listens refuses every connection to its port.
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);

  auto request = fetch("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/events.txt");
  ::close(socket);
  EXPECT_FALSE(request->ok());
  EXPECT_NE(request->error().find("connect"), std::string::npos) << request->error();
}

// The frame loop keeps running while the server holds its answer.
TEST_F(HttpClientTest, RequestStaysInFlightAcrossFramesWithoutBlocking) {
  server.on("/held", [](auto& x) {
    x.holdUntilReleased();
    x.respond(200, "late");
  });
  auto request = client.get(server.url("/held"));
  while (server.requests() == 0) {
    client.poll();
    std::this_thread::sleep_for(1ms);
  }
  for (int frame = 0; frame < 10; ++frame) client.poll();
  EXPECT_FALSE(request->done());
  EXPECT_EQ(client.inFlight(), 1u);

  server.release();
  ASSERT_TRUE(pollUntilDone(client, *request));
  EXPECT_EQ(request->body(), "late");
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
  server.on("/silent", [](auto& x) { x.holdUntilReleased(); });
  HttpOptions options;
  options.totalTimeoutMs = 300;
  HttpClient impatient(log, options);

  auto request = impatient.get(server.url("/silent"));
  ASSERT_TRUE(pollUntilDone(impatient, *request));
  EXPECT_FALSE(request->ok());
  EXPECT_NE(request->error().find("Timeout"), std::string::npos) << request->error();
  server.release();
}

TEST_F(HttpClientTest, SlowTrickleArrivesWholeWithinTheTimeLimit) {
  server.on("/trickle", [](auto& x) {
    x.send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n");
    for (char c = '0'; c <= '9' && x.pause(20ms); ++c) x.send(std::string(1, c));
  });
  auto request = fetch(server.url("/trickle"));
  EXPECT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->body(), "0123456789");
}

TEST_F(HttpClientTest, TrickleSlowerThanTheTimeLimitFails) {
  server.on("/crawl", [](auto& x) {
    x.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n");
    for (int i = 0; i < 100 && x.pause(50ms); ++i) x.send("x");
  });
  HttpOptions options;
  options.totalTimeoutMs = 400;
  HttpClient impatient(log, options);
  auto request = impatient.get(server.url("/crawl"));
  ASSERT_TRUE(pollUntilDone(impatient, *request));
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->body(), "") << "a cut body is never handed out";
}

TEST_F(HttpClientTest, BodyOverTheCapIsAnErrorNotACut) {
  const std::string big(2 * kMiB, 'x');
  server.on("/declared", [&](auto& x) { x.respond(200, big); });
  server.on("/undeclared", [&](auto& x) {
    x.send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    x.send(big);
  });
  server.on("/exact", [&](auto& x) { x.respond(200, std::string_view(big).substr(0, kMiB)); });
  server.on("/oneMore", [&](auto& x) {
    x.send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    x.send(std::string_view(big).substr(0, kMiB + 1));
  });
  struct Case {
    const char* path;
    bool ok;
  };
  for (const Case& c : {Case{"/declared", false}, Case{"/undeclared", false}, Case{"/exact", true}, Case{"/oneMore", false}}) {
    SCOPED_TRACE(c.path);
    auto request = fetch(server.url(c.path));
    EXPECT_EQ(request->ok(), c.ok) << request->error();
    if (c.ok) {
      EXPECT_EQ(request->body().size(), kMiB);
    } else {
      EXPECT_EQ(request->error(), "response body larger than 1048576 bytes");
      EXPECT_EQ(request->body(), "");
    }
  }
}

TEST_F(HttpClientTest, RedirectsAreFollowedUpToFive) {
  server.on("/final", [](auto& x) { x.respond(200, "final"); });
  for (int i = 1; i <= 6; ++i) {
    const std::string next = i == 1 ? "/final" : "/hop" + std::to_string(i - 1);
    server.on("/hop" + std::to_string(i), [next](auto& x) { x.respond(302, "", "Location: " + next + "\r\n"); });
  }
  auto five = fetch(server.url("/hop5"));
  EXPECT_TRUE(five->ok()) << five->error();
  EXPECT_EQ(five->body(), "final");

  auto six = fetch(server.url("/hop6"));
  EXPECT_FALSE(six->ok());
  EXPECT_NE(six->error().find("redirect"), std::string::npos) << six->error();
}

// A server must not be able to send the game to a local file or another protocol.
TEST_F(HttpClientTest, RedirectToAnotherSchemeIsRefused) {
  testing::TempDir dir;
  const std::string secret = dir.write("secret.txt", "local secret");
  server.on("/toFile", [&](auto& x) { x.respond(302, "", "Location: file://" + secret + "\r\n"); });
  server.on("/toFtp", [&](auto& x) {
    x.respond(302, "", "Location: ftp://127.0.0.1:" + std::to_string(server.port()) + "/file\r\n");
  });
  for (const char* path : {"/toFile", "/toFtp"}) {
    SCOPED_TRACE(path);
    auto request = fetch(server.url(path));
    EXPECT_FALSE(request->ok());
    EXPECT_NE(request->error(), "");
    EXPECT_EQ(request->body(), "");
  }
  EXPECT_EQ(server.connections(), 2) << "the ftp address was never contacted";
}

TEST_F(HttpClientTest, BadAddressesFailAtOnceWithoutANetworkCall) {
  const std::string port = std::to_string(server.port());
  const std::vector<std::string> urls = {"ftp://127.0.0.1:" + port + "/x", "file:///etc/passwd", "javascript:alert(1)",
                                        "127.0.0.1/no-scheme", "not a url", "", "gopher://127.0.0.1:" + port + "/"};
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    auto request = client.get(url);
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->ok());
    EXPECT_NE(request->error(), "");
    EXPECT_EQ(request->url(), url);
  }
  EXPECT_EQ(client.inFlight(), 0u);
  client.poll();
  EXPECT_EQ(server.connections(), 0);
}

TEST_F(HttpClientTest, SchemeCaseDoesNotMatter) {
  server.on("/ok", [](auto& x) { x.respond(200, "ok"); });
  auto request = fetch("HTTP://127.0.0.1:" + std::to_string(server.port()) + "/ok");
  EXPECT_TRUE(request->ok()) << request->error();
}

TEST_F(HttpClientTest, ManyRequestsInFlightAllComplete) {
  server.on("/n", [](auto& x) { x.respond(200, x.path()); });
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (int i = 0; i < 12; ++i) requests.push_back(client.get(server.url("/n")));
  EXPECT_EQ(client.inFlight(), 12u);
  for (auto& request : requests) {
    ASSERT_TRUE(pollUntilDone(client, *request));
    EXPECT_EQ(request->body(), "/n");
  }
}

TEST_F(HttpClientTest, CancelledAndAbandonedRequestsEndAsCancelled) {
  server.on("/held", [](auto& x) { x.holdUntilReleased(); });
  auto cancelled = client.get(server.url("/held"));
  client.poll();
  client.cancelAll();
  EXPECT_TRUE(cancelled->done());
  EXPECT_EQ(cancelled->error(), "cancelled");
  EXPECT_EQ(client.inFlight(), 0u);

  std::shared_ptr<HttpRequest> abandoned;
  {
    HttpClient shortLived(log);
    abandoned = shortLived.get(server.url("/held"));
    shortLived.poll();
  }
  EXPECT_TRUE(abandoned->done());
  EXPECT_EQ(abandoned->error(), "cancelled");
  server.release();
}

}  // namespace
}  // namespace unveil
