#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace unveil {

// Text from outside (a file's contents, a path, an address, an argument) as it may stand in a
// message of one line: control characters written as escapes ("\n", "\r", "\t", "\x00"), so a
// message never carries a NUL, an end of line or a terminal's escape sequence to the console
// or the log. A text longer than `maxBytes` is cut at a character's start and ends in "…".
std::string printable(std::string_view text, size_t maxBytes = static_cast<size_t>(-1));

// Whether the text holds a control character (a NUL, an end of line, an escape).
bool hasControlCharacters(std::string_view text);

}  // namespace unveil
