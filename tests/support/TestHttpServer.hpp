#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace unveil::testing {

// The certificate and key an https test server shows (PEM files).
struct TlsIdentity {
  std::string certificateFile;
  std::string keyFile;
};

// A small HTTP/1.1 server on 127.0.0.1 with an ephemeral port, one thread per connection, so
// a handler can answer slowly, partly, or never while the test drives the client. Given a
// TLS identity it speaks https instead.
class TestHttpServer {
 public:
  class Exchange {
   public:
    const std::string& path() const { return path_; }
    const std::string& request() const { return request_; }
    // Raw bytes to the client; a client that has gone away is ignored.
    void send(std::string_view bytes);
    // A whole response with Content-Length.
    void respond(int status, std::string_view body, std::string_view extraHeaders = {});
    // Waits up to `time`; false when the server is stopping (the handler should return).
    bool pause(std::chrono::milliseconds time);
    // Waits until the test calls release() or the server stops.
    void holdUntilReleased();

   private:
    friend class TestHttpServer;
    Exchange(TestHttpServer& server, int socket, void* tls) : server_(server), socket_(socket), tls_(tls) {}
    // Some bytes of the request, or 0 when the client is done, gone or silent for too long.
    long receive(char* buffer, size_t size);
    TestHttpServer& server_;
    int socket_;
    void* tls_;  // SSL of this connection, or null for plain http
    std::string path_;
    std::string request_;
  };
  using Handler = std::function<void(Exchange&)>;

  explicit TestHttpServer(std::optional<TlsIdentity> tls = {});
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // Unknown paths get 404.
  void on(std::string path, Handler handler);
  std::string url(std::string_view path) const;
  int port() const { return port_; }
  int requests() const { return requests_; }
  // Connections accepted, whether or not a request (or a TLS handshake) came on them.
  int connections() const { return connectionCount_; }
  // Lets every held handler answer.
  void release();

 private:
  void acceptLoop();
  void* startTls(int socket);  // the connection's SSL once the handshake is done, else null
  void serve(int socket);
  Handler handlerFor(const std::string& path);

  void* tlsContext_ = nullptr;  // SSL_CTX; OpenSSL stays out of the tests that include this
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::atomic<int> connectionCount_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool released_ = false;
  std::map<std::string, Handler> handlers_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace unveil::testing
