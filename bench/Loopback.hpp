#pragma once
// The benchmarks' own servers: a listening socket on 127.0.0.1 at a port the kernel picks, so
// runs side by side never clash.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <stdexcept>

namespace unveil::bench {

// The listening socket; its port goes to `port`.
inline int listenOnLoopback(int& port, int backlog) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  if (::bind(socket, generic, sizeof address) != 0 || ::listen(socket, backlog) != 0 ||
      ::getsockname(socket, generic, &length) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  port = ntohs(address.sin_port);
  return socket;
}

}  // namespace unveil::bench
