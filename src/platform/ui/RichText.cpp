/*
 * Turns tagged text into a flat list of styled spans. parse() scans once from left to right,
 * collecting characters into a run; a recognised tag closes that run and starts another in the
 * style the stack then gives. Whatever is not recognised falls through to the plain character
 * path, so bad markup shows as typed and parsing cannot fail. escape() is the inverse for plain
 * text: parsing its result gives the same characters back without any styling.
 */
#include "platform/ui/RichText.hpp"
#include "platform/scene/ComponentRegistry.hpp"

#include "platform/ui/UiDeclarations.hpp"

#include <cctype>
#include <charconv>
#include <optional>

namespace unveil {

namespace {

bool isHexColor(std::string_view v) {
  // The length is that of '#' with six digits, or eight when alpha is given.
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  for (size_t i = 1; i < v.size(); ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
  }
  return true;
}

std::string_view unquote(std::string_view v) {
  // The size check keeps a lone quote mark from counting as both the opening and the closing one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},      {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},
    {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
};

std::optional<Color> parseColor(std::string_view v) {
  v = unquote(v);
  // Names are matched exactly, in lower case; an unknown one yields nothing, and the whole tag
  // then shows literally.
  if (isHexColor(v)) return Color::hex(v);
  for (const auto& n : kNamedColors) {
    if (n.name == v) return n.color;
  }
  return std::nullopt;
}

std::optional<int> parseSize(std::string_view v) {
  v = unquote(v);
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The whole value must be a number from 1 to 1000: "12px" stops early at 'p' and is refused, as
  // is an empty value.
  if (ec != std::errc() || end != v.data() + v.size() || n <= 0 || n > 1000) return std::nullopt;
  return n;
}

// The open tags, innermost last; each closing tag must close the innermost tag of its kind.
struct StyleStack {
  // Bold and italic need only a depth, while colours and sizes must remember the outer value to
  // return to. The kinds are independent, so tags may overlap: in "<b><color=red>x</b>y</color>"
  // the y is still red but no longer bold.
  int bold = 0;
  int italic = 0;
  std::vector<Color> colors;
  std::vector<int> sizes;

  TextSpan current() const {
    TextSpan s;
    s.bold = bold > 0;
    s.italic = italic > 0;
    if (!colors.empty()) {
      s.hasColor = true;
      s.color = colors.back();
    }
    if (!sizes.empty()) s.size = sizes.back();
    return s;
  }

  // Applies `tag` (without the angle brackets); false when it is not a tag we know, so it shows literally.
  bool apply(std::string_view tag) {
    if (tag == "b") return ++bold, true;
    if (tag == "i") return ++italic, true;
    // The check comes before the comma expression, so a closing tag with nothing open changes
    // nothing and returns false.
    if (tag == "/b") return bold > 0 && (--bold, true);
    if (tag == "/i") return italic > 0 && (--italic, true);
    if (tag == "/color") return !colors.empty() && (colors.pop_back(), true);
    if (tag == "/size") return !sizes.empty() && (sizes.pop_back(), true);
    if (tag.starts_with("color=")) {
      auto c = parseColor(tag.substr(6));
      return c && (colors.push_back(*c), true);
    }
    if (tag.starts_with("size=")) {
      auto n = parseSize(tag.substr(5));
      return n && (sizes.push_back(*n), true);
    }
    return false;
  }
};

struct Entity {
  std::string_view text;
  char ch;
};
constexpr Entity kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};

}  // namespace

std::string RichText::escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default: out += c;
    }
  }
  return out;
}

std::vector<TextSpan> RichText::parse(std::string_view markup) {
  std::vector<TextSpan> spans;
  StyleStack stack;
  TextSpan run = stack.current();
  size_t i = 0;
  while (i < markup.size()) {
    const char c = markup[i];
    if (c == '<') {
      const size_t close = markup.find('>', i + 1);
      const size_t nextOpen = markup.find('<', i + 1);
      // A '<' followed by another '<' before any '>' is an ordinary character. In "1 < 2 <b>x</b>"
      // the first one shows and the bold tag still works.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
        StyleStack tried = stack;
        if (tried.apply(markup.substr(i + 1, close - i - 1))) {
          // The run carries the old style, so it is stored before the new one begins; empty runs
          // are dropped, and "<b></b>" adds no span.
          if (!run.text.empty()) spans.push_back(std::move(run));
          stack = std::move(tried);
          run = stack.current();
          i = close + 1;
          continue;
        }
      }
    } else if (c == '&') {
      bool matched = false;
      for (const auto& e : kEntities) {
        if (markup.substr(i).starts_with(e.text)) {
          run.text += e.ch;
          // Skips the whole entity, so the resolved character is not read again: "&amp;lt;" shows
          // as "&lt;" and not as '<'.
          i += e.text.size();
          matched = true;
          break;
        }
      }
      if (matched) continue;
    }
    run.text += c;
    ++i;
  }
  // Tags still open at the end need no closing; the last run simply keeps their style.
  if (!run.text.empty()) spans.push_back(std::move(run));
  return spans;
}

std::string RichText::visibleText() const {
  std::string out;
  for (const TextSpan& s : parse(text())) out += s.text;
  return out;
}

void RichText::declare(Declaration<RichText>& d) { declareText(d); }

UNVEIL_REGISTER_COMPONENT(RichText)

}  // namespace unveil
