#pragma once

#include <deque>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace unveil {

class Engine;
class ScreenObject;

// Plays the game without a screen: one command a line, each query answering one line.
// The same commands serve the command line (`--script`) and end-to-end tests.
class Driver {
 public:
  // One command may run an hour of game time (216 000 frames at 60 per second, well under a
  // second headless); more is a typo, not a test.
  static constexpr double kMaxWaitSeconds = 3600;
  // `wait requests` gives up on a server that has not answered by then.
  static constexpr int kMaxRequestWaitSeconds = 40;
  static constexpr double kMaxFrames = 1'000'000;
  // Game time runs at most this many times real time; beyond it one frame's step is hours.
  static constexpr double kMaxTimeScale = 100;
  // No command is longer; a longer line (a stream of zeros with no line break) ends the script.
  static constexpr size_t kMaxLineBytes = 64 * 1024;
  // Log lines and events taken from the engine wait here for a later `log`, `events` or `expect`;
  // beyond this many the oldest go.
  static constexpr size_t kMaxPending = 20'000;

  // How much one command may ask for. A caller that runs untrusted scripts at speed (a fuzzer)
  // narrows the time a command may cover and keeps `shot` from writing files.
  struct Limits {
    double maxWaitSeconds = kMaxWaitSeconds;
    double maxFrames = kMaxFrames;
    bool writeFiles = true;  // false: `shot` draws and encodes the screen into /dev/null
  };

  explicit Driver(Engine& engine) : Driver(engine, Limits{}) {}
  Driver(Engine& engine, Limits limits);

  // Runs one line; returns what it prints (errors start with "error: ").
  std::vector<std::string> execute(std::string_view line);
  // Runs every line of `in`, printing to `out`; every error names the script line it came
  // from ("error: line 12: …"). `maxBytes` (0: no limit) bounds the whole script: beyond it, the
  // script stops with an error. Returns the exit status (1 after any error).
  int runScript(std::istream& in, std::ostream& out, size_t maxBytes = 0);

  // `*` stands for any run of characters (none too); everything else matches itself, and the
  // whole text must match.
  static bool matchesPattern(std::string_view text, std::string_view pattern);

  bool failed() const { return failed_; }
  bool quit() const { return quit_; }

 private:
  using Args = std::vector<std::string>;
  using Out = std::vector<std::string>;

  ScreenObject* resolve(std::string_view target, Out& out);
  void press(float x, float y);

  void cmdScene(const Args& a, std::string_view rest, Out& out);
  void cmdWait(const Args& a, Out& out);
  void waitForRequests(Out& out);
  void cmdFrames(const Args& a, Out& out);
  void cmdTimeScale(const Args& a, Out& out);
  void cmdWindow(const Args& a, Out& out);
  void cmdFocus(const Args& a, Out& out);
  void cmdClick(const Args& a, Out& out);
  void cmdTap(const Args& a, Out& out);
  void cmdDrag(const Args& a, Out& out);
  void cmdWheel(const Args& a, Out& out);
  void cmdType(const Args& a, std::string_view rest, Out& out);
  void cmdKey(const Args& a, Out& out);
  void cmdPad(const Args& a, Out& out);
  void cmdQuery(const std::string& what, const Args& a, Out& out);
  void cmdGet(const Args& a, Out& out);
  void cmdSet(const Args& a, std::string_view rest, Out& out);
  void cmdHas(const Args& a, Out& out);
  void cmdDate(const Args& a, Out& out);
  void cmdClipboard(const Args& a, Out& out);
  void cmdLog(Out& out);
  void cmdEvents(Out& out);
  void cmdSounds(Out& out);
  void cmdSocial(const Args& a, Out& out);
  void cmdDrop(std::string_view line, Out& out);
  void cmdCall(const Args& a, Out& out);
  void cmdShot(const Args& a, Out& out);
  void cmdExpect(std::string_view line, Out& out);
  void expectQuery(std::string_view line, std::string_view query, std::string_view value, Out& out);
  void expectLine(std::string_view line, const char* what, std::deque<std::string>& pending, std::string_view pattern,
                  Out& out);
  void takeLog();
  void takeEvents();
  void takeSounds();

  Engine& engine_;
  Limits limits_;
  // Log lines and analytics reports not yet printed by `log` / `events` nor passed over by
  // an `expect log` / `expect event` (which drops the lines up to the one it matched).
  std::deque<std::string> pendingLog_;
  std::deque<std::string> pendingEvents_;
  std::deque<std::string> pendingSounds_;  // and the sounds started, for `sounds` / `expect sound`
  bool failed_ = false;
  bool quit_ = false;
};

}  // namespace unveil
