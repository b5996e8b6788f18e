/*
 * Runs GET requests on one curl multi handle without blocking. get() checks the request, sets up
 * an easy handle and puts its Transfer in transfers_. From then on, work happens only in poll(),
 * where curl feeds onBody() and each finished transfer goes through finish(), which settles the
 * caller's request and drops the Transfer. A request that cannot start is failed before get()
 * returns and never enters transfers_. An easy handle must leave the multi handle before its
 * Transfer is destroyed.
 */
#include "platform/net/HttpClient.hpp"

#include <curl/curl.h>

#include <algorithm>

#include "platform/log/Log.hpp"
#include "platform/net/CurlLibrary.hpp"

namespace unveil {

// Curl holds raw pointers to this object and to its errorText while the transfer runs, so it lives
// behind a unique_ptr and keeps its address when the vector grows.
struct HttpClient::Transfer {
  const CurlLibrary* curl = nullptr;
  std::shared_ptr<HttpRequest> request;
  CURL* easy = nullptr;
  std::string body;
  size_t maxBody = 0;
  bool secure = false;  // asked for over https
  bool overflow = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // By now the easy handle must be out of the multi handle, or never have been added to it.
  ~Transfer() {
    if (easy) curl->easy_cleanup(easy);
  }
};

namespace {

constexpr const char* kProtocols = "http,https";
// What came over https is never fetched again in the clear on a server's say-so.
constexpr const char* kSecureProtocols = "https";

CURLM* multiOf(void* multi) { return static_cast<CURLM*>(multi); }

// True for an absolute http or https URL (`secure` tells which); otherwise `error` says what is
// wrong with it.
bool checkUrl(const CurlLibrary& curl, const std::string& url, bool& secure, std::string& error) {
  CURLU* parsed = curl.url();
  CURLUcode code = curl.url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
  char* scheme = nullptr;
  if (code == CURLUE_OK) code = curl.url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
  bool ok = false;
  if (code != CURLUE_OK) {
    error = std::string("malformed URL: ") + curl.url_strerror(code);
  } else if (std::string_view(scheme) != "http" && std::string_view(scheme) != "https") {
    error = std::string("unsupported URL scheme \"") + scheme + "\" (only http and https)";
  } else {
    secure = std::string_view(scheme) == "https";
    ok = true;
  }
  // The scheme string is ours to free; it is still null when parsing failed, which curl_free
  // accepts.
  curl.free(scheme);
  curl.url_cleanup(parsed);
  return ok;
}

// Curl names the scheme it refused ("Protocol "http" not supported ..."); that tells a downgrade
// from any other refused scheme.
bool refusedHttp(const char* detail) { return std::string_view(detail).find("\"http\"") != std::string_view::npos; }

// Joins curl's general text for the code with the detail from the error buffer, if there is one,
// as "general: detail". Line ends at the end of the detail are dropped.
std::string curlError(const CurlLibrary& curl, CURLcode code, const char* detail) {
  std::string text = curl.easy_strerror(code);
  if (detail && *detail) {
    std::string_view more(detail);
    while (!more.empty() && (more.back() == '\n' || more.back() == '\r')) more.remove_suffix(1);
    text.append(": ").append(more);
  }
  return text;
}

}  // namespace

// Stops the transfer as soon as the body passes the cap, so a large body is never held.
size_t HttpClient::onBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t length = size * count;
  // A body of exactly maxBody bytes passes: with a cap of 10 and 8 bytes held, a chunk of 2 is
  // kept and a chunk of 3 stops the transfer.
  if (transfer.body.size() + length > transfer.maxBody) {
    transfer.overflow = true;
    return CURL_WRITEFUNC_ERROR;
  }
  transfer.body.append(data, length);
  return length;
}

HttpClient::HttpClient(Log& log, HttpOptions options) : log_(log), options_(std::move(options)) {}

HttpClient::~HttpClient() {
  // Must come first: it takes the easy handles out of the multi handle before that is destroyed.
  cancelAll();
  if (multi_) curl_->multi_cleanup(multiOf(multi_));
}

// The library comes with the first request; a failure is logged once and fails every request.
bool HttpClient::ready(std::string& error) {
  // After the first call either curl_ or unavailable_ is set, so the library is tried once. If
  // only the multi handle failed, curl_ stays set, and unavailable_ is what keeps requests out.
  if (!curl_ && unavailable_.empty()) {
    std::string why;
    curl_ = CurlLibrary::open(options_.library, why);
    if (curl_) multi_ = curl_->multi_init();
    if (!curl_)
      unavailable_ = "HTTP client unavailable: " + why;
    else if (!multi_)
      unavailable_ = "HTTP client unavailable: the curl multi handle could not be created";
    if (!unavailable_.empty()) log_.error("HTTP: " + unavailable_ + "; every request will fail");
  }
  error = unavailable_;
  return unavailable_.empty();
}

// Never returns null. The request may already be done on return, so the caller should check done()
// before waiting for a poll.
std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url) {
  auto request = std::make_shared<HttpRequest>(url);
  std::string error;
  if (!ready(error)) {
    completeAtOnce(request, error);
    return request;
  }
  bool secure = false;
  if (!checkUrl(*curl_, url, secure, error)) {
    completeAtOnce(request, error);
    return request;
  }
  if (transfers_.size() >= options_.maxInFlight) {
    completeAtOnce(request, "too many requests in flight (" + std::to_string(options_.maxInFlight) + ")");
    return request;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->curl = curl_;
  transfer->request = request;
  transfer->secure = secure;
  transfer->maxBody = options_.maxBody;
  transfer->easy = curl_->easy_init();
  if (!transfer->easy) {
    completeAtOnce(request, "HTTP client unavailable");
    return request;
  }
  CURL* easy = transfer->easy;
  curl_->easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
  // The first URL may be http or https, but a request that began on https may be redirected only
  // to https.
  curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? kSecureProtocols : kProtocols);
  curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, options_.maxRedirects);
  curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
  curl_->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, options_.verifyTls ? 1L : 0L);
  curl_->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, options_.verifyTls ? 2L : 0L);
  if (!options_.caFile.empty()) curl_->easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
  // A declared length over the cap fails before any of the body is read.
  curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBody));
  curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onBody);
  curl_->easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  // Gives poll() the way back from a finished easy handle to its Transfer.
  curl_->easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  // Signals would reach the game's thread; the threaded resolver needs none.
  curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // On failure the Transfer still belongs to this function, and its destructor frees the easy
  // handle.
  if (curl_->multi_add_handle(multiOf(multi_), easy) != CURLM_OK) {
    completeAtOnce(request, "HTTP client could not start the request");
    return request;
  }
  transfers_.push_back(std::move(transfer));
  return request;
}

void HttpClient::poll() {
  if (!multi_ || transfers_.empty()) return;
  int running = 0;
  // An error here is only logged; transfers that did finish are still collected below.
  if (CURLMcode code = curl_->multi_perform(multiOf(multi_), &running); code != CURLM_OK) {
    log_.error(std::string("HTTP: ") + curl_->multi_strerror(code));
  }
  int queued = 0;
  while (CURLMsg* message = curl_->multi_info_read(multiOf(multi_), &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_->easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    // The result is passed by value because finish() removes the easy handle, after which curl no
    // longer guarantees the message's contents.
    if (transfer) finish(*transfer, message->data.result);
  }
}

size_t HttpClient::inFlight() const { return transfers_.size(); }

void HttpClient::cancelAll() {
  // The list is emptied before any request is failed, so inFlight() is already 0 by then. The
  // Transfers are destroyed on return, after their handles have left the multi handle.
  auto transfers = std::move(transfers_);
  transfers_.clear();
  for (auto& transfer : transfers) {
    if (multi_) curl_->multi_remove_handle(multiOf(multi_), transfer->easy);
    transfer->request->fail(0, "cancelled");
  }
}

void HttpClient::finish(Transfer& transfer, int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  curl_->easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  HttpRequest& request = *transfer.request;
  // The size check goes first: when onBody() stops a transfer, curl reports only a write error,
  // and the flag holds the real reason. The other code covers a length declared over the cap.
  if (transfer.overflow || code == CURLE_FILESIZE_EXCEEDED) {
    request.fail(status, "response body larger than " + std::to_string(options_.maxBody) + " bytes");
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL && transfer.secure && refusedHttp(transfer.errorText)) {
    request.fail(status, "redirect from https to http refused");
  } else if (code != CURLE_OK) {
    request.fail(status, curlError(*curl_, code, transfer.errorText));
  } else if (std::string error = statusError(status); !error.empty()) {
    request.fail(status, std::move(error));
  } else {
    request.succeed(status, std::move(transfer.body));
  }
  // Has to be last: it destroys the Transfer, and with it perhaps the last owner of the request.
  remove(transfer);
}

void HttpClient::completeAtOnce(const std::shared_ptr<HttpRequest>& request, std::string error) {
  request->fail(0, std::move(error));
}

void HttpClient::remove(Transfer& transfer) {
  curl_->multi_remove_handle(multiOf(multi_), transfer.easy);
  // Frees the object that the parameter refers to, so neither this function nor its caller may use
  // it afterwards.
  std::erase_if(transfers_, [&](const std::unique_ptr<Transfer>& t) { return t.get() == &transfer; });
}

}  // namespace unveil
