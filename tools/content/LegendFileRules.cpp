/*
 * Checks a legend table against the question file and the languages of the terms table. The game's
 * own parser reads the text first and its complaints become problems; then header languages are
 * compared in both directions, and rows are matched to questions by image id. Texts that pass are
 * gathered in legends_, which each check() empties before it starts, so legends() speaks for the
 * latest call.
 */
#include "LegendFileRules.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "game/data/LegendTable.hpp"

namespace unveil::content {

LegendFileRules::LegendFileRules(std::string displayFile) : file_(std::move(displayFile)) {}

std::vector<Problem> LegendFileRules::check(std::string_view text,
                                            const std::vector<QuestionFileRules::Question>& questions,
                                            const std::vector<std::string>& languages) {
  std::vector<Problem> problems;
  legends_.clear();
  const game::LegendTable::Parsed parsed = game::LegendTable::Parse(text);
  for (const std::string& problem : parsed.problems) {
    // "line N: what", as the reader writes it.
    std::size_t line = 0;
    std::string what = problem;
    if (problem.starts_with("line ")) {
      const std::size_t colon = problem.find(": ");
      line = static_cast<std::size_t>(std::stoul(problem.substr(5, colon - 5)));
      what = problem.substr(colon + 2);
    }
    problems.push_back({file_, line, what});
  }
  for (const std::string& language : parsed.languages) {
    if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
      problems.push_back({file_, 1, "\"" + language + "\" is no language of the terms table"});
    }
  }
  std::vector<std::size_t> columns;  // the header column of each terms table language
  for (const std::string& language : languages) {
    const auto at = std::find(parsed.languages.begin(), parsed.languages.end(), language);
    if (at == parsed.languages.end()) {
      // Says nothing when the parser found no languages but did report problems, as those already
      // explain the missing header.
      if (!parsed.languages.empty() || parsed.problems.empty()) {
        problems.push_back({file_, 1, "has no column for " + language + ": its players would see no legend"});
      }
      // One past the last header column, which keeps columns[i] paired with languages[i].
      columns.push_back(parsed.languages.size());
    } else {
      columns.push_back(static_cast<std::size_t>(at - parsed.languages.begin()));
    }
  }

  std::map<long long, std::size_t> questionLines;
  for (const auto& question : questions) questionLines.emplace(question.id, question.line);
  std::map<long long, std::size_t> seen;
  for (const game::LegendTable::Row& row : parsed.rows) {
    const auto line = static_cast<std::size_t>(row.line);
    const std::string champion = "image id " + std::to_string(row.imageId);
    if (!questionLines.contains(row.imageId)) {
      problems.push_back({file_, line, champion + " is no question of the question file"});
      continue;
    }
    // emplace keeps the first row's line, so later repeats all point back to it and add no texts.
    if (const auto [at, fresh] = seen.emplace(row.imageId, line); !fresh) {
      problems.push_back({file_, line, champion + " already has a legend on line " + std::to_string(at->second)});
      continue;
    }
    for (std::size_t i = 0; i < languages.size(); ++i) {
      if (columns[i] >= row.texts.size()) continue;
      const std::string& legend = row.texts[columns[i]];
      if (legend.empty()) {
        problems.push_back({file_, line, champion + " has no legend in " + languages[i]});
      } else {
        legends_.push_back({line, row.imageId, languages[i], legend});
      }
    }
  }
  // Without header languages every question would be listed here as well.
  if (!parsed.languages.empty()) {
    for (const auto& [id, line] : questionLines) {
      if (!seen.contains(id)) {
        problems.push_back(
            {file_, 0,
             "image id " + std::to_string(id) + " (question line " + std::to_string(line) + ") has no legend"});
      }
    }
  }
  return problems;
}

}  // namespace unveil::content
