#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Problem.hpp"

namespace unveil::content {

// The localization terms table (Localization/Terms.csv): a term per record and its text in
// each interface language. A term without text in some language would show an empty label
// to the players of that language.
class TermsTableRules {
 public:
  static constexpr std::string_view kHeader =
      "Term,English (United States),Portuguese (Brazil),German (Germany),Turkish,Spanish,Polish,Hungarian,Greek,"
      "Korean,Chinese (Simplified),Japanese";

  explicit TermsTableRules(std::string displayFile);

  std::vector<Problem> check(std::string_view text);
  std::size_t termCount() const { return terms_; }

 private:
  bool checkHeader(const std::vector<std::string>& fields, std::size_t line, bool bom);
  void report(std::size_t line, std::string what);

  std::string file_;
  std::vector<Problem> problems_;
  std::size_t terms_ = 0;
};

}  // namespace unveil::content
