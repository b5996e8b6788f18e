/*
 * Settles a request as a success or a failure and turns a final HTTP status into an error text.
 */
#include "platform/net/HttpRequest.hpp"

namespace unveil {

void HttpRequest::succeed(long status, std::string body) {
  status_ = status;
  body_ = std::move(body);
  error_.clear();
  done_ = true;
}

void HttpRequest::fail(long status, std::string error) {
  status_ = status;
  body_.clear();
  // ok() takes an empty error for success, so a failure must carry some text.
  error_ = error.empty() ? std::string("request failed") : std::move(error);
  done_ = true;
}

std::string statusError(long status) {
  // Order matters: 304 and 206 get their own texts before the wider range checks.
  if (status >= 400) return "HTTP " + std::to_string(status);
  if (status == 204 || status == 205 || status == 304)
    return "HTTP " + std::to_string(status) + ": the answer has no body";
  if (status == 206) return "HTTP 206: only a part of the file";
  if (status >= 300) return "HTTP " + std::to_string(status) + " without a location to follow";
  if (status < 200) return "HTTP " + std::to_string(status) + ": no answer";
  return {};
}

}  // namespace unveil
