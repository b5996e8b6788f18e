#pragma once

#include <string>
#include <utility>

namespace unveil {

// One GET. Until done() it is in flight; then exactly one of the two holds:
// ok() with the body text, or a non-empty error() text (network failure, time-out,
// HTTP status 400 or above, a status with no whole body, body over the cap, refused
// address or redirect, too many in flight, cancelled).
// A delayed routine can `co_await` it.
// A text GET reads a whole body. These statuses bring none, or only a part of one; a 3xx that is
// still the final status had no location to follow. Empty when the status is a success.
std::string statusError(long status);

class HttpRequest {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  bool done() const { return done_; }
  bool ok() const { return done_ && error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& body() const { return body_; }
  // The last HTTP status received (0 when none came).
  long status() const { return status_; }
  const std::string& url() const { return url_; }

 private:
  friend class HttpClient;

  void succeed(long status, std::string body);
  void fail(long status, std::string error);

  std::string url_;
  std::string body_;
  std::string error_;
  long status_ = 0;
  bool done_ = false;
};

}  // namespace unveil
