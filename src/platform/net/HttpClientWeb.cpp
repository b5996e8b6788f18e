// The browser's HTTP client: each GET goes through the page's fetch (emscripten_fetch), which
// answers between frames; poll() completes what has answered, so a request still completes in a
// frame, as with curl on the desktop. The browser itself follows redirects, refuses a page
// served over https fetching over http, verifies TLS and asks the server for CORS leave: a file
// on another origin is read only when its server allows it (Access-Control-Allow-Origin).
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/log/Log.hpp"
#include "platform/net/HttpClient.hpp"

namespace unveil {

struct HttpClient::Transfer {
  std::shared_ptr<HttpRequest> request;
  emscripten_fetch_t* fetch = nullptr;
  bool answered = false;
  long status = 0;
  std::string body;
  std::string error;
  ~Transfer() {
    if (fetch) emscripten_fetch_close(fetch);
  }
};

namespace {

// The scheme of an absolute http or https address with a host; otherwise `error` says what is
// wrong with it.
bool checkUrl(const std::string& url, std::string& error) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) {
    error = "malformed URL: no scheme";
    return false;
  }
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") {
    error = "unsupported URL scheme \"" + scheme + "\" (only http and https)";
    return false;
  }
  const std::string_view rest = std::string_view(url).substr(colon + 1);
  const bool hasHost = rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
  const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
  if (!hasHost || !clean) {
    error = "malformed URL: " + std::string(hasHost ? "it holds spaces or control characters" : "no host");
    return false;
  }
  return true;
}

}  // namespace

HttpClient::HttpClient(Log& log, HttpOptions options) : log_(log), options_(std::move(options)) {}

HttpClient::~HttpClient() { cancelAll(); }

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url) {
  auto request = std::make_shared<HttpRequest>(url);
  std::string error;
  if (!checkUrl(url, error)) {
    completeAtOnce(request, error);
    return request;
  }
  if (transfers_.size() >= options_.maxInFlight) {
    completeAtOnce(request, "too many requests in flight (" + std::to_string(options_.maxInFlight) + ")");
    return request;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(options_.totalTimeoutMs);
  attr.userData = transfer.get();
  // Called between frames; the request completes at the next poll.
  static constexpr auto answered = [](emscripten_fetch_t* fetch, bool reached) {
    auto& t = *static_cast<Transfer*>(fetch->userData);
    t.answered = true;
    t.status = fetch->status;
    if (reached && fetch->data) t.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    // The browser tells a page nothing of why a request failed (no address, refused, CORS).
    if (!reached) t.error = "network error, or the server does not allow this page to read it (CORS)";
  };
  attr.onsuccess = [](emscripten_fetch_t* fetch) { answered(fetch, true); };
  // An HTTP error status arrives here too; its status tells it apart.
  attr.onerror = [](emscripten_fetch_t* fetch) { answered(fetch, fetch->status != 0); };
  transfer->fetch = emscripten_fetch(&attr, url.c_str());
  if (!transfer->fetch) {
    completeAtOnce(request, "HTTP client could not start the request");
    return request;
  }
  transfers_.push_back(std::move(transfer));
  return request;
}

void HttpClient::poll() {
  auto done = std::stable_partition(transfers_.begin(), transfers_.end(),
                                    [](const std::unique_ptr<Transfer>& t) { return !t->answered; });
  std::vector<std::unique_ptr<Transfer>> finished(std::make_move_iterator(done),
                                                  std::make_move_iterator(transfers_.end()));
  transfers_.erase(done, transfers_.end());
  for (auto& transfer : finished) {
    HttpRequest& request = *transfer->request;
    if (!transfer->error.empty()) {
      request.fail(transfer->status, transfer->error);
    } else if (std::string status = statusError(transfer->status); !status.empty()) {
      request.fail(transfer->status, std::move(status));
    } else if (transfer->body.size() > options_.maxBody) {
      request.fail(transfer->status, "response body larger than " + std::to_string(options_.maxBody) + " bytes");
    } else {
      request.succeed(transfer->status, std::move(transfer->body));
    }
  }
}

size_t HttpClient::inFlight() const { return transfers_.size(); }

void HttpClient::cancelAll() {
  auto transfers = std::move(transfers_);
  transfers_.clear();
  for (auto& transfer : transfers) transfer->request->fail(0, "cancelled");
}

void HttpClient::completeAtOnce(const std::shared_ptr<HttpRequest>& request, std::string error) {
  request->fail(0, std::move(error));
}

}  // namespace unveil
