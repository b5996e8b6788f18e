#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpOptions.hpp"
#include "platform/net/HttpRequest.hpp"

namespace unveil {

class CurlLibrary;
class Log;

// Non-blocking HTTP GET over the curl multi interface, driven by the frame loop. Only http
// and https are followed (redirects too, but never from https down to http), TLS is verified,
// a response body over `maxBody` fails the request instead of being cut, and an answer with
// no whole body to read (204, 304, a 3xx with no location, 206) is a failure too. libcurl is
// opened with the first request (CurlLibrary), so a game that makes none never loads it.
class HttpClient {
 public:
  explicit HttpClient(Log& log, HttpOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  const HttpOptions& options() const { return options_; }

  // Never waits on the network. A malformed URL, another scheme, more than `maxInFlight`
  // requests at a time, or no libcurl to open completes at once with an error.
  // Failures are not logged here: the caller knows what the request was for.
  std::shared_ptr<HttpRequest> get(const std::string& url);
  // Once a frame: moves the transfers on and completes finished requests. Never waits.
  void poll();
  size_t inFlight() const;
  // Ends every request in flight with the error "cancelled".
  void cancelAll();

 private:
  struct Transfer;

  static size_t onBody(char* data, size_t size, size_t count, void* transfer);
  void finish(Transfer& transfer, int curlCode);
  void completeAtOnce(const std::shared_ptr<HttpRequest>& request, std::string error);
  void remove(Transfer& transfer);
  bool ready(std::string& error);

  Log& log_;
  HttpOptions options_;
  const CurlLibrary* curl_ = nullptr;
  std::string unavailable_;  // why no request can be made, once that is known
  void* multi_ = nullptr;    // CURLM, kept opaque so game code never sees curl
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace unveil
