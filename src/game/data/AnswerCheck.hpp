#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace unveil {
class Culture;
}  // namespace unveil

namespace unveil::game {

// Whether a typed answer names the champion of a question line. Every screen that judges an
// answer asks here, and so does the content checker, so a name the checker accepts is a name
// the game accepts.
class AnswerCheck {
 public:
  // Fields 1 to 10 of a question line, in file order: English, Portuguese, Polish, Spanish,
  // Turkish, Hungarian, Greek, Korean, Chinese, Japanese.
  static constexpr size_t kNameCount = 10;
  static constexpr size_t kGreek = 6;
  using Names = std::array<std::string_view, kNameCount>;

  // The typed text, upper-cased by `culture` (the device's) or by the rules of the name's own
  // language (Turkish for the Turkish name, the common rules for the others), must equal a
  // stored name exactly. The Greek name is compared ignoring case, and also ignoring the Greek
  // accents, as Greek capitals are written without them. Nothing is trimmed: a blank before or
  // after the name makes it wrong. An empty name in the file accepts nothing.
  static bool IsRight(const Culture& culture, std::string_view typed, const Names& names);
};

}  // namespace unveil::game
