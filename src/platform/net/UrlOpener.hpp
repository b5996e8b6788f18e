#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace unveil {

class Log;

// Opens web pages and app links with the desktop's opener program. The address goes to the
// program as one argument (posix_spawnp, never a shell), and only the allowed schemes pass.
// With no program (headless runs: nobody is there to see a browser) the addresses are only
// recorded. Either way every address that passed is logged and kept for takeOpened().
class UrlOpener {
 public:
  UrlOpener(Log& log, const std::vector<std::string>& allowedSchemes, std::string openerProgram = "xdg-open");
  ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  // False when the scheme is not allowed, the address is malformed, or the program could not
  // be started; each is logged as a warning.
  bool open(std::string_view url);
  // Reaps openers that have exited; never waits. Also done at every open().
  void poll();
  size_t running() const { return children_.size(); }
  // The addresses that passed since the last take, oldest first.
  std::vector<std::string> takeOpened();

  // The scheme before ':' in lower case, or empty when there is none or it is malformed.
  static std::string schemeOf(std::string_view url);

 private:
  bool allowed(std::string_view scheme) const;

  Log& log_;
  std::vector<std::string> allowed_;  // lower case
  std::string program_;
  std::vector<pid_t> children_;
  std::vector<std::string> opened_;
};

}  // namespace unveil
