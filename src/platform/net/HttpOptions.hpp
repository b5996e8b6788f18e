#pragma once

#include <cstddef>

namespace unveil {

struct HttpOptions {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  long maxRedirects = 5;
  size_t maxBody = size_t{1} << 20;  // a larger body is an error, never a silent cut
  bool verifyTls = true;
};

}  // namespace unveil
