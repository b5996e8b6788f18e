#include "platform/net/UrlOpener.hpp"

#include <fmt/format.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/log/Log.hpp"
#include "platform/log/Printable.hpp"

#ifdef __EMSCRIPTEN__
// A new tab, which gets no hold on the game's page. Null when the browser blocked it.
EM_JS(int, openInBrowser, (const char* url), {
  const opened = window.open(UTF8ToString(url), "_blank");
  if (!opened) return 0;
  opened.opener = null;
  return 1;
});
#else
extern char** environ;
#endif

namespace unveil {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

UrlOpener::UrlOpener(Log& log, const std::vector<std::string>& allowedSchemes, std::string openerProgram)
    : log_(log), program_(std::move(openerProgram)) {
  for (const std::string& scheme : allowedSchemes) allowed_.push_back(lower(scheme));
}

// The openers we started are left to finish on their own; only their exit status is
// collected, so that none stays a zombie.
UrlOpener::~UrlOpener() { poll(); }

// RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":".
std::string UrlOpener::schemeOf(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "";
  const std::string_view scheme = url.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return "";
  for (unsigned char c : scheme) {
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
  }
  return lower(scheme);
}

bool UrlOpener::allowed(std::string_view scheme) const {
  // An exact comparison: both sides must already be in lower case, as schemeOf() and the
  // constructor make them.
  return !scheme.empty() && std::find(allowed_.begin(), allowed_.end(), scheme) != allowed_.end();
}

bool UrlOpener::open(std::string_view url) {
  poll();
  const std::string scheme = schemeOf(url);
  if (!allowed(scheme) || hasControlCharacters(url)) {
    log_.warning("UrlOpener: refused to open \"" + printable(url) + "\" (scheme not allowed or malformed address)");
    return false;
  }
  // Nothing the address holds can become an option of the opener.
  std::string address(url);
  if (program_.empty()) {
    log_.info("UrlOpener: " + address + " (recorded, not opened: no opener in this run)");
    opened_.push_back(std::move(address));
    return true;
  }
#ifdef __EMSCRIPTEN__
  if (!openInBrowser(address.c_str())) {
    log_.warning("UrlOpener: the browser did not open " + address + " (a pop-up blocker?)");
    return false;
  }
#else
  std::string program = program_;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    log_.warning("UrlOpener: cannot start " + program_ + ": " + std::strerror(error));
    return false;
  }
  children_.push_back(child);
#endif
  log_.info("UrlOpener: opening " + address);
  opened_.push_back(std::move(address));
  return true;
}

std::vector<std::string> UrlOpener::takeOpened() { return std::exchange(opened_, {}); }

void UrlOpener::poll() {
  // A browser tab is no child to reap.
#ifndef __EMSCRIPTEN__
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    const pid_t result = waitpid(child, &status, WNOHANG);
    return result == child || (result < 0 && errno == ECHILD);
  });
#endif
}

}  // namespace unveil
