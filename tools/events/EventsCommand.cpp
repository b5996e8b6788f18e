/*
 * Shows what an event file would do for a given player, without changing any stored flag. run()
 * parses the arguments, fetch() loads the body from a file or a URL, and report() plays each line
 * through EventFile for the reward box and the social event, printing every decision and then the
 * final state. The exit code is 0 when both events read to the end, 1 when either stopped early,
 * and 2 when the command or the source could not be used.
 */
#include "EventsCommand.hpp"

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "game/online/EventFile.hpp"
#include "help/unveil-events.hpp"
#include "platform/log/Log.hpp"
#include "platform/net/HttpClient.hpp"

namespace unveil::events {

namespace {

using game::EventFile;
using Button = EventFile::Decision::Button;

struct Options {
  std::string source;
  EventsCommand::Player player;
};

bool readInt(std::string_view text, int& out) {
  const auto value = EventFile::readInteger(text);
  if (!value) return false;
  out = *value;
  return true;
}

// Empty optional on a bad command line; the reason has gone to `err`.
std::optional<Options> parse(std::span<const std::string_view> args, std::ostream& err) {
  Options options;
  bool haveSource = false;
  // Starts at 1 because args[0] is the command word, already checked by run().
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // An option in last place has no value, so it skips its own branch and ends in the
    // unknown-option message, which then adds "or a missing value".
    const bool hasValue = i + 1 < args.size();
    if (arg == "--player-id" && hasValue) {
      options.player.id = std::string(args[++i]);
    } else if ((arg == "--box-used" || arg == "--fb-given") && hasValue) {
      int& flag = arg == "--box-used" ? options.player.boxUsed : options.player.fbGiven;
      // The value is consumed whatever it looks like, so one that begins with "-" is not mistaken
      // for an option.
      if (!readInt(args[++i], flag)) {
        err << "unveil-events: " << arg << " takes an integer, not '" << args[i] << "'\n";
        return std::nullopt;
      }
    } else if (arg.starts_with("-") && arg != "-") {
      err << "unveil-events: unknown option '" << arg << "'" << (hasValue ? "" : " or a missing value") << "\n";
      return std::nullopt;
    } else if (!haveSource) {
      options.source = std::string(arg);
      haveSource = true;
    } else {
      err << "unveil-events: more than one event file given\n";
      return std::nullopt;
    }
  }
  if (!haveSource) {
    err << "unveil-events: check needs a FILE or URL\n";
    return std::nullopt;
  }
  return options;
}

bool isUrl(std::string_view source) { return source.starts_with("http://") || source.starts_with("https://"); }

// The body as the game would get it, or nothing with the reason in `error`. A file goes through
// the same size cap as a download, so the two cannot disagree.
std::optional<std::string> fetch(const std::string& source, std::string& error) {
  const HttpOptions options;
  if (isUrl(source)) {
    Log log(LogOptions{.console = false, .filePath = {}});
    HttpClient client(log, options);
    std::shared_ptr<HttpRequest> request = client.get(source);
    // The client's own time-outs end the wait.
    while (!request->done()) {
      client.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!request->ok()) {
      error = request->error();
      return std::nullopt;
    }
    return request->body();
  }
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return std::nullopt;
  }
  std::string body;
  char buffer[65536];
  // The last read usually comes up short and sets the fail state, yet its bytes still count;
  // gcount() lets them through. A 70000-byte file takes one full read of 65536 and one of 4464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    body.append(buffer, static_cast<size_t>(in.gcount()));
    // Tested after each chunk, so an oversized file is given up at most one buffer past the cap
    // instead of being loaded whole.
    if (body.size() > options.maxBody) {
      error = "response body larger than " + std::to_string(options.maxBody) + " bytes";
      return std::nullopt;
    }
  }
  return body;
}

// One event's way through the file.
struct EventRun {
  EventFile::Event event;
  const char* flagKey;
  int flagAtStart;
  // What the flag would be afterwards; kept apart from flagAtStart, which the decisions use.
  int storedFlag;
  std::string button = "as the scene left it";
  // Line number where reading ended; 0 means the event is still being read.
  int stoppedAt = 0;
};

std::string outcome(const EventFile::Reading& reading, const EventFile::Decision& d,
                    const EventsCommand::Player& player) {
  std::string text = "version " + std::to_string(reading.version);
  if (reading.event == EventFile::Event::Social) text += " for " + EventFile::quoted(reading.playerId);
  text += " → ";
  if (d.button == Button::Hide) return text + "hidden, flag reset";
  if (d.button == Button::Show) return text + "shown";
  // The button is unchanged from here on, and the rest only picks the reason: another player's id
  // first, otherwise an event already collected.
  if (reading.event == EventFile::Event::Social && reading.playerId != player.id)
    return text + "not this player, unchanged";
  return text + "already collected, unchanged";
}

}  // namespace

bool EventsCommand::report(std::string body, const Player& player, std::ostream& out) {
  EventRun runs[] = {{EventFile::Event::RewardBox, "BoxUsedSTR", player.boxUsed, player.boxUsed},
                     {EventFile::Event::Social, "FBEventGivenSTR", player.fbGiven, player.fbGiven}};
  EventFile file(std::move(body));
  EventFile::Line line;
  // The two events stop independently, so the loop runs on while at least one of them still reads.
  while ((runs[0].stoppedAt == 0 || runs[1].stoppedAt == 0) && file.next(line)) {
    const std::string at = "line " + std::to_string(line.number) + ": ";
    std::vector<std::string> said;  // per event still reading, in event order
    std::vector<std::string> stops;
    for (EventRun& run : runs) {
      if (run.stoppedAt != 0) continue;
      const EventFile::Reading reading = EventFile::read(line, run.event);
      if (reading.stops) {
        run.stoppedAt = line.number;
        stops.push_back(reading.problem);
        said.push_back(std::string(EventFile::nameOf(run.event)) + ": stops reading: " + reading.problem);
        continue;
      }
      const EventFile::Decision d = EventFile::decide(reading, run.flagAtStart, player.id);
      if (d.resetFlag) run.storedFlag = 0;
      // An unchanged result keeps the earlier state, so the last line that shows or hides the
      // button settles it.
      if (d.button != Button::Unchanged) run.button = d.button == Button::Show ? "shown" : "hidden";
      said.push_back(std::string(EventFile::nameOf(run.event)) + ": " + outcome(reading, d, player));
    }
    // A line that stops both events for one reason is told once.
    if (stops.size() == 2 && stops[0] == stops[1]) said = {"stops reading: " + stops[0]};
    for (const std::string& s : said) out << at << s << "\n";
  }
  out << "for player " << EventFile::quoted(player.id) << " with BoxUsedSTR " << player.boxUsed
      << " and FBEventGivenSTR " << player.fbGiven << " at the menu's start:\n";
  for (const EventRun& run : runs) {
    out << "  " << EventFile::nameOf(run.event) << ": " << run.button << "; " << run.flagKey << " " << run.storedFlag;
    if (run.stoppedAt != 0) out << " (reading stopped at line " << run.stoppedAt << ")";
    out << "\n";
  }
  return runs[0].stoppedAt == 0 && runs[1].stoppedAt == 0;
}

// The text is unveil-events.help, which the manual page is made from too.
void EventsCommand::usage(std::ostream& out) { out << help::events; }

int EventsCommand::run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    // Usage that was asked for goes to the normal output with code 0; a call without arguments is
    // an error, so it goes to err with code 2.
    usage(args.empty() ? err : out);
    return args.empty() ? 2 : 0;
  }
  if (args[0] != "check") {
    err << "unveil-events: unknown command '" << args[0] << "'\n";
    usage(err);
    return 2;
  }
  const auto options = parse(args, err);
  if (!options) return 2;
  std::string error;
  auto body = fetch(options->source, error);
  if (!body) {
    err << "unveil-events: " << options->source << ": " << error
        << " (the game logs this and leaves both events as they are)\n";
    return 2;
  }
  return report(std::move(*body), options->player, out) ? 0 : 1;
}

}  // namespace unveil::events
