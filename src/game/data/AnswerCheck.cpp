#include "game/data/AnswerCheck.hpp"

#include <algorithm>
#include <string>

#include "platform/text/Culture.hpp"

namespace unveil::game {

namespace {

// The rules each column's names are stored upper-cased by; the Greek column is compared apart.
// Turkish has its own dotted and dotless I; the other languages follow the common rules.
constexpr std::string_view kTurkishRules = "tr-TR";
constexpr std::string_view kCommonRules = "en-US";

// The typed text in every form a stored name is compared with, each made once per answer.
class Typed {
 public:
  Typed(const Culture& device, std::string_view typed)
      : device_(device), composed_(Culture::toNfc(typed)), byDevice_(device.toUpper(composed_)) {}

  const std::string& composed() const { return composed_; }
  const std::string& byDevice() const { return byDevice_; }
  const std::string& byOwnRules(size_t column) {
    std::string& own = column == AnswerCheck::kTurkish ? byTurkish_ : byCommon_;
    if (own.empty())
      own = Culture(std::string(column == AnswerCheck::kTurkish ? kTurkishRules : kCommonRules)).toUpper(composed_);
    return own;
  }
  const std::string& greekFolded() {
    if (greekFolded_.empty()) greekFolded_ = Culture::foldCaseAndGreekAccents(composed_);
    return greekFolded_;
  }
  const Culture& device() const { return device_; }

 private:
  const Culture& device_;
  std::string composed_;
  std::string byDevice_;
  std::string byTurkish_;
  std::string byCommon_;
  std::string greekFolded_;
};

bool matches(Typed& typed, size_t column, std::string_view name) {
  if (name.empty()) return false;
  if (column == AnswerCheck::kGreek) {
    return typed.device().equalsIgnoreCase(typed.composed(), name) ||
           Culture::equalsIgnoreCaseAndGreekAccents(typed.composed(), name);
  }
  return typed.byDevice() == name || typed.byOwnRules(column) == name;
}

bool almost(Typed& typed, size_t column, std::string_view name) {
  if (name.empty() || Culture::graphemeCount(name) < AnswerCheck::kAlmostMinCharacters) return false;
  constexpr size_t limit = AnswerCheck::kAlmostEdits;
  if (column == AnswerCheck::kGreek)
    return AnswerCheck::EditDistance(typed.greekFolded(), Culture::foldCaseAndGreekAccents(name), limit) <= limit;
  return AnswerCheck::EditDistance(typed.byDevice(), name, limit) <= limit ||
         AnswerCheck::EditDistance(typed.byOwnRules(column), name, limit) <= limit;
}

}  // namespace

// An input method may deliver decomposed text (Hangul jamo, combining accents) while the
// question file is in NFC, so the typed text is composed first. The device's rules are tried
// first, as before; the rules of the name's own language then also count, so that a Turkish
// device upper-cases "zeus" to "ZEUS" for the English name and any device "dionysos" to
// "DİONYSOS" for the Turkish one.
bool AnswerCheck::IsRight(const Culture& culture, std::string_view typed, const Names& names) {
  return Judge(culture, typed, names) == Verdict::Right;
}

AnswerCheck::Verdict AnswerCheck::Judge(const Culture& culture, std::string_view typed, const Names& names,
                                        const Aliases& aliases) {
  Typed text(culture, typed);
  for (size_t column = 0; column < kNameCount; ++column) {
    if (matches(text, column, names[column])) return Verdict::Right;
  }
  for (const Alias& alias : aliases) {
    if (alias.column < kNameCount && matches(text, alias.column, alias.name)) return Verdict::Right;
  }
  // Only once no name matches: a typo of one name never outweighs another name typed right.
  if (text.composed().empty()) return Verdict::Wrong;
  for (size_t column = 0; column < kNameCount; ++column) {
    if (almost(text, column, names[column])) return Verdict::Almost;
  }
  for (const Alias& alias : aliases) {
    if (alias.column < kNameCount && almost(text, alias.column, alias.name)) return Verdict::Almost;
  }
  return Verdict::Wrong;
}

size_t AnswerCheck::EditDistance(std::string_view a, std::string_view b, size_t limit) {
  const std::vector<std::string_view> x = Culture::graphemes(a);
  const std::vector<std::string_view> y = Culture::graphemes(b);
  const size_t n = x.size();
  const size_t m = y.size();
  if ((n > m ? n - m : m - n) > limit) return limit + 1;
  // Three rows of the table: two back for the swap of neighbours.
  std::vector<size_t> before(m + 1), previous(m + 1), current(m + 1);
  for (size_t j = 0; j <= m; ++j) previous[j] = j;
  for (size_t i = 1; i <= n; ++i) {
    current[0] = i;
    size_t best = current[0];
    for (size_t j = 1; j <= m; ++j) {
      const size_t cost = x[i - 1] == y[j - 1] ? 0 : 1;
      size_t d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1]) d = std::min(d, before[j - 2] + 1);
      current[j] = d;
      best = std::min(best, d);
    }
    if (best > limit) return limit + 1;
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return std::min(previous[m], limit + 1);
}

}  // namespace unveil::game
