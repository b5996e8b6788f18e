/*
 * Drives a running Engine by text commands, one to a line, and answers in lines of text. runScript
 * reads the lines and hands each to execute, which picks the command's handler, collects what it
 * prints and marks the run as failed when a printed line starts with "error:". Handlers that name
 * an object find it through resolve; those that send input run frames afterwards, so the next
 * command sees the effect. Log lines, events and sounds move from the engine into bounded queues,
 * which the printing commands and `expect` both use up. For a value on the screen or in the store,
 * `expect` sends the query back through execute and compares the printed line.
 */
#include "app/Driver.hpp"

#include "platform/scene/SceneCalls.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>
#include <thread>

#include "game/data/DailyDate.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/engine/Clipboard.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/resources/FileReader.hpp"
#include "platform/sdk/Analytics.hpp"
#include "platform/sdk/SocialSdk.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Key.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"

namespace unveil {

namespace {

// Splits at whitespace, so runs of blanks vanish and a blank line gives no words. Commands whose
// last value may hold blanks take it from the line with afterWords instead.
std::vector<std::string> splitWords(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// What follows the first `n` words and the one blank after them, kept exactly.
std::string_view afterWords(std::string_view line, size_t n) {
  // With n = 2, "type Name  hi" stops after "Name", skips one blank and returns " hi" with its
  // second blank kept. A line that ends with the n-th word gives an empty view.
  size_t i = 0;
  for (size_t w = 0; w < n; ++w) {
    while (i < line.size() && line[i] == ' ') ++i;
    while (i < line.size() && line[i] != ' ') ++i;
  }
  if (i < line.size()) ++i;  // the one blank
  return i <= line.size() ? line.substr(i) : std::string_view{};
}

// The whole text must be a number: "1.5s" is refused for its tail, and "inf" and "nan", which
// from_chars reads, are refused by the isfinite test. Handlers therefore never have to deal with a
// value that is not finite.
std::optional<double> number(const std::string& text) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string formatNumber(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string boolText(bool b) { return b ? "true" : "false"; }

// One line per query: a line break inside a text (a champion name, an event id) is shown as \n.
std::string oneLine(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

}  // namespace

// `log` and `events` print what was kept: an engine that keeps nothing is asked to, from now on.
Driver::Driver(Engine& engine, Limits limits) : engine_(engine), limits_(limits) {
  // An engine already set up to capture keeps the limits it has.
  if (engine_.config().capture > 0) return;
  engine_.log().setCapture(EngineConfig::kCaptureLimit);
  engine_.analytics().setCapture(EngineConfig::kCaptureLimit);
  engine_.audio().setCapture(EngineConfig::kCaptureLimit);
}

std::vector<std::string> Driver::execute(std::string_view line) {
  Out out;
  if (auto hash = line.find('#'); hash != std::string_view::npos) {
    // `#` starts a comment, except in `scene #N` and in typed text.
    std::vector<std::string> probe = splitWords(line.substr(0, hash));
    // The first word before the '#' decides. "wait 1 # settle" is cut to "wait 1 ", and a line
    // that begins with '#' has no word before it and is cut to nothing. For the four literal
    // commands the '#' and what follows stay part of the line, so they cannot carry a comment at
    // the end.
    bool literal =
        !probe.empty() && (probe[0] == "scene" || probe[0] == "type" || probe[0] == "set" || probe[0] == "expect");
    if (!literal) line = line.substr(0, hash);
  }
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  Args words = splitWords(line);
  // Blank lines and pure comments print nothing and cannot fail the run.
  if (words.empty()) return out;
  const std::string cmd = words.front();
  // Handlers get the words after the command. Those whose value may hold blanks are given the line
  // too, or in its place, because the split has lost the exact spacing.
  Args a(words.begin() + 1, words.end());
  if (cmd == "scene")
    cmdScene(a, afterWords(line, 1), out);
  else if (cmd == "wait")
    cmdWait(a, out);
  else if (cmd == "frames")
    cmdFrames(a, out);
  else if (cmd == "timescale")
    cmdTimeScale(a, out);
  else if (cmd == "window")
    cmdWindow(a, out);
  else if (cmd == "click")
    cmdClick(a, out);
  else if (cmd == "tap")
    cmdTap(a, out);
  else if (cmd == "drag")
    cmdDrag(a, out);
  else if (cmd == "wheel")
    cmdWheel(a, out);
  else if (cmd == "type")
    cmdType(a, line, out);
  else if (cmd == "key")
    cmdKey(a, out);
  else if (cmd == "pad")
    cmdPad(a, out);
  else if (cmd == "focus")
    cmdFocus(a, out);
  else if (cmd == "text" || cmd == "shown" || cmd == "interactable" || cmd == "alpha" || cmd == "image" ||
           cmd == "rect" || cmd == "audio")
    cmdQuery(cmd, a, out);
  else if (cmd == "get")
    cmdGet(a, out);
  else if (cmd == "set")
    cmdSet(a, line, out);
  else if (cmd == "has")
    cmdHas(a, out);
  else if (cmd == "clear")
    engine_.store().deleteAll();
  else if (cmd == "log")
    cmdLog(out);
  else if (cmd == "events")
    cmdEvents(out);
  else if (cmd == "sounds")
    cmdSounds(out);
  else if (cmd == "social")
    cmdSocial(a, out);
  else if (cmd == "drop")
    cmdDrop(line, out);
  else if (cmd == "call")
    cmdCall(a, out);
  else if (cmd == "shot")
    cmdShot(a, out);
  else if (cmd == "expect")
    cmdExpect(line, out);
  else if (cmd == "date")
    cmdDate(a, out);
  else if (cmd == "clipboard")
    cmdClipboard(a, out);
  else if (cmd == "quit")
    quit_ = true;
  else
    out.push_back("error: unknown command '" + cmd + "'");
  // A handler reports failure just by printing a line that starts with "error:"; there is no other
  // return path. The flag is not cleared by later commands that succeed, so one error decides the
  // exit status of the whole script.
  for (const auto& l : out) {
    if (l.rfind("error:", 0) == 0) failed_ = true;
  }
  return out;
}

namespace {

// One line of at most `limit` bytes, without its line break; false at the end of the input or
// when the line is longer (then `tooLong` is set and the rest of the input is left unread).
bool readLine(std::istream& in, std::string& line, size_t limit, bool& tooLong) {
  line.clear();
  tooLong = false;
  // Reading character by character from the buffer lets the length be checked before a character
  // is stored, so an endless line never takes more than `limit` bytes of memory.
  std::streambuf* buffer = in.rdbuf();
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      // Reading from the buffer directly bypasses the stream's own state, so the end has to be
      // recorded by hand. A last line without a line break is still returned; the call after it
      // finds nothing and ends the loop.
      in.setstate(std::ios::eofbit);
      return !line.empty();
    }
    if (c == '\n') return true;
    // The line break is tested first, so a line of exactly `limit` bytes still passes.
    if (line.size() == limit) {
      tooLong = true;
      return false;
    }
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

// Runs commands until the input ends, `quit` is given, the engine is asked to stop or a size limit
// is passed. A command that fails does not stop the script; it only turns the returned status from
// 0 to 1. A `maxBytes` of 0 means no limit.
int Driver::runScript(std::istream& in, std::ostream& out, size_t maxBytes) {
  static constexpr std::string_view kError = "error: ";
  std::string line;
  bool tooLong = false;
  int number = 0;
  size_t bytes = 0;
  while (!quit_ && readLine(in, line, kMaxLineBytes, tooLong)) {
    ++number;
    // Each line counts with its line break, though the last one may lack it, hence the one byte of
    // slack below. With maxBytes 10, "wait 1" and "abc" with one break between them are 10 bytes,
    // counted as 7 + 4 = 11, and still run.
    bytes += line.size() + 1;
    if (maxBytes > 0 && bytes > maxBytes + 1) {
      out << kError << "line " << number << ": the script is longer than " << FileReader::describeSize(maxBytes)
          << "; it stops here\n";
      failed_ = true;
      break;
    }
    // Asked before each line, so a request to stop takes effect between two commands and the lines
    // after it are not run.
    engine_.checkQuitRequest();
    if (engine_.quitRequested()) break;
    for (const auto& printed : execute(line)) {
      if (printed.starts_with(kError)) {
        out << kError << "line " << number << ": " << std::string_view(printed).substr(kError.size()) << '\n';
      } else {
        out << printed << '\n';
      }
    }
    // Flushed after each line, so a program that talks to the driver over a pipe has its answer
    // before it must send the next command.
    out.flush();
  }
  // readLine gave up before `number` was raised for this line, which is why the message adds one.
  if (tooLong) {
    out << kError << "line " << number + 1 << ": the line is longer than " << kMaxLineBytes
        << " bytes; the script stops here\n";
    failed_ = true;
  }
  return failed_ ? 1 : 0;
}

// The pattern must cover the whole text; `*` stands for a run of characters, also an empty one,
// and nothing else is special. For "aab" against "*ab", the first 'a' matches, the second fails
// against 'b', so the star takes one character and matching restarts at the second 'a', which
// succeeds. Going back to the last star is enough, since the earliest fit of the part before it
// leaves the most text for the rest.
bool Driver::matchesPattern(std::string_view text, std::string_view pattern) {
  // Greedy with one backtrack point: the last `*` seen takes one more character on a mismatch.
  size_t t = 0;
  size_t p = 0;
  size_t star = std::string_view::npos;
  size_t resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Finds the object a command names, as a name or a path of names divided by '/'. When it returns
// null it has already added the error, so callers just return.
ScreenObject* Driver::resolve(std::string_view target, Out& out) {
  World& world = engine_.world();
  // Only the part before the first '/' is tested for being ambiguous; without a '/' that is the
  // whole target.
  std::string head(target.substr(0, target.find('/')));
  auto matches = world.findAll(head, true);
  bool isRoot = false;
  for (ScreenObject* r : world.roots()) isRoot = isRoot || r->name() == head;
  if (matches.empty()) {
    out.push_back("error: " + std::string(target) + " not found");
    return nullptr;
  }
  // Several objects with the head's name are refused unless a root carries it too, in which case
  // findPath decides. The message lists the full path of each, so the script can name one by a
  // longer path.
  if (matches.size() > 1 && !isRoot) {
    std::string list;
    for (ScreenObject* m : matches) list += (list.empty() ? "" : ", ") + m->path();
    out.push_back("error: " + head + " is ambiguous: " + list);
    return nullptr;
  }
  ScreenObject* found = world.findPath(target, true);
  if (!found) out.push_back("error: " + std::string(target) + " not found");
  return found;
}

void Driver::cmdScene(const Args& a, std::string_view rest, Out& out) {
  World& world = engine_.world();
  if (a.empty()) {
    out.push_back("scene = " + world.activeScene());
    return;
  }
  // The name is taken from the line and not from the words, so a scene name with blanks in it
  // works.
  std::string name(rest);
  bool ok = false;
  if (!name.empty() && name[0] == '#') {
    // "#2" loads the scene with index 2. The digits must run to the end of the line, so "#" alone
    // and "#2b" are malformed.
    int index = -1;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), index);
    if (ec != std::errc() || end != name.data() + name.size()) {
      out.push_back("error: malformed scene index '" + name + "'");
      return;
    }
    ok = world.loadScene(index);
  } else {
    ok = world.loadScene(name);
  }
  if (!ok) {
    out.push_back("error: no scene " + name);
    return;
  }
  // Runs a frame with the loaded scene before the next command looks at it.
  engine_.runFrames(1);
}

void Driver::cmdWait(const Args& a, Out& out) {
  if (a.size() == 1 && a[0] == "requests") {
    waitForRequests(out);
    return;
  }
  // A wrong count of words ends up as "no number", so both mistakes share one message. "requests"
  // has to be tried before this, as it would fail here.
  auto seconds = a.size() == 1 ? number(a[0]) : std::nullopt;
  if (!seconds || *seconds < 0) {
    out.push_back("error: wait takes a number of seconds");
    return;
  }
  // Tested before time moves, so a refused wait leaves the game where it was.
  if (*seconds > limits_.maxWaitSeconds) {
    out.push_back("error: wait takes at most " + formatNumber(limits_.maxWaitSeconds) + " seconds");
    return;
  }
  engine_.advance(*seconds);
}

// A driven run's frames take no real time, but a web server answers in real time: frames of no
// game time go on (the clocks stand still, so no wait of the game runs out meanwhile) until every
// request has its answer.
void Driver::waitForRequests(Out& out) {
  // The limit is in real time, on a steady clock that changes to the system's date and time do not
  // shift.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(kMaxRequestWaitSeconds);
  while (engine_.http().inFlight() > 0) {
    if (std::chrono::steady_clock::now() > giveUp) {
      out.push_back("error: " + std::to_string(engine_.http().inFlight()) + " web request(s) still out after " +
                    std::to_string(kMaxRequestWaitSeconds) + " s");
      return;
    }
    engine_.frame(0);
    // Gives the processor away for a moment; without it the loop would spin through empty frames
    // while the server works.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // One more frame of no time once nothing is out, so the game gets a frame after the last request
  // has finished. It runs too when there was no request to wait for.
  engine_.frame(0);
}

void Driver::cmdFrames(const Args& a, Out& out) {
  auto n = a.size() == 1 ? number(a[0]) : std::nullopt;
  // The count is read as a double and compared with its floor, so "2.5" is refused while "1e3"
  // counts as 1000.
  if (!n || *n < 0 || *n != std::floor(*n)) {
    out.push_back("error: frames takes a whole number");
    return;
  }
  // The limit is tested on the double, before the cast below, since converting a double too large
  // for long long is undefined.
  if (*n > limits_.maxFrames) {
    out.push_back("error: frames takes at most " + std::to_string(static_cast<long long>(limits_.maxFrames)));
    return;
  }
  engine_.runFrames(static_cast<long long>(*n));
}

void Driver::cmdTimeScale(const Args& a, Out& out) {
  if (a.empty()) {
    out.push_back("timescale = " + formatNumber(engine_.clock().timeScale));
    return;
  }
  auto scale = a.size() == 1 ? number(a[0]) : std::nullopt;
  if (!scale || *scale < 0) {
    out.push_back("error: timescale takes a number of 0 or more");
    return;
  }
  if (*scale > kMaxTimeScale) {
    out.push_back("error: timescale takes at most " + formatNumber(kMaxTimeScale));
    return;
  }
  // 0 is accepted and stops scaled time. No frame runs here, so the new scale first shows in the
  // next command that runs one.
  engine_.clock().timeScale = static_cast<float>(*scale);
}

// The screen resized as the desktop would resize a window; the layout follows its shape.
void Driver::cmdWindow(const Args& a, Out& out) {
  if (a.empty()) {
    const Vec2 size = engine_.renderer().windowSize();
    out.push_back("window = " + std::to_string(static_cast<int>(size.x)) + "x" +
                  std::to_string(static_cast<int>(size.y)) + (engine_.world().wide() ? " wide" : " portrait"));
    return;
  }
  // "1280x720" is cut at the first 'x' into 1280 and 720. Without an 'x', or with more than one
  // word, both sides stay empty and fall into the one error below; "1280x720x2" fails because
  // "720x2" is not a number.
  const size_t x = a.size() == 1 ? a[0].find('x') : std::string::npos;
  const auto w = x == std::string::npos ? std::nullopt : number(a[0].substr(0, x));
  const auto h = x == std::string::npos ? std::nullopt : number(a[0].substr(x + 1));
  constexpr double kMaxSide = 8192;
  if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide || *w != std::floor(*w) || *h != std::floor(*h)) {
    out.push_back("error: window takes WIDTHxHEIGHT, each a whole number from 1 to 8192");
    return;
  }
  // The size is checked first, so a malformed one gets its own message even when there is a real
  // window.
  if (engine_.renderer().window()) {
    out.push_back("error: window resizes only a headless run's screen; the desktop resizes a window");
    return;
  }
  engine_.resizeScreen(static_cast<int>(*w), static_cast<int>(*h));
}

// The frame between down and up lets the game see the pointer held, as with a real finger; the
// frame after up lets it act on the release before the next command.
void Driver::press(float x, float y) {
  engine_.events().pointerDown({x, y});
  engine_.runFrames(1);
  engine_.events().pointerUp({x, y});
  engine_.runFrames(1);
}

// Presses the middle of an object, but first makes sure that a player could: it must be shown, be
// interactable and be what the pointer would hit there. Each check has its own error, and nothing
// is pressed when one fails.
void Driver::cmdClick(const Args& a, Out& out) {
  if (a.size() != 1) {
    out.push_back("error: click takes one target");
    return;
  }
  ScreenObject* target = resolve(a[0], out);
  if (!target) return;
  if (!target->activeInHierarchy()) {
    out.push_back("error: " + a[0] + " is not shown");
    return;
  }
  if (!isInteractable(*target)) {
    out.push_back("error: " + a[0] + " is not interactable");
    return;
  }
  Vec2 at = target->worldRect().center();
  ScreenObject* taker = engine_.events().hitTest(engine_.world(), at);
  // The hit may land on a child, such as the label inside a button, and that still counts as the
  // target. Something else on top, or no taker at all, is an error, because the press would go
  // elsewhere while the script believed it had worked.
  if (taker != target && (!taker || !taker->isDescendantOf(*target))) {
    out.push_back("error: " + a[0] + " is covered: " + (taker ? taker->path() : std::string("nothing")) +
                  " takes the press");
    return;
  }
  press(at.x, at.y);
}

// Presses a bare point with none of the checks of cmdClick, so it can also hit empty space or
// whatever covers a control.
void Driver::cmdTap(const Args& a, Out& out) {
  auto x = a.size() == 2 ? number(a[0]) : std::nullopt;
  auto y = a.size() == 2 ? number(a[1]) : std::nullopt;
  if (!x || !y) {
    out.push_back("error: tap takes X Y");
    return;
  }
  press(static_cast<float>(*x), static_cast<float>(*y));
}

void Driver::cmdDrag(const Args& a, Out& out) {
  std::optional<double> v[5];
  // The numbers are read only when there are exactly five words; otherwise `a[i]` could run past
  // the end.
  for (size_t i = 0; i < 5 && a.size() == 5; ++i) v[i] = number(a[i]);
  if (a.size() != 5 || !v[0] || !v[1] || !v[2] || !v[3] || !v[4] || *v[4] < 0) {
    out.push_back("error: drag takes X1 Y1 X2 Y2 SECONDS");
    return;
  }
  if (*v[4] > limits_.maxWaitSeconds) {
    out.push_back("error: drag takes at most " + formatNumber(limits_.maxWaitSeconds) + " seconds");
    return;
  }
  const Vec2 from{static_cast<float>(*v[0]), static_cast<float>(*v[1])};
  const Vec2 to{static_cast<float>(*v[2]), static_cast<float>(*v[3])};
  const double step = engine_.drivenStep();
  // The duration becomes a count of frames: with a step of 0.02 s, a drag of 0.5 s is 25 moves. At
  // least one move is made, so a drag of 0 seconds still reaches its end point.
  const auto steps = std::max<long long>(1, static_cast<long long>(std::llround(*v[4] / step)));
  engine_.events().pointerDown(from);
  engine_.runFrames(1);
  // Frame by frame, so the drag hears Ctrl+C and SIGTERM as the engine's own driven runs do; a
  // drag cut short still lets go, where the finger was.
  Vec2 at = from;
  for (long long i = 1; i <= steps && !engine_.quitRequested(); ++i) {
    // Counting from 1 to `steps` makes the last `t` exactly 1, so the drag ends on the target
    // point without a rounding gap. The move is sent before its frame, so that frame sees the new
    // position.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    at = {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
    engine_.events().pointerMove(at);
    engine_.runFrames(1);
    // The loop condition only reads the flag; this is what looks for a new request, once in 600
    // frames.
    if (i % 600 == 0) engine_.checkQuitRequest();
  }
  engine_.events().pointerUp(at);
  engine_.runFrames(1);
}

// Notches of a mouse wheel with the pointer at (X, Y): positive turns away from the player.
void Driver::cmdWheel(const Args& a, Out& out) {
  auto x = a.size() == 3 ? number(a[0]) : std::nullopt;
  auto y = a.size() == 3 ? number(a[1]) : std::nullopt;
  auto steps = a.size() == 3 ? number(a[2]) : std::nullopt;
  if (!x || !y || !steps) {
    out.push_back("error: wheel takes X Y STEPS");
    return;
  }
  // Fractions and negative steps pass through as given, and the sideways part is always 0. The
  // frame after it lets the game take in the scroll.
  engine_.events().scroll({static_cast<float>(*x), static_cast<float>(*y)}, {0, static_cast<float>(*steps)});
  engine_.runFrames(1);
}

void Driver::cmdType(const Args& a, std::string_view line, Out& out) {
  if (a.empty()) {
    out.push_back("error: type takes a target and text");
    return;
  }
  ScreenObject* target = resolve(a[0], out);
  if (!target) return;
  auto* field = target->get<InputField>();
  if (!field) {
    out.push_back("error: " + a[0] + " is not an input field");
    return;
  }
  // Focused, as a finger would leave it, so a following `key Return` submits it.
  field->activate();
  // The text starts after the command, the target and one blank, so further blanks are typed too.
  // A line that ends with the target sets an empty text. No frame runs here; the next command that
  // runs one lets the game react.
  field->setText(std::string(afterWords(line, 2)));
}

void Driver::cmdKey(const Args& a, Out& out) {
  static const std::pair<const char*, Key> keys[] = {{"Return", Key::Return},
                                                     {"BackSpace", Key::BackSpace},
                                                     {"Escape", Key::Escape},
                                                     {"Tab", Key::Tab},
                                                     {"Shift+Tab", Key::BackTab},
                                                     {"Left", Key::Left},
                                                     {"Right", Key::Right},
                                                     {"Up", Key::Up},
                                                     {"Down", Key::Down},
                                                     {"Space", Key::Space},
                                                     {"Delete", Key::Delete},
                                                     {"Home", Key::Home},
                                                     {"End", Key::End}};
  // Names must match exactly, capitals included. A missing word, an extra word or an unknown name
  // leaves the loop without a match and reaches the error after it.
  for (const auto& [name, key] : keys) {
    if (a.size() == 1 && a[0] == name) {
      engine_.events().keyPress(key);
      engine_.runFrames(1);
      return;
    }
  }
  out.push_back("error: unknown key '" + (a.empty() ? std::string() : a[0]) + "'");
}

void Driver::cmdPad(const Args& a, Out& out) {
  static const std::pair<const char*, PadButton> buttons[] = {{"A", PadButton::A},
                                                              {"B", PadButton::B},
                                                              {"X", PadButton::X},
                                                              {"Y", PadButton::Y},
                                                              {"Up", PadButton::Up},
                                                              {"Down", PadButton::Down},
                                                              {"Left", PadButton::Left},
                                                              {"Right", PadButton::Right},
                                                              {"LeftShoulder", PadButton::LeftShoulder},
                                                              {"RightShoulder", PadButton::RightShoulder},
                                                              {"Start", PadButton::Start}};
  for (const auto& [name, button] : buttons) {
    if (a.size() == 1 && a[0] == name) {
      // In a window the press goes through a virtual game controller, as a real one's would.
      if (!engine_.pressVirtualPad(button)) engine_.events().padPress(button);
      // One frame runs whichever way the press went, so the game has had a chance to react before
      // the next command.
      engine_.runFrames(1);
      return;
    }
  }
  out.push_back("error: unknown pad button '" + (a.empty() ? std::string() : a[0]) + "'");
}

// `focus`: the control the keys and the pad are on. `focus out`, `focus in`: the window loses the
// desktop's focus and gets it back, as the desktop tells it.
void Driver::cmdFocus(const Args& a, Out& out) {
  if (a.size() == 1 && (a[0] == "in" || a[0] == "out")) {
    engine_.setInBackground(a[0] == "out");
    return;
  }
  if (!a.empty()) {
    out.push_back("error: focus takes no target, or in or out");
    return;
  }
  const Selectable* s = engine_.events().selected();
  // A control that is selected but hidden or disabled is reported as "none", since it cannot take
  // keys.
  std::string at = s && s->isActiveAndEnabled() ? s->object().path() : std::string("none");
  // The note is part of the value, so an `expect focus` has to include it. It is added whenever
  // something is selected, so "none (no ring)" is possible for a disabled control.
  if (s && !engine_.events().focusShown()) at += " (no ring)";
  out.push_back("focus = " + at);
}

// Answers the queries about one object as "TARGET = VALUE", with the target as the script wrote
// it. expectQuery cuts at " = " to get the value, so each answer has to keep this form. These
// branches only read, and no frame runs.
void Driver::cmdQuery(const std::string& what, const Args& a, Out& out) {
  if (a.size() != 1) {
    out.push_back("error: " + what + " takes one target");
    return;
  }
  ScreenObject* target = resolve(a[0], out);
  if (!target) return;
  const std::string& name = a[0];
  if (what == "shown") {
    out.push_back(name + " = " + boolText(target->activeInHierarchy()));
  } else if (what == "interactable") {
    out.push_back(name + " = " + boolText(isInteractable(*target)));
  } else if (what == "text") {
    // The input field is asked before the label, so an object with both answers with what was
    // typed.
    if (auto* field = target->get<InputField>())
      out.push_back(name + " = " + oneLine(field->text()));
    else if (auto* label = target->get<Text>())
      out.push_back(name + " = " + oneLine(label->text()));
    else
      out.push_back("error: " + name + " has no text");
  } else if (what == "alpha") {
    // The first of the three found gives the answer: a group's alpha hides that of an image or
    // label on the same object. The number belongs to this object alone; groups further up are not
    // multiplied in.
    if (auto* group = target->get<CanvasGroup>())
      out.push_back(name + " = " + formatNumber(group->alpha()));
    else if (auto* image = target->get<Image>())
      out.push_back(name + " = " + formatNumber(image->color().a));
    else if (auto* label = target->get<Text>())
      out.push_back(name + " = " + formatNumber(label->color().a));
    else
      out.push_back("error: " + name + " has no alpha");
  } else if (what == "rect") {
    Rect r = target->worldRect();
    // Position first, then width and height, with one blank between them; an expectation must be
    // written the same way.
    out.push_back(name + " = " + formatNumber(r.x) + " " + formatNumber(r.y) + " " + formatNumber(r.w) + " " +
                  formatNumber(r.h));
  } else if (what == "audio") {
    auto* source = target->get<AudioSource>();
    if (!source) {
      out.push_back("error: " + name + " has no audio source");
      return;
    }
    const std::string clip = source->clip() ? source->clip()->path() : std::string("none");
    // The player's music or effects volume, when it is turned down, is said too.
    const float group = engine_.audio().groupVolume(source->music() ? SoundGroup::Music : SoundGroup::Effects);
    const std::string turned =
        group < 1 ? std::string(source->music() ? ", music at " : ", effects at ") + formatNumber(group) : "";
    // A looping clip at half volume, with the music turned down to 0.3, reads "NAME =
    // Sound/GameLoop at 0.5, playing, music at 0.3". The first number is the source's own volume,
    // without the group's.
    out.push_back(name + " = " + clip + " at " + formatNumber(source->volume()) +
                  (source->isPlaying() ? ", playing" : ", stopped") + (source->mute() ? ", muted" : "") + turned);
  } else if (what == "image") {
    auto* image = target->get<Image>();
    if (!image) {
      out.push_back("error: " + name + " has no image");
      return;
    }
    std::string path = image->picturePath();
    // An image without a picture path answers "none"; an object without an image at all is an
    // error.
    out.push_back(name + " = " + (path.empty() ? std::string("none") : path));
  }
}

void Driver::cmdGet(const Args& a, Out& out) {
  if (a.size() != 1) {
    out.push_back("error: get takes one key");
    return;
  }
  PlayerStore& store = engine_.store();
  // Presence is tested first, so a missing key is not mistaken for an empty text or a 0. The
  // "absent" answer is not an error and has no " = ", so `expect get` cannot match it; `expect has
  // KEY = false` can.
  if (!store.hasKey(a[0]))
    out.push_back(a[0] + " absent");
  else if (store.isInt(a[0]))
    out.push_back(a[0] + " = " + std::to_string(store.getInt(a[0])));
  else
    out.push_back(a[0] + " = " + oneLine(store.getString(a[0])));
}

void Driver::cmdSet(const Args& a, std::string_view line, Out& out) {
  if (a.size() < 2 || (a[1] != "int" && a[1] != "str")) {
    out.push_back("error: set takes KEY int|str VALUE");
    return;
  }
  // An integer must be a single word that fits an int. If it does not, the store is left
  // unchanged.
  if (a[1] == "int") {
    int v = 0;
    const std::string text = a.size() == 3 ? a[2] : "";
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (a.size() != 3 || ec != std::errc() || end != text.data() + text.size()) {
      out.push_back("error: malformed integer for " + a[0]);
      return;
    }
    engine_.store().setInt(a[0], v);
  } else {
    // Everything after the key, "str" and one blank is stored as it stands, blanks included; with
    // nothing there, an empty text is stored.
    engine_.store().setString(a[0], std::string(afterWords(line, 3)));
  }
}

void Driver::cmdHas(const Args& a, Out& out) {
  if (a.size() != 1) {
    out.push_back("error: has takes one key");
    return;
  }
  out.push_back(a[0] + " = " + boolText(engine_.store().hasKey(a[0])));
}

// The calendar clock and its zone, as the daily puzzle reads the local date.
void Driver::cmdDate(const Args& a, Out& out) {
  Clock& clock = engine_.clock();
  if (a.empty()) {
    const int offset = clock.utcOffset;
    const double local = clock.localWallTime();
    const int day = game::DailyDate::localDay(clock.wallTime(), offset);
    // Whole minutes since local midnight. For 10:00 the difference is 36000 s, so 600 minutes,
    // printed as T10:00; seconds are dropped. The factor is a double because the product with an
    // int would overflow for days from 2038 on.
    const int minutes = static_cast<int>(std::floor((local - day * 86400.0) / 60.0));
    // The sign is printed apart from the digits, so the divisions work on a positive offset:
    // -19800 s gives '-', 19800 / 3600 = 5 and 330 % 60 = 30, which is -05:30.
    const int off = offset < 0 ? -offset : offset;
    char text[64];
    std::snprintf(text, sizeof text, "T%02d:%02d%c%02d:%02d", minutes / 60, minutes % 60, offset < 0 ? '-' : '+',
                  off / 3600, off / 60 % 60);
    out.push_back("date = " + game::DailyDate::format(day) + text);
    return;
  }
  const auto moment = a.size() == 1 ? game::DailyDate::parseMoment(a[0]) : std::nullopt;
  if (!moment) {
    out.push_back("error: date takes a local date and time with its zone (2027-01-04T10:00+01:00)");
    return;
  }
  // The moment and its zone are set together; the local day follows from both.
  clock.setWallTime(moment->seconds, moment->utcOffset);
}

// The text last copied, each line break written as \n so it stays one line.
void Driver::cmdClipboard(const Args& a, Out& out) {
  if (!a.empty()) {
    out.push_back("error: clipboard takes nothing");
    return;
  }
  std::string text;
  for (char c : engine_.clipboard().lastCopied()) {
    if (c == '\n')
      text += "\\n";
    else
      text += c;
  }
  out.push_back("clipboard = " + text);
}

// The engine keeps only the newest lines and events between two takes and counts the ones it
// let go; what waits here for a later `log` or `expect` is bounded the same way.
void Driver::takeLog() {
  size_t dropped = 0;
  const auto lines = engine_.log().takeCaptured(&dropped);
  // The note about lost lines goes into the queue ahead of the new ones, where the gap is, so it
  // is printed and matched like a log line.
  if (dropped > 0) pendingLog_.push_back("(" + std::to_string(dropped) + " earlier lines were not kept)");
  // A kept entry starts with its level, so a pattern has to begin with that level or with `*`.
  for (const auto& l : lines) pendingLog_.push_back(std::string(logLevelName(l.level)) + ": " + oneLine(l.text));
  while (pendingLog_.size() > kMaxPending) pendingLog_.pop_front();
}

// "Sound/Effects/Win at 0.2", "Sound/GameLoop looped at 0", "... muted": each clip started.
void Driver::takeSounds() {
  // No count of lost sounds comes with these, so unlike the log and the events no note marks a
  // gap.
  for (const auto& p : engine_.audio().takePlayed()) {
    pendingSounds_.push_back((p.clip.empty() ? std::string("none") : p.clip) + (p.loop ? " looped" : "") + " at " +
                             formatNumber(p.volume) + (p.muted ? " muted" : ""));
  }
  while (pendingSounds_.size() > kMaxPending) pendingSounds_.pop_front();
}

void Driver::takeEvents() {
  size_t dropped = 0;
  const auto events = engine_.analytics().takeEvents(&dropped);
  if (dropped > 0) pendingEvents_.push_back("(" + std::to_string(dropped) + " earlier events were not kept)");
  // A pattern for `expect event` is matched against the event's whole description, with line
  // breaks already written out.
  for (const auto& e : events) pendingEvents_.push_back(oneLine(e.describe()));
  while (pendingEvents_.size() > kMaxPending) pendingEvents_.pop_front();
}

void Driver::cmdLog(Out& out) {
  takeLog();
  for (const auto& l : pendingLog_) out.push_back("log: " + l);
  // What was printed counts as used: a later `expect log` sees just the lines that came after.
  // cmdEvents and cmdSounds do the same with their queues.
  pendingLog_.clear();
}

void Driver::cmdEvents(Out& out) {
  takeEvents();
  for (const auto& e : pendingEvents_) out.push_back("event: " + e);
  pendingEvents_.clear();
}

// `expect QUERY = VALUE`, `expect log PATTERN`, `expect event PATTERN`, `expect sound PATTERN`. Silent when it holds;
// otherwise one error that repeats the expectation and says what was there instead.
void Driver::cmdExpect(std::string_view line, Out& out) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  // `rest` is what follows "expect"; the full line is kept as well, because the error messages
  // repeat it.
  const std::string_view rest = afterWords(line, 1);
  const Args words = splitWords(rest);
  if (!words.empty() && (words[0] == "log" || words[0] == "event" || words[0] == "sound")) {
    // The pattern is the rest of the line with its blanks, and a trailing blank counts too.
    const std::string_view pattern = afterWords(rest, 1);
    if (pattern.empty()) {
      out.push_back("error: expect " + words[0] + " takes a pattern");
      return;
    }
    if (words[0] == "log") {
      // The queue is filled from the engine just before matching, so lines written by the previous
      // command are already in it.
      takeLog();
      expectLine(line, "log line", pendingLog_, pattern, out);
    } else if (words[0] == "event") {
      takeEvents();
      expectLine(line, "event", pendingEvents_, pattern, out);
    } else {
      takeSounds();
      expectLine(line, "sound", pendingSounds_, pattern, out);
    }
    return;
  }
  // `expect term TARGET = KEY [VALUE...]`: the label shows the term's text in the current
  // language, its placeholders filled with the values (each one word).
  if (!words.empty() && words[0] == "term") {
    const size_t eq = rest.find(" = ");
    // For `expect term Title = Score 5` the left side is "term" and "Title", the right side the
    // key "Score" and one value "5". Without " = " both lists are empty and the check below
    // refuses the line.
    const Args target = splitWords(rest.substr(0, eq == std::string_view::npos ? 0 : eq));
    const Args term = eq == std::string_view::npos ? Args() : splitWords(rest.substr(eq + 3));
    if (target.size() != 2 || term.empty()) {
      out.push_back("error: expect term takes TARGET = KEY [VALUE...]");
      return;
    }
    // A missing term is reported by itself, so a mistyped key is not taken for a wrong label.
    if (!engine_.localization().hasTerm(term[0])) {
      out.push_back("error: line '" + std::string(line) + "': no term " + term[0]);
      return;
    }
    // These views point into `term`, which must stay unchanged until the text has been built.
    std::vector<std::string_view> values(term.begin() + 1, term.end());
    std::string wanted;
    switch (values.size()) {
      case 0: wanted = engine_.localization().term(term[0]); break;
      case 1: wanted = engine_.localization().term(term[0], {values[0]}); break;
      case 2: wanted = engine_.localization().term(term[0], {values[0], values[1]}); break;
      default: out.push_back("error: expect term takes at most two values"); return;
    }
    // From here it is an ordinary `text` query. The wanted text goes through oneLine because
    // cmdQuery prints a label that way; otherwise a term with a line break could never match.
    expectQuery(line, "text " + target[1], oneLine(wanted), out);
    return;
  }
  // The value is everything after the first " = ", blanks included; "=" at the very end
  // expects an empty value (editors drop a trailing blank).
  std::string_view query;
  std::string_view value;
  if (const size_t eq = rest.find(" = "); eq != std::string_view::npos) {
    // In `expect get K = a = b` the query is "get K" and the value "a = b", because the first " =
    // " divides them.
    query = rest.substr(0, eq);
    value = rest.substr(eq + 3);
  } else if (rest.ends_with(" =")) {
    query = rest.substr(0, rest.size() - 2);
  } else {
    out.push_back("error: expect takes QUERY = VALUE, log PATTERN, event PATTERN or sound PATTERN");
    return;
  }
  expectQuery(line, query, value, out);
}

void Driver::expectQuery(std::string_view line, std::string_view query, std::string_view value, Out& out) {
  // The query is run as a command, so only names on this list are let through; `expect click A =
  // x` must not click. A new query command has to be added here, and to kBare if it takes no
  // target.
  static const char* const kQueries[] = {"text", "shown",     "interactable", "alpha", "image",
                                         "rect", "audio",     "get",          "has",   "scene",
                                         "date", "clipboard", "timescale",    "focus", "window"};
  const Args words = splitWords(query);
  const bool known =
      !words.empty() && std::find(std::begin(kQueries), std::end(kQueries), words[0]) != std::end(kQueries);
  // `scene NAME`, `timescale X` and `window WxH` would load and set, not read.
  const bool bare = words.size() == 1;
  // These read with no target; the others name one.
  static const char* const kBare[] = {"scene", "timescale", "focus", "date", "clipboard", "window"};
  const bool needsNoTarget = known && std::find(std::begin(kBare), std::end(kBare), words[0]) != std::end(kBare);
  // Commands without a target must stand alone, since `timescale 2` or `focus out` would change
  // the game; the others need at least one more word.
  const bool reads = known && (needsNoTarget ? bare : words.size() > 1);
  if (!reads) {
    out.push_back("error: " + std::string(line) +
                  ": not a query (text, shown, interactable, alpha, image, rect, audio TARGET; get, has KEY; scene; "
                  "date; clipboard; timescale; focus; window)");
    return;
  }
  // `seen` has to outlive `printed`, which is only a view of its first line.
  const Out seen = execute(query);
  const std::string_view printed = seen.empty() ? std::string_view("nothing") : std::string_view(seen.front());
  if (printed.starts_with("error: ")) {
    // Skips the seven characters of "error: ", so the message has the prefix once, followed by the
    // expectation and the reason.
    out.push_back("error: " + std::string(line) + ": " + std::string(printed.substr(7)));
    return;
  }
  const size_t eq = printed.find(" = ");
  // The comparison is on text, character by character: an alpha printed as 0.5 does not match an
  // expected 0.50. An answer of more than one line never matches.
  if (seen.size() == 1 && eq != std::string_view::npos && printed.substr(eq + 3) == value) return;
  out.push_back("error: " + std::string(line) + ": saw " + std::string(printed));
}

// Looks for the oldest waiting entry that fits the pattern. When none fits, the queue is left as
// it was and the error shows what was waiting.
void Driver::expectLine(std::string_view line, const char* what, std::deque<std::string>& pending,
                        std::string_view pattern, Out& out) {
  for (size_t i = 0; i < pending.size(); ++i) {
    if (!matchesPattern(pending[i], pattern)) continue;
    // Removes the match and everything before it, so expectations must follow the order in which
    // things happened. With A, B and C waiting, a match on B leaves C, and a later search for A
    // fails.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    return;
  }
  std::string seen;
  if (pending.empty()) {
    seen = std::string("no ") + what + " since the last match";
  } else {
    // The latest few are what a reader needs to see what happened instead.
    constexpr size_t kShown = 8;
    // With 10 entries waiting, `from` is 2 and the message gives the count of 10 and then the last
    // 8, divided by " | ". With 8 or fewer it is 0 and they are all shown.
    const size_t from = pending.size() > kShown ? pending.size() - kShown : 0;
    seen = std::to_string(pending.size()) + " " + what + (pending.size() == 1 ? "" : "s") + " since the last match";
    if (from > 0) seen += ", the last " + std::to_string(kShown);
    seen += ":";
    for (size_t i = from; i < pending.size(); ++i) seen += (i == from ? " " : " | ") + pending[i];
  }
  out.push_back("error: " + std::string(line) + ": saw " + seen);
}

void Driver::cmdSounds(Out& out) {
  takeSounds();
  for (const auto& p : pendingSounds_) out.push_back("sound: " + p);
  pendingSounds_.clear();
}

// The social SDK's own screens come over the game or go away, as on a phone.
void Driver::cmdSocial(const Args& a, Out& out) {
  if (a.size() != 1 || (a[0] != "hidden" && a[0] != "shown")) {
    out.push_back("error: social takes hidden or shown");
    return;
  }
  engine_.social().reportGameShown(a[0] == "shown");
}

// A file dropped on the window, as the desktop's drag and drop hands it over: the whole rest of
// the line is its path.
void Driver::cmdDrop(std::string_view line, Out& out) {
  // The path is not split, so a file name with blanks needs no quotes; quotes would become part of
  // it.
  const std::string path(afterWords(line, 1));
  if (path.empty()) {
    out.push_back("error: drop takes a file's path");
    return;
  }
  engine_.dropFile(path);
}

void Driver::cmdCall(const Args& a, Out& out) {
  std::string words;
  // The words are joined again with single blanks, so the call's text does not depend on the
  // spacing in the script.
  for (const auto& w : a) words += (words.empty() ? "" : " ") + w;
  std::string error;
  std::optional<CallSpec> call = parseCallSpec(words, error);
  // Parsing and running fill the same `error`, so one message serves both. The order of the test
  // matters: `*call` may be read only when parsing gave a value.
  if (!call || !runCall(engine_.world(), engine_.components(), *call, error)) out.push_back("error: call: " + error);
}

void Driver::cmdShot(const Args& a, Out& out) {
  if (a.size() != 1) {
    out.push_back("error: shot takes a file name");
    return;
  }
  // Where writing files is not allowed, the screenshot still goes through the same call but to the
  // null device, so the named file is not created and the command does not fail.
  if (!limits_.writeFiles) {
    engine_.saveScreenshot("/dev/null");
    return;
  }
  if (!engine_.saveScreenshot(a[0])) out.push_back("error: could not write " + a[0]);
}

}  // namespace unveil
