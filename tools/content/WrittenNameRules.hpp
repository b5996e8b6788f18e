#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Problem.hpp"
#include "QuestionFileRules.hpp"

namespace unveil::content {

// A champion belongs in the quiz only when the name as an English speaker writes it, with its
// spaces, hyphens and apostrophes, is right by the game's own answer check on an en-US device.
// The tile form alone proves nothing: "WILLIAMTELL" is not what anyone types. The roster holds
// that written form (`written`); the question file holds the names the game compares with.
class WrittenNameRules {
 public:
  static constexpr std::string_view kCulture = "en-US";

  WrittenNameRules(std::string rosterDisplay, std::string questionsDisplay);

  // `questions` are the question file's usable lines; `everyLineShown` says they are all of
  // its lines, so a champion missing from them is really missing.
  std::vector<Problem> check(std::string_view roster, const std::vector<QuestionFileRules::Question>& questions,
                             bool everyLineShown);
  // Champions whose written name was held against their question line.
  std::size_t checkedCount() const { return checked_; }

 private:
  std::string roster_;
  std::string questions_;
  std::size_t checked_ = 0;
};

}  // namespace unveil::content
