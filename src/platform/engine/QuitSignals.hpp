#pragma once

namespace unveil {

// Ctrl+C and SIGTERM always end a run. SDL turns them into a quit request that the frame loop
// takes at its next frame, and the game then closes in order (the store saved last). A frame that
// never ends, or a close that waits for a worker that never finishes, would never take it: the
// run could then only be killed. So, while a run is armed, the first of these signals also starts
// a grace period: a run that has not ended by then ends as the signal would end a program that
// does not catch it, with one line on stderr; a second signal ends it at once.
class QuitSignals {
 public:
  // Not armed yet: SDL's own handlers must be in place first (SDL installs them only where none is).
  QuitSignals() = default;
  // Disarms: a run that ended in time is not ended afterwards.
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // Over the handlers in place (SDL's, which still hear every signal). Several runs may be armed
  // at once; the first one's grace counts, and the last to go disarms.
  void arm(unsigned graceSeconds);

 private:
  bool armed_ = false;
};

}  // namespace unveil
