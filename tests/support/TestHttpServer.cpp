/*
 * Runs a small HTTP or HTTPS server on the loopback address for tests of network code. One thread
 * accepts connections and starts a thread for each; that thread reads a request up to its blank
 * line, looks up the handler for the path, lets it answer through an Exchange and closes the
 * connection. Handlers and the release flag are shared under one mutex, and a condition variable
 * wakes handlers that are pausing or holding. Waits for incoming data are cut into 20 ms slices so
 * that the destructor can stop and join the threads.
 */
#include "support/TestHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace unveil::testing {

namespace {

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    // Clients go by the number, so any other status can still be sent with this placeholder text.
    default: return "Status";
  }
}

// False on a timeout and on a poll error alike. A closed or failed connection counts as readable,
// so the read that follows reports the end.
bool readable(int socket, int timeoutMs) {
  pollfd p{socket, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) > 0;
}

SSL* sslOf(void* tls) { return static_cast<SSL*>(tls); }

// A client that stops in the middle of a handshake must not keep a connection thread (and the
// server's destructor) waiting for ever.
void limitWaits(int socket) {
  // Five seconds for each blocking receive or send, not for the handshake as a whole.
  timeval limit{5, 0};
  ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

}  // namespace

// Loops because a send may take only part of the bytes. MSG_NOSIGNAL turns a client that hung up
// into an error instead of a SIGPIPE; the rest is then dropped and the handler is not told.
void TestHttpServer::Exchange::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const long sent = tls_ ? SSL_write(sslOf(tls_), bytes.data(), static_cast<int>(bytes.size()))
                           : ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
}

// Returns the number of bytes read, or 0 when the client closed, the read failed or the server is
// stopping; callers cannot tell these apart.
long TestHttpServer::Exchange::receive(char* buffer, size_t size) {
  // Bytes already decrypted do not show on the socket.
  while (!(tls_ && SSL_pending(sslOf(tls_)) > 0) && !readable(socket_, 20))
    if (server_.stopping_) return 0;
  const long got = tls_ ? SSL_read(sslOf(tls_), buffer, static_cast<int>(size)) : ::recv(socket_, buffer, size, 0);
  return got > 0 ? got : 0;
}

// The extra headers are placed straight before the blank line that ends the head, so each must
// bring its own \r\n. The length is always that of the body given here; a handler that wants a
// wrong or partial answer uses send() directly.
void TestHttpServer::Exchange::respond(int status, std::string_view body, std::string_view extraHeaders) {
  send("HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\nContent-Length: " +
       std::to_string(body.size()) + "\r\nConnection: close\r\n" + std::string(extraHeaders) + "\r\n");
  send(body);
}

// True when the full time passed, false when the server began to stop, which tells a handler to
// give up early.
bool TestHttpServer::Exchange::pause(std::chrono::milliseconds time) {
  std::unique_lock lock(server_.mutex_);
  return !server_.wake_.wait_for(lock, time, [&] { return server_.stopping_.load(); });
}

// Returns at once if release() has already run. Stopping also ends the wait, or the destructor
// would hang on joining this thread.
void TestHttpServer::Exchange::holdUntilReleased() {
  std::unique_lock lock(server_.mutex_);
  server_.wake_.wait(lock, [&] { return server_.released_ || server_.stopping_.load(); });
}

TestHttpServer::TestHttpServer(std::optional<TlsIdentity> tls) {
  if (tls) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    tlsContext_ = context;
    if (!context || SSL_CTX_use_certificate_chain_file(context, tls->certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, tls->keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
      // The destructor does not run when a constructor throws, so the context is freed here.
      // SSL_CTX_free accepts null.
      SSL_CTX_free(context);
      throw std::runtime_error("test server could not load its certificate " + tls->certificateFile);
    }
  }
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, so test runs side by side do not collide. getsockname
  // then writes the chosen port into the address.
  address.sin_port = 0;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t length = sizeof address;
  if (::bind(listener_, generic, sizeof address) != 0 || ::listen(listener_, 64) != 0 ||
      ::getsockname(listener_, generic, &length) != 0) {
    throw std::runtime_error("test server could not listen");
  }
  port_ = ntohs(address.sin_port);
  // Started last, because the loop uses the listener and the TLS context at once.
  acceptor_ = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex although it is atomic: otherwise a handler that had just checked the
    // flag, but was not yet waiting, could miss the wake-up.
    stopping_ = true;
  }
  wake_.notify_all();
  // The acceptor goes first, since it adds to connections_; once it has ended, the list can be
  // walked and joined.
  acceptor_.join();
  for (auto& connection : connections_) connection.join();
  ::close(listener_);
  SSL_CTX_free(static_cast<SSL_CTX*>(tlsContext_));
}

void TestHttpServer::on(std::string path, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[std::move(path)] = std::move(handler);
}

// The path is appended as it is, so it must start with a slash.
std::string TestHttpServer::url(std::string_view path) const {
  return (tlsContext_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + std::string(path);
}

void TestHttpServer::release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  wake_.notify_all();
}

void TestHttpServer::acceptLoop() {
  while (!stopping_) {
    if (!readable(listener_, 20)) continue;
    const int socket = ::accept(listener_, nullptr, nullptr);
    if (socket < 0) continue;
    // Counts accepted sockets, including those whose TLS handshake fails later or that never send
    // a full request.
    ++connectionCount_;
    connections_.emplace_back([this, socket] { serve(socket); });
  }
}

void* TestHttpServer::startTls(int socket) {
  // OpenSSL writes to the socket with plain send(): a client that hung up would raise SIGPIPE and
  // end the whole test run. Blocked here, the write fails instead, on this connection's thread only.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  // Must come before SSL_accept, which blocks on this socket.
  limitWaits(socket);
  SSL* ssl = SSL_new(static_cast<SSL_CTX*>(tlsContext_));
  if (ssl && SSL_set_fd(ssl, socket) == 1 && SSL_accept(ssl) == 1) return ssl;
  // A client that refused our certificate ends here.
  SSL_free(ssl);
  ERR_clear_error();
  return nullptr;
}

void TestHttpServer::serve(int socket) {
  void* tls = tlsContext_ ? startTls(socket) : nullptr;
  if (tlsContext_ && !tls) {
    ::close(socket);
    return;
  }
  Exchange exchange(*this, socket, tls);
  std::string& request = exchange.request_;
  char buffer[4096];
  // Stops at the end of the headers and does not wait for a body; body bytes that came in the same
  // read stay in the request text.
  while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
    const long got = exchange.receive(buffer, sizeof buffer);
    if (got <= 0) break;
    request.append(buffer, static_cast<size_t>(got));
  }
  if (request.find("\r\n\r\n") != std::string::npos) {
    ++requests_;
    // For "GET /a HTTP/1.1" the first space is at 3, so the path starts at 4 and runs to the space
    // at 6: "/a". A query string stays part of it and must be in the registered path too.
    const size_t start = request.find(' ') + 1;
    exchange.path_ = request.substr(start, request.find(' ', start) - start);
    if (Handler handler = handlerFor(exchange.path_)) {
      handler(exchange);
    } else {
      exchange.respond(404, "no such page");
    }
  }
  if (tls) {
    // Sends the TLS closing notice while the session still exists, so the client can tell a
    // finished answer from one cut short.
    SSL_shutdown(sslOf(tls));
    SSL_free(sslOf(tls));
    ERR_clear_error();
  }
  ::shutdown(socket, SHUT_WR);
  ::close(socket);
}

// Returns a copy, so the handler runs without the lock. Were it held, a handler calling pause() or
// holdUntilReleased() would block on the same mutex. An empty handler means the path is unknown.
TestHttpServer::Handler TestHttpServer::handlerFor(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto found = handlers_.find(path);
  return found == handlers_.end() ? Handler{} : found->second;
}

}  // namespace unveil::testing
