#include "platform/engine/QuitSignals.hpp"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <mutex>

namespace unveil {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

// Read by the handlers; written only while no handler of ours is installed, or, for `signalled`,
// by the handlers themselves.
struct sigaction previous[2];
struct sigaction previousAlarm;
volatile sig_atomic_t signalled = 0;
// Whether the grace's alarm is ours: only from the first quit signal on, so a program that times
// its own work with SIGALRM (a fuzzer's per-input time-out) keeps its alarm until then.
volatile sig_atomic_t alarmTaken = 0;
volatile sig_atomic_t graceSeconds = 5;
char graceMessage[2][128];
size_t graceLength[2];
char secondMessage[2][128];
size_t secondLength[2];

std::mutex armMutex;
int armedRuns = 0;

int slotOf(int sig) { return sig == SIGINT ? 0 : 1; }

// As the signal ends a program that does not catch it, so whoever sent it sees it did.
[[noreturn]] void endBy(int sig, const char* message, size_t length) {
  ssize_t written = write(STDERR_FILENO, message, length);
  (void)written;
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(sig, &plain, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
  _exit(128 + sig);  // not reached
}

void install(int sig, void (*handler)(int), struct sigaction* was) {
  struct sigaction ours {};
  ours.sa_handler = handler;
  sigemptyset(&ours.sa_mask);
  ours.sa_flags = SA_RESTART;
  sigaction(sig, &ours, was);
}

void onQuitSignal(int sig);

void onGraceOver(int) {
  const int sig = signalled;
  endBy(sig ? sig : SIGTERM, graceMessage[slotOf(sig)], graceLength[slotOf(sig)]);
}

void onQuitSignal(int sig) {
  const int slot = slotOf(sig);
  if (signalled) endBy(sig, secondMessage[slot], secondLength[slot]);
  signalled = sig;
  // SDL's handler takes it as a quit request for the frame loop; it puts itself back in place,
  // so ours goes back over it.
  const struct sigaction& was = previous[slot];
  if (!(was.sa_flags & SA_SIGINFO) && was.sa_handler != SIG_DFL && was.sa_handler != SIG_IGN) was.sa_handler(sig);
  install(sig, onQuitSignal, nullptr);
  install(SIGALRM, onGraceOver, &previousAlarm);
  alarmTaken = 1;
  alarm(static_cast<unsigned>(graceSeconds));
}

}  // namespace

void QuitSignals::arm(unsigned grace) {
  if (armed_) return;
  std::lock_guard lock(armMutex);
  armed_ = true;
  if (armedRuns++ > 0) return;
  grace = std::clamp(grace, 1u, 3600u);
  graceSeconds = static_cast<sig_atomic_t>(grace);
  // Written now: a handler may only write what is ready.
  for (int slot = 0; slot < 2; ++slot) {
    const char* name = slot == 0 ? "SIGINT" : "SIGTERM";
    const int n = std::snprintf(graceMessage[slot], sizeof graceMessage[slot],
                                "unveil: the run did not end within %u s of %s; it ends now\n", grace, name);
    graceLength[slot] = static_cast<size_t>(n);
    const int m =
        std::snprintf(secondMessage[slot], sizeof secondMessage[slot], "unveil: a second %s; the run ends now\n", name);
    secondLength[slot] = static_cast<size_t>(m);
  }
  signalled = 0;
  alarmTaken = 0;
  for (int sig : kSignals) {
    struct sigaction current {};
    sigaction(sig, nullptr, &current);
    // Ignored (a run started with nohup, say): the owner of the terminal wants it so.
    if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) {
      previous[slotOf(sig)] = current;
      continue;
    }
    install(sig, onQuitSignal, &previous[slotOf(sig)]);
  }
}

QuitSignals::~QuitSignals() {
  if (!armed_) return;
  std::lock_guard lock(armMutex);
  if (--armedRuns > 0) return;
  if (alarmTaken) {
    alarm(0);
    sigaction(SIGALRM, &previousAlarm, nullptr);
    alarmTaken = 0;
  }
  for (int sig : kSignals) {
    struct sigaction current {};
    sigaction(sig, nullptr, &current);
    if (current.sa_handler != onQuitSignal) continue;
    struct sigaction restored = previous[slotOf(sig)];
    // SDL takes its handlers away when its events stop, but only while they are in place: once it
    // has stopped, the signal gets its default again rather than SDL's stale handler.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
      restored = {};
      restored.sa_handler = SIG_DFL;
      sigemptyset(&restored.sa_mask);
    }
    sigaction(sig, &restored, nullptr);
  }
  signalled = 0;
}

}  // namespace unveil
