/*
 * Settles a request as a body or an error and clears the other, since ok() rests on error_ being
 * empty.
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
  // An empty text would read as success in ok().
  error_ = error.empty() ? std::string("request failed") : std::move(error);
  done_ = true;
}

}  // namespace unveil
