#pragma once

#include <string>
#include <string_view>

namespace unveil {

class Log;

// The desktop's clipboard. A window hands the text to SDL's clipboard; a headless run (no desktop
// to paste on) only keeps it. Either way the last text copied is kept for whoever asks (the
// automation driver, tests).
class Clipboard {
 public:
  Clipboard(Log& log, bool desktop) : log_(log), desktop_(desktop) {}

  // False when the desktop refused the text (logged as a warning); the text is kept anyway.
  bool copy(std::string_view text);
  const std::string& lastCopied() const { return last_; }

 private:
  Log& log_;
  bool desktop_;
  std::string last_;
};

}  // namespace unveil
