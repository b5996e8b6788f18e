#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Text.hpp"

namespace unveil {

// A label whose text carries tags: <b>…</b>, <i>…</i>, <color=#RRGGBB[AA]>…</color>,
// <size=N>…</size>. "&lt;", "&gt;" and "&amp;" stand for '<', '>' and '&'. Anything that is not
// a well-formed tag shows literally. Text from a player or a server goes through escape()
// before it is put into a rich label, so it can never turn into tags.
class RichText : public Text {
  UNVEIL_COMPONENT(RichText)

 public:
  RichText() = default;
  explicit RichText(std::string text) : Text(std::move(text)) {}
  RichText(const RichText&) = default;

  // '<' → "&lt;", '&' → "&amp;" (and '>' → "&gt;"): the parser turns them back into the characters.
  static std::string escape(std::string_view text);
  void setPlainText(std::string text) override { setText(escape(text)); }
  // The styled stretches of `markup`.
  static std::vector<TextSpan> parse(std::string_view markup);
  // The text the player sees, without tags and with entities resolved.
  std::string visibleText() const;

 protected:
  std::vector<TextSpan> spans() const override { return parse(text()); }
};

}  // namespace unveil
