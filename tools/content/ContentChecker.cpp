/*
 * Runs every content check over one resource folder and gathers the results in a single
 * ContentReport. Order matters in run(): the question file gives the questions and their count,
 * the terms table gives the languages, the legends need both, and the scenes need the question
 * count and the legends. Each stage reads its file through readFile(), hands the text to a rules
 * object, then appends that object's problems and copies its counts. A stage that fails leaves its
 * result empty, and the stages that depend on it skip the comparison instead of reporting the same
 * cause again.
 */
#include "ContentChecker.hpp"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "AliasFileRules.hpp"
#include "LabelFitRules.hpp"
#include "LegendFileRules.hpp"
#include "PictureFileRules.hpp"
#include "QuestionFileRules.hpp"
#include "RequiredResourceRules.hpp"
#include "ResourceFolder.hpp"
#include "SceneFileRules.hpp"
#include "SettingsRules.hpp"
#include "TermsTableRules.hpp"
#include "WrittenNameRules.hpp"
#include "platform/text/CsvReader.hpp"

namespace unveil::content {

namespace fs = std::filesystem;

namespace {

// Content files are small; anything bigger than this is not what the game expects.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

std::optional<std::string> readFile(const fs::path& file, std::vector<Problem>& problems, const std::string& display) {
  std::error_code error;
  // The error_code overload does not throw, so a file that is absent or cannot be queried becomes
  // a reported problem.
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) {
    problems.push_back({display, 0, "cannot be read: " + error.message()});
    return std::nullopt;
  }
  // Tested before anything is loaded, so an oversized file never reaches memory. Exactly 16777216
  // bytes still passes.
  if (size > kMaxFileBytes) {
    problems.push_back({display, 0,
                        "is " + std::to_string(size) +
                            " bytes, far larger than "
                            "any content file should be"});
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open leaves `in` failed without end of file, which is caught here. An empty file sets
  // the fail bit on `text` rather than on `in`, so it comes back as an empty string and its own
  // rules judge it.
  if (!in && !in.eof()) {
    problems.push_back({display, 0, "cannot be read"});
    return std::nullopt;
  }
  return std::move(text).str();
}

// The languages a terms table's header names after "Term"; its own rules report a bad header.
std::vector<std::string> termsLanguages(std::string_view text) {
  // Only the first row is read. A header "Term,A,B" gives A and B; one with a single field gives
  // no languages.
  CsvReader reader(text);
  std::string problem;
  const std::optional<CsvRow> header = reader.next(problem);
  if (!header || header->fields.size() < 2) return {};
  return {header->fields.begin() + 1, header->fields.end()};
}

// Takes the source by value: a temporary or a moved vector is handed over cheaply, while a caller
// that still needs its list passes a copy.
void append(std::vector<Problem>& to, std::vector<Problem> from) {
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

// Only stores the paths; nothing on disk is touched until run().
ContentChecker::ContentChecker(fs::path resources, std::string resourcesDisplay, fs::path requiredList,
                               std::string requiredDisplay, fs::path roster, std::string rosterDisplay)
    : resources_(std::move(resources)),
      resourcesDisplay_(std::move(resourcesDisplay)),
      requiredList_(std::move(requiredList)),
      requiredDisplay_(std::move(requiredDisplay)),
      roster_(std::move(roster)),
      rosterDisplay_(std::move(rosterDisplay)) {}

// Holds the roster against the questions already read. A missing or unreadable roster is reported
// and leaves the count of written names at 0.
void ContentChecker::checkWrittenNames(const QuestionFileRules& questions, const std::string& questionsDisplay,
                                       ContentReport& report) const {
  std::error_code error;
  if (!fs::is_regular_file(roster_, error)) {
    report.problems.push_back({rosterDisplay_, 0,
                               "roster is missing: it says how English "
                               "speakers write each champion's name"});
  } else if (const auto roster = readFile(roster_, report.problems, rosterDisplay_)) {
    WrittenNameRules names(rosterDisplay_, questionsDisplay);
    append(report.problems, names.check(*roster, questions.questions(), questions.everyLineShown()));
    report.writtenNames = names.checkedCount();
  }
}

ContentReport ContentChecker::run() const {
  ContentReport report;
  const ResourceFolder folder(resources_, resourcesDisplay_);
  std::vector<QuestionFileRules::Question> questionList;

  if (const auto questions = folder.find("MyData")) {
    const std::string display = folder.displayOf(*questions);
    if (const auto text = readFile(*questions, report.problems, display)) {
      QuestionFileRules rules(folder, display);
      // check() has to come before the counts and questions(), since the rules object only
      // receives the text here.
      append(report.problems, rules.check(*text));
      report.questions = rules.questionCount();
      report.pictures = rules.pictureCount();
      // A question line already reported would be reported again as a legend without a champion.
      if (rules.everyLineShown()) questionList = rules.questions();
      // Without questions there is nothing to hold the written names against.
      if (!rules.questions().empty()) checkWrittenNames(rules, display, report);
      // The other names are optional: without them only the ten names answer.
      if (const auto aliases = folder.find("Aliases")) {
        const std::string aliasDisplay = folder.displayOf(*aliases);
        if (const auto aliasText = readFile(*aliases, report.problems, aliasDisplay)) {
          AliasFileRules aliasRules(aliasDisplay);
          // Uses rules.questions() rather than questionList, so aliases are still checked when
          // everyLineShown() is false and the legend check is skipped.
          append(report.problems, aliasRules.check(*aliasText, rules.questions()));
          report.aliases = aliasRules.aliasCount();
        }
      }
    }
  } else {
    // The run goes on without questions: questionList stays empty and the count stays 0, which
    // switches off the legend check and the level count comparison in the scenes.
    report.problems.push_back({folder.display("MyData.txt"), 0, "question file is missing"});
  }

  // Stays empty when the terms table is missing, unreadable or has a bad header, and
  // checkLegends() then returns at once.
  std::vector<std::string> languages;
  const fs::path terms = resources_ / "Localization" / "Terms.csv";
  const std::string termsDisplay = folder.display("Localization/Terms.csv");
  std::error_code error;
  if (!fs::is_regular_file(terms, error)) {
    report.problems.push_back({termsDisplay, 0, "terms table is missing"});
  } else if (const auto text = readFile(terms, report.problems, termsDisplay)) {
    TermsTableRules rules(termsDisplay);
    // Kept in a local first because the line numbers are looked at before the list is moved into
    // the report.
    std::vector<Problem> problems = rules.check(*text);
    // A header the game refuses names no languages to hold the legends against.
    if (std::none_of(problems.begin(), problems.end(), [](const Problem& p) { return p.line <= 1; })) {
      languages = termsLanguages(*text);
    }
    append(report.problems, std::move(problems));
    report.terms = rules.termCount();
  }
  // Needs both the questions and the languages from above; its result goes on to checkScenes().
  const Legends legends = checkLegends(folder, questionList, languages, report);

  if (!fs::is_regular_file(requiredList_, error)) {
    report.problems.push_back({requiredDisplay_, 0, "list of required resources is missing"});
  } else if (const auto text = readFile(requiredList_, report.problems, requiredDisplay_)) {
    RequiredResourceRules rules(folder, requiredDisplay_);
    append(report.problems, rules.check(*text));
    report.requiredResources = rules.resourceCount();
  }

  // The settings are optional: without them the game runs on its built-in values.
  const fs::path settings = resources_ / "settings.toml";
  if (fs::is_regular_file(settings, error)) {
    const std::string display = folder.display("settings.toml");
    if (const auto text = readFile(settings, report.problems, display)) {
      append(report.problems, SettingsRules(folder, display).check(*text));
    }
  }
  // Comes after the question and legend stages, because it reads report.questions and lays the
  // legend texts out in labels.
  checkScenes(folder, legends, report);
  append(report.problems, PictureFileRules(folder).check());
  return report;
}

// Without questions or languages there is nothing to hold the legends against; the question file
// and the terms table are reported for that.
ContentChecker::Legends ContentChecker::checkLegends(const ResourceFolder& folder,
                                                     const std::vector<QuestionFileRules::Question>& questions,
                                                     const std::vector<std::string>& languages,
                                                     ContentReport& report) const {
  // Returned empty on each early exit, so checkScenes() can pass it on without asking whether the
  // legends were checked.
  Legends legends;
  if (questions.empty() || languages.empty()) return legends;
  const auto file = folder.find("Legends");
  if (!file) {
    report.problems.push_back({folder.display("Legends.csv"), 0,
                               "legend table is missing: no champion would show a legend (tools/gen_legends.py "
                               "writes it)"});
    return legends;
  }
  legends.display = folder.displayOf(*file);
  // If reading fails, the display name is set but there are no texts, and the problem is already
  // in the report.
  if (const auto text = readFile(*file, report.problems, legends.display)) {
    LegendFileRules rules(legends.display);
    append(report.problems, rules.check(*text, questions, languages));
    legends.texts = rules.legends();
    report.legends = legends.texts.size();
  }
  return legends;
}

// Every scene file, in name order.
void ContentChecker::checkScenes(const ResourceFolder& folder, const Legends& legends, ContentReport& report) const {
  const fs::path dir = resources_ / "scenes";
  std::error_code error;
  // A folder without scenes is no problem here: no scene or label is counted.
  if (!fs::is_directory(dir, error)) return;
  std::vector<fs::path> files;
  // Subfolders are not entered. If the folder cannot be opened, the iterator starts at its end and
  // the list stays empty.
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (entry.is_regular_file(error) && entry.path().extension() == ".toml") files.push_back(entry.path());
  }
  // Directory order is unspecified, so sorting keeps the order of the reported problems the same
  // from run to run.
  std::sort(files.begin(), files.end());
  // Without questions there is nothing to hold the level count against.
  const auto questions = report.questions > 0 ? std::optional<std::size_t>(report.questions) : std::nullopt;
  std::vector<std::string> readable;
  for (const fs::path& file : files) {
    const std::string display = folder.display("scenes/" + file.filename().string());
    if (const auto text = readFile(file, report.problems, display)) {
      const std::vector<Problem> problems = SceneFileRules(folder, display).check(*text, questions);
      // Scenes are passed on by stem: "scenes/a.toml" becomes "a".
      if (problems.empty()) readable.push_back(file.stem().string());
      append(report.problems, problems);
      // Counts each scene file that could be read, including those with problems.
      ++report.scenes;
    }
  }
  // Only a scene that reads cleanly can be built to lay its labels out.
  LabelFitRules labels(folder);
  // The legends must be set before check(), which lays them out in the labels that show them.
  labels.setLegends(legends.texts, legends.display);
  append(report.problems, labels.check(readable));
  report.labels = labels.labelCount();
}

}  // namespace unveil::content
