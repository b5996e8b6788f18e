/*
 * Fills a message's numbered arguments and picks plural forms without calling ICU. format() walks
 * the text once, copying ordinary characters and handling each braced argument as a unit. The
 * argument's value is parsed as a whole number, which decides both the plural category and the
 * grouped digits. A chosen plural form goes through format() again, so arguments inside it are
 * filled by the same code. Text it cannot read gives nullopt for the whole message, not a partial
 * result.
 */
#include "platform/text/PluralMessage.hpp"

namespace unveil {

namespace {

// "pt-BR" and "pt_BR" both give "pt"; a tag without a separator is returned whole.
std::string_view language(std::string_view locale) { return locale.substr(0, locale.find_first_of("-_")); }

// The argument's number at `at` ("{12"), moving past it.
std::optional<size_t> argumentNumber(std::string_view text, size_t& at) {
  size_t n = 0;
  const size_t start = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') n = n * 10 + static_cast<size_t>(text[at++] - '0');
  // No digit at all has to differ from argument 0, so it gives nullopt.
  if (at == start) return std::nullopt;
  return n;
}

void skipBlanks(std::string_view text, size_t& at) {
  while (at < text.size() && text[at] == ' ') ++at;
}

// From an opening brace: the index of its closing one, or npos.
size_t closingBrace(std::string_view text, size_t open) {
  // Nested braces raise the depth, so in "{0, plural, one {# key}}" the first '}' brings it from 2
  // to 1 and the second ends the search.
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) return i;
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<long long> PluralMessage::wholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 19) return std::nullopt;
  size_t i = text[0] == '-' ? 1 : 0;
  // A lone "-" has no digits and is not a number.
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return text[0] == '-' ? -value : value;
}

std::string_view PluralMessage::category(long long n, std::string_view locale) {
  const std::string_view lang = language(locale);
  // The category ignores the sign: -1 is "one" just as 1 is.
  const unsigned long long i = static_cast<unsigned long long>(n < 0 ? -n : n);
  if (lang == "ko" || lang == "zh" || lang == "ja") return "other";
  if (lang == "pl") {
    if (i == 1) return "one";
    const unsigned long long d = i % 10;
    const unsigned long long h = i % 100;
    // The last two digits exclude the teens: 22 and 104 are "few", while 12 and 112 are "many".
    if (d >= 2 && d <= 4 && (h < 12 || h > 14)) return "few";
    return "many";
  }
  if (lang == "pt") {
    if (i <= 1) return "one";
    if (i % 1000000 == 0) return "many";
    return "other";
  }
  if (lang == "es") {
    if (i == 1) return "one";
    // Zero also divides evenly by a million, so it is excluded here and falls to "other".
    if (i != 0 && i % 1000000 == 0) return "many";
    return "other";
  }
  // English, German, Turkish, Hungarian, Greek.
  return i == 1 ? "one" : "other";
}

std::string PluralMessage::number(long long n, std::string_view locale) {
  const std::string_view lang = language(locale);
  std::string separator = ",";
  if (lang == "pt" || lang == "de" || lang == "tr" || lang == "es" || lang == "el") separator = ".";
  if (lang == "pl" || lang == "hu") separator = "\u00a0";
  // Negating after the cast to unsigned yields the magnitude even for the lowest long long, whose
  // positive counterpart does not fit the signed type.
  const std::string digits =
      std::to_string(n < 0 ? -static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n));
  std::string out = n < 0 ? "-" : "";
  if (digits.size() < 4) return out + digits;
  for (size_t k = 0; k < digits.size(); ++k) {
    // A separator goes in where the digits left are a multiple of three: 1234567 gets one at k = 1
    // (6 left) and k = 4 (3 left), giving 1,234,567.
    if (k > 0 && (digits.size() - k) % 3 == 0) out += separator;
    out += digits[k];
  }
  return out;
}

std::optional<std::string> PluralMessage::format(std::string_view text, std::string_view locale,
                                                 const std::vector<std::string_view>& values) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'') {
      // '' is an apostrophe, and so is one before an ordinary letter ("You've"); one before a
      // brace would start a quoted part, which none of the terms needs.
      const char next = i + 1 < text.size() ? text[i + 1] : '\0';
      if (next == '{' || next == '}' || next == '#' || next == '|') return std::nullopt;
      out += '\'';
      if (next == '\'') ++i;
      continue;
    }
    if (text[i] != '{') {
      out += text[i];
      continue;
    }
    const size_t close = closingBrace(text, i);
    if (close == std::string_view::npos) return std::nullopt;
    size_t at = i + 1;
    skipBlanks(text, at);
    const std::optional<size_t> arg = argumentNumber(text, at);
    // An argument without a value rejects the message instead of leaving the placeholder in the
    // text.
    if (!arg || *arg >= values.size()) return std::nullopt;
    const std::string_view value = values[*arg];
    const std::optional<long long> n = wholeNumber(value);
    skipBlanks(text, at);
    if (text[at] == '}') {
      // "1234" comes out grouped, "1.5" as it was given. Inserted text is not scanned again, so
      // braces inside a value stay literal.
      out += n ? number(*n, locale) : std::string(value);
      i = close;
      continue;
    }
    if (text[at] != ',' || !n) return std::nullopt;
    ++at;
    skipBlanks(text, at);
    if (text.substr(at, 6) != "plural") return std::nullopt;
    at += 6;
    skipBlanks(text, at);
    if (text[at] != ',') return std::nullopt;
    ++at;
    // The forms: a selector and its text in braces, the exact number first, then the category.
    const std::string_view wanted = category(*n, locale);
    // The forms may come in any order, so all are read before choosing; a repeated selector keeps
    // its last form.
    std::optional<std::string_view> exact, byCategory, other;
    while (at < close) {
      skipBlanks(text, at);
      if (at >= close) break;
      const size_t open = text.find('{', at);
      if (open == std::string_view::npos || open > close) return std::nullopt;
      std::string_view selector = text.substr(at, open - at);
      while (!selector.empty() && selector.back() == ' ') selector.remove_suffix(1);
      const size_t end = closingBrace(text, open);
      if (end == std::string_view::npos || end > close) return std::nullopt;
      const std::string_view form = text.substr(open + 1, end - open - 1);
      if (selector.starts_with('=')) {
        // "=0" is compared by value; a selector that does not parse gives nullopt, which cannot
        // equal n here.
        if (wholeNumber(selector.substr(1)) == n) exact = form;
      } else if (selector == wanted) {
        byCategory = form;
      }
      // Kept apart from the chain above, so "other" is noted as the fallback even when it is also
      // the wanted category.
      if (selector == "other") other = form;
      at = end + 1;
    }
    const std::optional<std::string_view> chosen = exact ? exact : byCategory ? byCategory : other;
    if (!chosen) return std::nullopt;
    // '#' is the number; the form may hold other arguments of its own.
    std::string form;
    for (char c : *chosen) {
      if (c == '#')
        form += number(*n, locale);
      else
        form += c;
    }
    // With value 5 in English, "# keys" has become "5 keys" by now; this pass fills any further
    // arguments and resolves apostrophes.
    const std::optional<std::string> filled = format(form, locale, values);
    if (!filled) return std::nullopt;
    out += *filled;
    i = close;
  }
  return out;
}

}  // namespace unveil
