/*
 * Runs an HttpClient against HTTP and HTTPS servers started inside the test process and checks how
 * requests end: status, error text and body. A test first registers handlers by path on a server,
 * then calls get() and polls the client as a frame loop would until the request is done, and then
 * reads the result. The server's connection and request counters show what reached the network,
 * which the returned request alone cannot prove. A handler that holds its answer stays blocked
 * until release(), so the order of polling, checking and releasing matters in those tests.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/log/Log.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/net/TestCertificates.hpp"
#include "platform/resources/TempDir.hpp"
#include "support/TestHttpServer.hpp"

namespace unveil {
namespace {

using testing::TestCertificates;
using testing::TestHttpServer;
using testing::TlsIdentity;
using namespace std::chrono_literals;

// 1048576 bytes, the body limit in force when a test leaves it at its default, as the fixture's
// options do. The sizes and the message in BodyOverTheCapIsAnErrorNotACut depend on it.
constexpr size_t kMiB = size_t{1} << 20;

// Frames until the request is done; the bound only keeps a broken client from hanging the run.
bool pollUntilDone(HttpClient& client, const HttpRequest& request) {
  // A steady clock, so a change of the system time cannot shorten or stretch the wait. 20 s is
  // well above the 4000 ms total timeout of shortTimeouts(), so the client's own timeout should
  // end a request first.
  const auto giveUp = std::chrono::steady_clock::now() + 20s;
  while (!request.done() && std::chrono::steady_clock::now() < giveUp) {
    client.poll();
    std::this_thread::sleep_for(1ms);
  }
  // False means the bound ran out, and the request then has no final result to read; callers check
  // this value for that reason.
  return request.done();
}

// GoogleTest builds a new fixture for each test, so handlers, connection counts and in-flight
// requests do not carry over from one test to the next.
class HttpClientTest : public ::testing::Test {
 protected:
  HttpOptions shortTimeouts() {
    HttpOptions o;
    o.connectTimeoutMs = 2000;
    o.totalTimeoutMs = 4000;
    return o;
  }
  std::shared_ptr<HttpRequest> fetch(const std::string& url) { return fetchWith(client, url); }
  // Takes the client as a parameter so that tests with their own options share the same wait. It
  // uses EXPECT_TRUE because the ASSERT macros return without a value and would not compile in a
  // function that returns one.
  static std::shared_ptr<HttpRequest> fetchWith(HttpClient& through, const std::string& url) {
    auto request = through.get(url);
    EXPECT_TRUE(pollUntilDone(through, *request)) << request->url();
    return request;
  }
  // Made once for all the https tests.
  static const TestCertificates& certificates() {
    // Built on the first call and kept until the program ends, so references to its identities
    // stay valid in whichever test holds them.
    static const TestCertificates made;
    return made;
  }
  // The identity's own certificate file serves as the list of accepted authorities. A server that
  // shows this certificate passes that check, but the host name is still compared separately.
  HttpOptions trusting(const TlsIdentity& identity) {
    HttpOptions o = shortTimeouts();
    o.caFile = identity.certificateFile;
    return o;
  }

  // The order of these members matters: the client is constructed with the log, so the log must
  // come first. Destruction runs in reverse, so the client ends before the log and the server.
  TestHttpServer server;
  Log log{LogOptions{.console = false, .filePath = {}, .capture = 10000}};
  HttpClient client{log, shortTimeouts()};
};

TEST_F(HttpClientTest, BodyOfASuccessfulGet) {
  // One line ends in CR LF and the other in LF. The comparison below is byte for byte, so a client
  // that normalised line ends would fail.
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
  struct Case {
    const char* path;
    long status;
    const char* error;
  };
  // The error is the status alone: the text of the server's error page must appear neither in
  // error() nor in body().
  for (const Case& c : {Case{"/gone", 404, "HTTP 404"}, Case{"/broken", 500, "HTTP 500"}}) {
    SCOPED_TRACE(c.path);
    auto request = fetch(server.url(c.path));
    EXPECT_EQ(request->status(), c.status);
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->ok(), std::string_view(c.error).empty());
    EXPECT_EQ(request->body(), "");
  }
}

// A text GET wants a whole body: an answer that by its status has none, or only a part, or points
// elsewhere without saying where, is no event file, even with a success-looking status.
TEST_F(HttpClientTest, AnswersWithNoWholeBodyToReadAreErrors) {
  server.on("/noContent", [](auto& x) { x.respond(204, ""); });
  server.on("/resetContent", [](auto& x) { x.respond(205, ""); });
  server.on("/notModified", [](auto& x) { x.respond(304, ""); });
  // Three bytes of a ten-byte file: the transfer itself is complete, so the status has to give
  // away that the content is not.
  server.on("/partial", [](auto& x) { x.respond(206, "abc", "Content-Range: bytes 0-2/10\r\n"); });
  server.on("/foundNowhere", [](auto& x) { x.respond(302, "see elsewhere"); });
  server.on("/movedNowhere", [](auto& x) { x.respond(301, ""); });
  // The counterpart to the cases above: the body is just as empty, but status 200 makes it a valid
  // result. The status decides, not the length.
  server.on("/emptyFile", [](auto& x) { x.respond(200, ""); });
  struct Case {
    const char* path;
    long status;
    const char* error;
  };
  for (const Case& c :
       {Case{"/noContent", 204, "HTTP 204: the answer has no body"},
        Case{"/resetContent", 205, "HTTP 205: the answer has no body"},
        Case{"/notModified", 304, "HTTP 304: the answer has no body"},
        Case{"/partial", 206, "HTTP 206: only a part of the file"},
        Case{"/foundNowhere", 302, "HTTP 302 without a location to follow"},
        Case{"/movedNowhere", 301, "HTTP 301 without a location to follow"}, Case{"/emptyFile", 200, ""}}) {
    SCOPED_TRACE(c.path);
    auto request = fetch(server.url(c.path));
    EXPECT_EQ(request->status(), c.status);
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->ok(), std::string_view(c.error).empty()) << "an empty file is still a file";
    EXPECT_EQ(request->body(), "");
  }
}

TEST_F(HttpClientTest, RefusedConnectionIsAnError) {
  // A bound socket that never listens refuses every connection to its port.
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, so bind() lets the system pick a free one, and getsockname() reads it
  // back. The socket stays open until the fetch is over, so that no other program can take the
  // port and answer.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);

  auto request = fetch("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/events.txt");
  ::close(socket);
  EXPECT_FALSE(request->ok());
  // Looks for one word, so the rest of the message is free to differ.
  EXPECT_NE(request->error().find("connect"), std::string::npos) << request->error();
}

// The frame loop keeps running while the server holds its answer.
TEST_F(HttpClientTest, RequestStaysInFlightAcrossFramesWithoutBlocking) {
  server.on("/held", [](auto& x) {
    x.holdUntilReleased();
    x.respond(200, "late");
  });
  auto request = client.get(server.url("/held"));
  // Wait until the server has the request. Otherwise the checks below could pass merely because
  // nothing had been sent yet.
  while (server.requests() == 0) {
    client.poll();
    std::this_thread::sleep_for(1ms);
  }
  for (int frame = 0; frame < 10; ++frame) client.poll();
  EXPECT_FALSE(request->done());
  EXPECT_EQ(client.inFlight(), 1u);

  // Must come before the wait: the handler is blocked until now, and without the release the
  // request would end by its total timeout instead of with a body.
  server.release();
  ASSERT_TRUE(pollUntilDone(client, *request));
  EXPECT_EQ(request->body(), "late");
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
  server.on("/silent", [](auto& x) { x.holdUntilReleased(); });
  HttpOptions options;
  // Only the total time is shortened. The server accepts and then stays silent, so it is the wait
  // for the answer that runs out.
  options.totalTimeoutMs = 300;
  HttpClient impatient(log, options);

  auto request = impatient.get(server.url("/silent"));
  ASSERT_TRUE(pollUntilDone(impatient, *request));
  EXPECT_FALSE(request->ok());
  EXPECT_NE(request->error().find("Timeout"), std::string::npos) << request->error();
  // Released after the checks, so that the handler can return and the timeout is certain to be
  // what ended the request.
  server.release();
}

TEST_F(HttpClientTest, SlowTrickleArrivesWholeWithinTheTimeLimit) {
  server.on("/trickle", [](auto& x) {
    x.send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n");
    // Ten pauses of 20 ms make about 200 ms, far below the 4000 ms limit. The ten digits match the
    // declared Content-Length, so the body counts as whole.
    for (char c = '0'; c <= '9' && x.pause(20ms); ++c) x.send(std::string(1, c));
  });
  auto request = fetch(server.url("/trickle"));
  EXPECT_TRUE(request->ok()) << request->error();
  EXPECT_EQ(request->body(), "0123456789");
}

TEST_F(HttpClientTest, TrickleSlowerThanTheTimeLimitFails) {
  server.on("/crawl", [](auto& x) {
    x.send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n");
    // At 50 ms a byte the full body would take about 5 s against a limit of 400 ms. Some bytes do
    // arrive before the limit, which gives the empty-body check below its meaning.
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
  // Without a Content-Length the body ends when the connection closes, so the size is not known
  // beforehand and the limit has to be applied to the bytes as they arrive.
  server.on("/undeclared", [&](auto& x) {
    x.send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    x.send(big);
  });
  server.on("/exact", [&](auto& x) { x.respond(200, std::string_view(big).substr(0, kMiB)); });
  // Together with /exact this fixes the boundary: 1048576 bytes are accepted and 1048577 are
  // refused.
  server.on("/oneMore", [&](auto& x) {
    x.send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
    x.send(std::string_view(big).substr(0, kMiB + 1));
  });
  struct Case {
    const char* path;
    bool ok;
  };
  for (const Case& c :
       {Case{"/declared", false}, Case{"/undeclared", false}, Case{"/exact", true}, Case{"/oneMore", false}}) {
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
  // Each hop points to the one below it and /hop1 to /final, so /hop5 needs exactly five redirects
  // and /hop6 needs six. The target is captured by value because the local string is gone after
  // each round.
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
  // The file really exists and has content, so a client that followed the redirect would return a
  // body and fail the check.
  const std::string secret = dir.write("secret.txt", "local secret");
  server.on("/toFile", [&](auto& x) { x.respond(302, "", "Location: file://" + secret + "\r\n"); });
  // The ftp address uses the test server's own port, so an attempt to follow it would raise
  // connections() above the two fetches made here.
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

TEST_F(HttpClientTest, HttpsIsReadOnlyFromAServerWhoseCertificateIsTrustedAndNamed) {
  const TlsIdentity& local = certificates().local();
  const TlsIdentity& elsewhere = certificates().elsewhere();
  struct Case {
    const char* name;
    const TlsIdentity& shown;
    const TlsIdentity* trusted;  // null: the system's authorities only
    bool verify;
    bool ok;
  };
  const Case cases[] = {
      {"a self-signed certificate is unknown to the system's authorities", local, nullptr, true, false},
      {"the test's own certificate trusted", local, &local, true, true},
      {"trusted, but made out to another host", elsewhere, &elsewhere, true, false},
      {"another certificate trusted", local, &elsewhere, true, false},
      {"verification switched off", elsewhere, nullptr, false, true},
  };
  // Verification has two parts, the issuer and the host name. The third case passes the first part
  // and must still fail on the second; the last case shows that switching verification off skips
  // both.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestHttpServer secure(c.shown);
    secure.on("/events.txt", [](auto& x) { x.respond(200, "a,b,c,1,,1\n"); });
    // With no identity given, caFile keeps its default and the system's authorities apply.
    HttpOptions options = c.trusted ? trusting(*c.trusted) : shortTimeouts();
    options.verifyTls = c.verify;
    HttpClient through(log, options);
    auto request = fetchWith(through, secure.url("/events.txt"));
    EXPECT_EQ(request->ok(), c.ok) << request->error();
    if (c.ok) {
      EXPECT_EQ(request->body(), "a,b,c,1,,1\n");
    } else {
      EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
      EXPECT_EQ(request->body(), "");
      // Counts requests, not connections: the TLS handshake needs a connection before the
      // certificate can be refused, but no HTTP request may follow.
      EXPECT_EQ(secure.requests(), 0) << "nothing was asked of a server that was not trusted";
    }
  }
}

// What came over https must not be fetched over plain http on a server's say-so.
TEST_F(HttpClientTest, HttpsNeverFollowsARedirectDownToHttp) {
  TestHttpServer secure(certificates().local());
  server.on("/plain", [](auto& x) { x.respond(200, "plain"); });
  server.on("/up", [&](auto& x) { x.respond(302, "", "Location: " + secure.url("/final") + "\r\n"); });
  secure.on("/down", [&](auto& x) { x.respond(302, "", "Location: " + server.url("/plain") + "\r\n"); });
  // A relative location is resolved against the https address it came from, so this redirect stays
  // on https and is allowed.
  secure.on("/across", [](auto& x) { x.respond(302, "", "Location: /final\r\n"); });
  secure.on("/final", [](auto& x) { x.respond(200, "secure"); });
  // This client accepts the secure server's certificate, so a failure of /down comes from the
  // redirect rule and not from the handshake.
  HttpClient through(log, trusting(certificates().local()));

  auto down = fetchWith(through, secure.url("/down"));
  EXPECT_FALSE(down->ok());
  EXPECT_EQ(down->error(), "redirect from https to http refused");
  EXPECT_EQ(down->body(), "");
  // Has to be checked before /up is fetched, since that request does connect to the plain server.
  EXPECT_EQ(server.connections(), 0) << "the http address was never contacted";

  auto across = fetchWith(through, secure.url("/across"));
  EXPECT_TRUE(across->ok()) << across->error();
  EXPECT_EQ(across->body(), "secure");
  auto up = fetchWith(through, server.url("/up"));
  EXPECT_TRUE(up->ok()) << up->error();
  EXPECT_EQ(up->body(), "secure");
}

TEST_F(HttpClientTest, BadAddressesFailAtOnceWithoutANetworkCall) {
  // The ftp and gopher addresses point at the running server, so a connection attempt would show
  // in its counter.
  const std::string port = std::to_string(server.port());
  const std::vector<std::string> urls = {"ftp://127.0.0.1:" + port + "/x",
                                         "file:///etc/passwd",
                                         "javascript:alert(1)",
                                         "127.0.0.1/no-scheme",
                                         "not a url",
                                         "",
                                         "gopher://127.0.0.1:" + port + "/"};
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    auto request = client.get(url);
    // Checked straight after get(), with no poll between: the refusal must not need a frame.
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->ok());
    EXPECT_NE(request->error(), "");
    EXPECT_EQ(request->url(), url);
  }
  EXPECT_EQ(client.inFlight(), 0u);
  client.poll();
  EXPECT_EQ(server.connections(), 0);
}

// libcurl is opened with the first request; without it every request fails at once, and the
// log says so once, not once a request.
TEST_F(HttpClientTest, WithoutLibcurlEveryRequestFailsAtOnceWithOneLogLine) {
  HttpOptions options = shortTimeouts();
  options.library = "libcurl-that-is-not-installed.so.4";
  // A log of its own, so that the line count below covers this client alone.
  Log quiet(LogOptions{.console = false, .filePath = {}, .capture = 100});
  HttpClient without(quiet, options);
  EXPECT_TRUE(quiet.allCaptured().empty()) << "nothing is opened before a request";
  for (int i = 0; i < 3; ++i) {
    auto request = without.get("http://127.0.0.1:" + std::to_string(server.port()) + "/x");
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->ok());
    EXPECT_NE(request->error().find("HTTP client unavailable: libcurl-that-is-not-installed.so.4"), std::string::npos)
        << request->error();
  }
  without.poll();
  EXPECT_EQ(without.inFlight(), 0u);
  ASSERT_EQ(quiet.allCaptured().size(), 1u);
  EXPECT_EQ(quiet.allCaptured()[0].level, LogLevel::Error);
  EXPECT_EQ(server.connections(), 0);

  // The fixture's client uses the default library name. No handler is registered for /x, so a 404
  // proves that a real answer came back from the server.
  auto request = fetch("http://127.0.0.1:" + std::to_string(server.port()) + "/x");
  EXPECT_NE(request->error().find("HTTP 404"), std::string::npos)
      << "the installed library still serves the rest: " << request->error();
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
  // All twelve count as in flight from get() on, before the first poll.
  EXPECT_EQ(client.inFlight(), 12u);
  for (auto& request : requests) {
    // Polling for one request drives the whole client, so later requests may already be done when
    // their turn comes.
    ASSERT_TRUE(pollUntilDone(client, *request));
    EXPECT_EQ(request->body(), "/n");
  }
}

TEST_F(HttpClientTest, RequestsOverTheCapFailAtOnceAndTheCapFreesAsTheyEnd) {
  server.on("/held", [](auto& x) {
    x.holdUntilReleased();
    x.respond(200, "late");
  });
  HttpOptions options = shortTimeouts();
  options.maxInFlight = 2;
  HttpClient capped(log, options);
  auto first = capped.get(server.url("/held"));
  auto second = capped.get(server.url("/held"));
  auto third = capped.get(server.url("/held"));
  EXPECT_TRUE(third->done());
  EXPECT_EQ(third->error(), "too many requests in flight (2)");
  EXPECT_EQ(capped.inFlight(), 2u);
  // Both held requests must have reached the server first; then a connection count of two means
  // exactly these two.
  while (server.requests() < 2) {
    capped.poll();
    std::this_thread::sleep_for(1ms);
  }
  // Extra frames give a request that was queued rather than refused the chance to connect and be
  // counted.
  for (int frame = 0; frame < 10; ++frame) capped.poll();
  EXPECT_EQ(server.connections(), 2) << "the refused request never reached the network";

  server.release();
  ASSERT_TRUE(pollUntilDone(capped, *first));
  ASSERT_TRUE(pollUntilDone(capped, *second));
  EXPECT_EQ(second->body(), "late");
  // Works because both slots are free again. The server is already released, so this handler
  // answers without a further release().
  auto fourth = fetchWith(capped, server.url("/held"));
  EXPECT_TRUE(fourth->ok()) << fourth->error();
}

TEST_F(HttpClientTest, CancelledAndAbandonedRequestsEndAsCancelled) {
  server.on("/held", [](auto& x) { x.holdUntilReleased(); });
  auto cancelled = client.get(server.url("/held"));
  // One poll lets the transfer start, so that cancelAll() ends a request under way. No poll
  // follows: it must be done as soon as the call returns.
  client.poll();
  client.cancelAll();
  EXPECT_TRUE(cancelled->done());
  EXPECT_EQ(cancelled->error(), "cancelled");
  EXPECT_EQ(client.inFlight(), 0u);

  // Declared outside the block so that the request outlives its client. Destroying the client must
  // finish the request, or its holder would wait for an end that never comes.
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
