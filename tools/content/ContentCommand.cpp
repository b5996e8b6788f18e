/*
 * Turns the command line into one of two jobs: `check` runs ContentChecker over a resources
 * folder, and `daily` names the champion drawn for a date. run() looks for a help option first,
 * then picks the job, and fills each path that was not given with a default. Exit code 0 means
 * success or help, 1 means the content was read but found wanting, and 2 means a bad command line
 * or input that cannot be used. Results and single problems go to `out`, while usage errors and
 * the closing count of problems go to `err`.
 */
#include "ContentCommand.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "ContentChecker.hpp"
#include "game/data/DailyDate.hpp"
#include "game/data/DailyRule.hpp"
#include "game/data/DataReader.hpp"
#include "help/unveil-content.hpp"
#include "platform/engine/Paths.hpp"
#include "platform/resources/FileReader.hpp"
#include "platform/text/CsvReader.hpp"

namespace unveil::content {

namespace fs = std::filesystem;

namespace {

// An unset path means the option was not given, and run() then picks the default. A path given as
// an empty string counts as set.
struct Options {
  std::optional<std::string> resources;
  std::optional<std::string> required;
  std::optional<std::string> roster;
  bool unsure = false;
};

// Empty optional on a bad command line; the reason has gone to `err`.
std::optional<Options> parse(std::span<const std::string_view> args, std::ostream& err) {
  Options options;
  // Starts at 1 because args[0] is the command word itself.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // The next argument is taken as the value whatever it looks like. As the last argument,
    // "--required" has no value and falls through to the unknown option message.
    if (arg == "--required" && i + 1 < args.size()) {
      options.required = std::string(args[++i]);
    } else if (arg.starts_with("--required=")) {
      // 11 is the length of "--required=", so "--required=a.txt" gives "a.txt". The 9 for
      // "--roster=" works the same way.
      options.required = std::string(arg.substr(11));
    } else if (arg == "--roster" && i + 1 < args.size()) {
      options.roster = std::string(args[++i]);
    } else if (arg.starts_with("--roster=")) {
      options.roster = std::string(arg.substr(9));
    } else if (arg == "--unsure") {
      options.unsure = true;
    } else if (arg.starts_with("-") && arg != "-") {
      // A lone "-" does not come here; it is taken as the name of the resources folder.
      err << "unveil-content: unknown option '" << arg << "'\n";
      return std::nullopt;
    } else if (!options.resources) {
      options.resources = std::string(arg);
    } else {
      err << "unveil-content: more than one resources folder given\n";
      return std::nullopt;
    }
  }
  return options;
}

// A "resources" folder in the working directory wins over the shipped one. If neither is found,
// the plain name is returned, so the caller's error message has something to show.
std::string defaultResources() {
  std::error_code error;
  if (fs::is_directory("resources", error)) return "resources";
  // Installed, or run from the build tree: the game's own resources.
  if (std::string shipped = Paths::shippedResources(); !shipped.empty()) return shipped;
  return "resources";
}

// The translations marked as wanting a native speaker's look (Localization/Unsure.csv, written by
// tools/gen_terms.py), one line each: FILE:LINE: TERM, LANGUAGE.
void listUnsure(const std::string& resources, std::ostream& out) {
  const std::string file = (fs::path(resources) / "Localization" / "Unsure.csv").generic_string();
  const FileReader::Result read = FileReader::read(file);
  if (!read.ok()) {
    // Goes to `out` and leaves the exit code alone, since the list is only extra information.
    out << file << ":0: no list of unsure translations\n";
    return;
  }
  CsvReader reader(read.text);
  std::string problem;
  reader.next(problem);  // the header
  while (!reader.atEnd()) {
    // Taken before next() moves the reader on, so the message points to where the row begins.
    const int line = reader.line();
    const std::optional<CsvRow> row = reader.next(problem);
    // Rows that do not hold exactly a term and a language are passed over without a message.
    if (!row || row->fields.size() != 2) continue;
    out << file << ":" << line << ": " << row->fields[0] << ", " << row->fields[1]
        << ": wants a native speaker's look\n";
  }
}

// Adds an "s" for every count but 1: "0 terms", "1 term", "2 terms". It suits only words with a
// regular plural.
std::string countOf(std::size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

// `daily DATE [RESOURCES_DIR]`: the champion of the daily puzzle on a local date, as the game
// draws it from the question file.
int daily(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  // args[0] is "daily" itself, so two or three entries mean a date with or without a folder.
  if (args.size() < 2 || args.size() > 3) {
    err << "unveil-content: daily takes a date (2027-01-04) and an optional resources folder\n";
    return 2;
  }
  const std::optional<int> day = game::DailyDate::parseDay(args[1]);
  if (!day) {
    err << "unveil-content: '" << args[1] << "' is not a date (2027-01-04)\n";
    return 2;
  }
  const std::string resources = args.size() == 3 ? std::string(args[2]) : defaultResources();
  const std::string file = (fs::path(resources) / (std::string(game::DataReader::kQuestionFile) + ".txt")).string();
  const FileReader::Result read = FileReader::read(file);
  if (read.status != FileReader::Status::Read) {
    err << "unveil-content: the question file " << file << " cannot be read\n";
    return 2;
  }
  const int roster = game::DailyRule::rosterOf(read.text);
  const int question = game::DailyRule::questionOf(*day, roster);
  // A negative index means no champion could be drawn. It must be caught before the cast to size_t
  // below, which would turn it into a huge index.
  if (question < 0) {
    err << "unveil-content: the question file " << file << " holds no champion\n";
    return 1;
  }
  const std::vector<std::string> fields =
      game::DataReader::GetLineStr(game::DataReader::Lines(read.text)[static_cast<size_t>(question)]);
  // The first field is printed as the picture and the second as the champion. A line with too few
  // fields shows "?" in their place.
  out << game::DailyDate::format(*day) << ": " << (fields.size() > 1 ? fields[1] : std::string("?")) << " (line "
      << question + 1 << " of " << roster << ", picture " << (fields.empty() ? std::string("?") : fields[0]) << ")\n";
  return 0;
}

}  // namespace

// The text is unveil-content.help, which the manual page is made from too.
void ContentCommand::usage(std::ostream& out) { out << help::content; }

int ContentCommand::run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  // Looks through all arguments before any is interpreted, so a help option wins wherever it
  // stands, even after `daily`.
  for (const std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") {
      usage(out);
      return 0;
    }
  }
  if (!args.empty() && args.front() == "daily") return daily(args, out, err);
  // With no arguments only the usage text is printed; a wrong command word is named first. Both
  // end with 2.
  if (args.empty() || args.front() != "check") {
    if (!args.empty()) err << "unveil-content: unknown command '" << args.front() << "'\n";
    usage(err);
    return 2;
  }
  const std::optional<Options> options = parse(args, err);
  if (!options) {
    usage(err);
    return 2;
  }
  // value_or() evaluates its argument in any case, so defaultResources() runs even when a folder
  // was given.
  const std::string resources = options->resources.value_or(defaultResources());
  std::error_code error;
  if (!fs::is_directory(resources, error)) {
    err << "unveil-content: '" << resources << "' is not a folder\n";
    return 2;
  }
  // The default lists are looked for next to the resources folder: "a/resources" leads to
  // "a/tools/roster/champions.toml". The ".." is resolved in the text alone, without following
  // symbolic links.
  auto besideResources = [&resources](const fs::path& relative) {
    return (fs::path(resources) / ".." / relative).lexically_normal().generic_string();
  };
  const std::string required = options->required.value_or(besideResources("tools/content/required_resources.txt"));
  const std::string roster = options->roster.value_or(besideResources("tools/roster/champions.toml"));

  // Each path is passed twice, as the place to read and as the name shown in problems.
  const ContentReport report = ContentChecker(resources, resources, required, required, roster, roster).run();
  // Printed ahead of the problems and without effect on the exit code.
  if (options->unsure) listUnsure(resources, out);
  for (const Problem& problem : report.problems) out << problem.text() << '\n';
  if (!report.problems.empty()) {
    err << "unveil-content: " << countOf(report.problems.size(), "problem") << " in " << resources << '\n';
    return 1;
  }
  // Reached only when no problem was reported, which is what lets the line claim that every text
  // fits.
  out << "unveil-content: " << resources << " is sound: " << countOf(report.questions, "question") << ", "
      << countOf(report.pictures, "picture") << ", " << countOf(report.terms, "term") << ", "
      << countOf(report.requiredResources, "required resource") << ", " << countOf(report.scenes, "scene") << " ("
      << countOf(report.labels, "label") << ", every text fits in every language), "
      << countOf(report.writtenNames, "champion") << " answerable as written in English, "
      << countOf(report.legends, "legend line") << "\n";
  return 0;
}

}  // namespace unveil::content
