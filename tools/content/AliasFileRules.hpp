#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Problem.hpp"
#include "QuestionFileRules.hpp"

namespace unveil::content {

// The champions' other names (`Aliases`): one line per image id of the question file, each
// entry "lang:NAME" written as that language's column stores names, so a player who types it is
// judged right. No other name may also name another champion (by its ten names or its own other
// names), or one answer would be right for two levels.
class AliasFileRules {
 public:
  explicit AliasFileRules(std::string displayFile);

  std::vector<Problem> check(std::string_view text, const std::vector<QuestionFileRules::Question>& questions);
  std::size_t aliasCount() const { return aliases_; }

 private:
  std::string file_;
  std::size_t aliases_ = 0;
};

}  // namespace unveil::content
