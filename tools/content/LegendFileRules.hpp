#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Problem.hpp"
#include "QuestionFileRules.hpp"

namespace unveil::content {

// The champions' legend lines (`Legends`), as the game reads them: a header naming every
// language of the terms table, then exactly one row per image id of the question file with a
// text in every one of those languages. A champion without a legend in a language is an error:
// the game would show it the name alone. Whether each text fits its panel is the label fit rules'
// to say, with the texts this gives them.
class LegendFileRules {
 public:
  struct Legend {
    std::size_t line;
    long long id;
    std::string language;  // a terms table name ("Greek")
    std::string text;
  };

  explicit LegendFileRules(std::string displayFile);

  // `languages`: the terms table's languages.
  std::vector<Problem> check(std::string_view text, const std::vector<QuestionFileRules::Question>& questions,
                             const std::vector<std::string>& languages);
  // Every text that read, for the fit check.
  const std::vector<Legend>& legends() const { return legends_; }

 private:
  std::string file_;
  std::vector<Legend> legends_;
};

}  // namespace unveil::content
