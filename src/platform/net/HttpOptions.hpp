#pragma once

#include <cstddef>
#include <string>

namespace unveil {

struct HttpOptions {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  long maxRedirects = 5;
  size_t maxBody = size_t{1} << 20;  // a larger body is an error, never a silent cut
  // The game has a couple of event files out at a time; a caller gone wrong must not open a
  // socket a frame. A request over the cap fails at once.
  size_t maxInFlight = 16;
  bool verifyTls = true;
  // A PEM file of the certificate authorities to trust; empty: the system's.
  std::string caFile;
  // The libcurl opened for the first request (its ABI has kept this name since 2006).
  std::string library = "libcurl.so.4";
};

}  // namespace unveil
