/*
 * Turns the program's arguments into one CommandLine, or into a message saying what is wrong.
 * parse goes through them once from left to right, stores what each option says and checks a
 * value's form as soon as it is read. The first problem fills `error` and ends the parse with
 * nullopt, so a caller gets a complete result or none. Rules between two options are checked after
 * the walk, once the order they came in no longer matters.
 */
#include "app/CommandLine.hpp"

#include <charconv>

#include "game/data/DailyDate.hpp"
#include "help/unveil.hpp"

namespace unveil {

// The text is src/app/unveil.help, which the manual page is made from too.
const char* CommandLine::usage() { return help::unveil; }

namespace {

// Both numbers must use up their side of the first 'x' completely: "540x960" passes, "540x" has no
// second number, and "540x960x2" stops at the second 'x' before the end. `w` and `h` may already
// be written when it returns false.
bool parseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto [e1, c1] = std::from_chars(text.data(), text.data() + x, w);
  auto [e2, c2] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  return c1 == std::errc() && c2 == std::errc() && e1 == text.data() + x && e2 == text.data() + text.size() && w > 0 &&
         h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves `i` onto it, so the loop does not read it
    // again as an option. A lone "-" is accepted as a value.
    auto value = [&](std::string& into) {
      // "--culture --script -" is a missing value, not a culture named "--script".
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      cl.headless = true;
    else if (a == "--watch")
      cl.watch = true;
    else if (a == "--help" || a == "-h")
      cl.help = true;
    else if (a == "--version")
      cl.version = true;
    else if (a == "--script") {
      if (!value(cl.script)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(cl.scene)) return std::nullopt;
    } else if (a == "--store") {
      if (!value(cl.store)) return std::nullopt;
    } else if (a == "--resources") {
      if (!value(cl.resources)) return std::nullopt;
    } else if (a == "--settings") {
      if (!value(cl.settings)) return std::nullopt;
    } else if (a == "--export-save") {
      if (!value(cl.exportSave)) return std::nullopt;
    } else if (a == "--import-save") {
      if (!value(cl.importSave)) return std::nullopt;
    } else if (a == "--culture") {
      if (!value(cl.culture)) return std::nullopt;
    } else if (a == "--language") {
      if (!value(cl.language)) return std::nullopt;
    } else if (a == "--set") {
      if (!value(v)) return std::nullopt;
      if (v.find('=') == std::string::npos || v.find('.') == std::string::npos) {
        error = "--set takes Class.Field=VALUE, not '" + v + "'";
        return std::nullopt;
      }
      cl.overrides.push_back(v);
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      uint64_t seed = 0;
      // An unsigned parse takes no sign, so "-1" is refused, as are trailing characters and
      // numbers too large for 64 bits.
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
      if (ec != std::errc() || end != v.data() + v.size()) {
        error = "--seed takes a whole number, not '" + v + "'";
        return std::nullopt;
      }
      cl.seed = seed;
    } else if (a == "--date") {
      if (!value(v)) return std::nullopt;
      const auto moment = game::DailyDate::parseMoment(v);
      if (!moment) {
        error = "--date takes a local date and time with its zone (2027-01-04T10:00+01:00), not '" + v + "'";
        return std::nullopt;
      }
      cl.date = CommandLine::Moment{moment->seconds, moment->utcOffset};
    } else if (a == "--window") {
      if (!value(v)) return std::nullopt;
      if (!parseSize(v, cl.windowWidth, cl.windowHeight)) {
        error = "--window takes WIDTHxHEIGHT, not '" + v + "'";
        return std::nullopt;
      }
      cl.windowGiven = true;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  if (!cl.exportSave.empty() && !cl.importSave.empty()) {
    error = "--export-save and --import-save cannot be given together";
    return std::nullopt;
  }
  return cl;
}

}  // namespace unveil
