/*
 * Holds a TOML roster of champions against the question lines, matching them by id. check() first
 * indexes the questions, then takes the champions in roster order and asks the game's own
 * AnswerCheck whether the written name is accepted. A last pass goes the other way and reports
 * questions whose id no champion has. The ids gathered in the first pass feed the last one, so the
 * two must keep this order.
 */
#include "WrittenNameRules.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <map>

#include "game/data/AnswerCheck.hpp"
#include "platform/text/Culture.hpp"

namespace unveil::content {

namespace {

std::string inQuotes(std::string_view text) { return "'" + std::string(text) + "'"; }

std::size_t lineOf(const toml::node& node) { return node.source().begin.line; }

}  // namespace

WrittenNameRules::WrittenNameRules(std::string rosterDisplay, std::string questionsDisplay)
    : roster_(std::move(rosterDisplay)), questions_(std::move(questionsDisplay)) {}

std::vector<Problem> WrittenNameRules::check(std::string_view roster,
                                             const std::vector<QuestionFileRules::Question>& questions,
                                             bool everyLineShown) {
  std::vector<Problem> problems;
  checked_ = 0;
  auto report = [&problems](const std::string& file, std::size_t line, std::string what) {
    problems.push_back({file, line, std::move(what)});
  };

  toml::table table;
  try {
    table = toml::parse(roster);
  } catch (const toml::parse_error& error) {
    report(roster_, error.source().begin.line, "not valid TOML: " + std::string(error.description()));
    return problems;
  }
  const toml::array* champions = table["champion"].as_array();
  if (!champions || champions->empty()) {
    report(roster_, 0, "no [[champion]] entries");
    return problems;
  }

  // The first line of each id, as the game would find it.
  std::map<long long, const QuestionFileRules::Question*> byId;
  // emplace() ignores an id that is already present, which is what keeps the first line. The map
  // points into the caller's vector, which must stay unchanged during the check.
  for (const QuestionFileRules::Question& question : questions) byId.emplace(question.id, &question);

  const Culture culture{std::string(kCulture)};
  std::map<long long, std::size_t> seen;  // id -> roster line
  for (const toml::node& node : *champions) {
    const toml::table* champion = node.as_table();
    // An id is found only when the node is a table, so champion is not null after the check below.
    const std::optional<long long> id = champion ? (*champion)["id"].value<long long>() : std::nullopt;
    if (!id) {
      report(roster_, lineOf(node), "champion without an integer id");
      continue;
    }
    const std::string label = "champion id " + std::to_string(*id);
    // The id is noted before the written name is looked at, so a champion with a missing name is
    // not reported again by the last pass as absent.
    if (const auto [at, fresh] = seen.emplace(*id, lineOf(node)); !fresh) {
      report(roster_, lineOf(node), label + " is already in the roster on line " + std::to_string(at->second));
      continue;
    }
    const toml::node* written = champion->get("written");
    const std::optional<std::string> text = written ? written->value<std::string>() : std::nullopt;
    if (!text || text->empty()) {
      // Points at the faulty value when there is one, otherwise at the champion that lacks it.
      report(roster_, written ? lineOf(*written) : lineOf(node),
             label +
                 " has no `written` name: how an English speaker writes it, with its spaces, "
                 "hyphens and apostrophes");
      continue;
    }
    const auto question = byId.find(*id);
    if (question == byId.end()) {
      // When some question lines were left out, the id may be on one of those, so its absence
      // proves nothing.
      if (everyLineShown) {
        report(roster_, lineOf(node), label + " has no line in " + questions_ + " (regenerate the question file)");
      }
      continue;
    }
    const std::vector<std::string>& names = question->second->names;
    game::AnswerCheck::Names columns{};
    // Copies no more than both sides hold: spare columns stay value-initialized and names beyond
    // the last column are ignored.
    std::copy_n(names.begin(), std::min(names.size(), columns.size()), columns.begin());
    // Counts comparisons made, whether or not the name is then accepted.
    ++checked_;
    if (!game::AnswerCheck::IsRight(culture, *text, columns)) {
      report(roster_, lineOf(*written),
             inQuotes(*text) + " (" + label + ") is judged wrong on an " + std::string(kCulture) +
                 " device: no name on " + questions_ + " line " + std::to_string(question->second->line) +
                 " accepts it as an English speaker writes it");
    }
  }
  for (const QuestionFileRules::Question& question : questions) {
    if (!seen.contains(question.id)) {
      report(questions_, question.line,
             "image id " + std::to_string(question.id) + " has no champion in " + roster_ +
                 ", so nothing shows that English speakers can answer it");
    }
  }
  return problems;
}

}  // namespace unveil::content
