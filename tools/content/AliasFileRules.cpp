/*
 * Checks the text of an alias file against the questions already read. check() first builds a map
 * from each champion name, in the form answers are compared in, to the image id that owns it. It
 * then walks the lines once and adds every well-written alias to that same map, so an alias is
 * held against the questions' names and all aliases before it. A fault in the line itself drops
 * the whole line, while a fault in one entry drops only that entry.
 */
#include "AliasFileRules.hpp"

#include <map>
#include <set>

#include "game/data/AnswerCheck.hpp"
#include "game/data/DataReader.hpp"
#include "platform/text/Culture.hpp"

namespace unveil::content {

namespace {

using game::AnswerCheck;

// The form two names are the same answer in: Greek folded as the answer check compares it,
// every other column exactly as stored.
std::string sameAnswerKey(std::size_t column, std::string_view name) {
  // The key carries no column, so the same spelling in two languages counts as one name.
  return column == AnswerCheck::kGreek ? Culture::foldCaseAndGreekAccents(name) : std::string(name);
}

// Plain letters, blanks, hyphens and apostrophes: what an English keyboard types.
bool typedInEnglish(std::string_view name) {
  // Works byte by byte, so lower case, digits, dots and every byte of a non-ASCII letter are
  // refused.
  for (const char c : name) {
    if (!((c >= 'A' && c <= 'Z') || c == ' ' || c == '-' || c == '\'')) return false;
  }
  return true;
}

// Why a stored alias is not written as players write it, or nothing.
std::string miswritten(std::size_t column, std::string_view name) {
  if (Culture::toNfc(name) != name) return "is not in Unicode NFC";
  // front() and back() need a name that is not empty.
  if (name.front() == ' ' || name.back() == ' ' || name.find("  ") != std::string_view::npos) return "has stray blanks";
  if (column == AnswerCheck::kEnglish) {
    if (!typedInEnglish(name)) return "is not written in capitals A-Z with blanks, hyphens or apostrophes";
    return {};
  }
  // sameAnswerKey() folds Greek case and accents before comparing, so no casing is demanded here.
  if (column == AnswerCheck::kGreek) return {};
  const Culture own{std::string(AnswerCheck::kLanguageCodes[column])};
  if (own.toUpper(name) != name) return "is not stored upper-cased by its language's rules";
  return {};
}

}  // namespace

AliasFileRules::AliasFileRules(std::string displayFile) : file_(std::move(displayFile)) {}

std::vector<Problem> AliasFileRules::check(std::string_view text,
                                           const std::vector<QuestionFileRules::Question>& questions) {
  std::vector<Problem> problems;
  // Starts again from zero, so aliasCount() speaks of the latest call only.
  aliases_ = 0;
  // Every name that answers a champion, and whose it is.
  std::map<std::string, long long> owner;
  std::set<long long> ids;
  for (const QuestionFileRules::Question& question : questions) {
    ids.insert(question.id);
    for (std::size_t column = 0; column < question.names.size() && column < AnswerCheck::kNameCount; ++column) {
      // emplace keeps the first owner: a name shared by two questions stays with the earlier one
      // and is not reported here.
      if (!question.names[column].empty()) owner.emplace(sameAnswerKey(column, question.names[column]), question.id);
    }
  }
  std::map<long long, std::size_t> seen;
  std::size_t lineNumber = 0;
  for (std::string_view line : game::DataReader::Lines(text)) {
    // Counted before blank lines are skipped, so reported numbers match the file.
    ++lineNumber;
    if (line.empty()) continue;
    const auto parsed = game::DataReader::ParseAliasLine(line);
    if (!parsed) {
      problems.push_back({file_, lineNumber, "the line does not start with an image id"});
      continue;
    }
    const std::string label = "image id " + std::to_string(parsed->imageId);
    if (const auto [at, fresh] = seen.emplace(parsed->imageId, lineNumber); !fresh) {
      problems.push_back({file_, lineNumber, label + " already has its line " + std::to_string(at->second)});
      continue;
    }
    if (!ids.contains(parsed->imageId)) {
      problems.push_back({file_, lineNumber, label + " has no question line"});
      continue;
    }
    for (const std::string& refused : parsed->refused) {
      problems.push_back({file_, lineNumber, "'" + refused + "' (" + label + ") is no language code and name"});
    }
    for (const AnswerCheck::Alias& alias : parsed->aliases) {
      // Counts miswritten and clashing aliases too, but not the refused entries above.
      ++aliases_;
      const std::string quoted = "'" + alias.name + "' (" + label + ")";
      if (const std::string why = miswritten(alias.column, alias.name); !why.empty()) {
        problems.push_back({file_, lineNumber, quoted + " " + why});
        // A miswritten alias never enters the map, so it cannot cause a clash later.
        continue;
      }
      // An alias that repeats a name of its own champion finds the same id and passes. On a clash
      // the first owner stays in the map.
      const auto [at, fresh] = owner.emplace(sameAnswerKey(alias.column, alias.name), parsed->imageId);
      if (!fresh && at->second != parsed->imageId) {
        problems.push_back({file_, lineNumber,
                            quoted + " also names image id " + std::to_string(at->second) +
                                ": an answer is right for one champion only"});
      }
    }
  }
  return problems;
}

}  // namespace unveil::content
