#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unveil {

// The terms table's messages with plural forms ("{0, plural, one {# key} other {# keys}} for
// {1} IP") filled with values, where ICU's message formatting is not at hand: the browser build
// carries ICU's common library without its data. It reads what the terms use, numbered
// arguments plain ({1}) or plural ({0, plural, =0 {…} one {…} few {…} many {…} other {…}}, '#'
// standing for the number), and picks the form by the CLDR cardinal rules of the eleven
// interface languages; a number is written with the language's grouping, as ICU writes it. The
// tests hold it to ICU's own result for every message of the shipped table.
class PluralMessage {
 public:
  // `locale` is a language tag of the interface languages ("pl-PL", "pt-BR"); a value that is a
  // whole number is a number. Nothing for a text that is no such message.
  static std::optional<std::string> format(std::string_view text, std::string_view locale,
                                           const std::vector<std::string_view>& values);
  // The CLDR plural category of the whole number `n` in `locale`: "one", "few", "many" or "other".
  static std::string_view category(long long n, std::string_view locale);
  // The value as a message's number: a whole decimal number of at most 19 characters ("-12").
  static std::optional<long long> wholeNumber(std::string_view text);
  // `n` with the locale's grouping separator ("2,147,483,647", "10 000"), as ICU writes it.
  static std::string number(long long n, std::string_view locale);
};

}  // namespace unveil
