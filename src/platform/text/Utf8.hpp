#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace unveil::utf8 {

// Byte offsets are always at code point boundaries in text that went through sanitize().

// Well-formed UTF-8: every ill-formed sequence becomes U+FFFD. With `dropControls`, C0
// control characters and DEL are removed too; with `dropNewlines`, CR and LF are.
std::string sanitize(std::string_view text, bool dropControls, bool dropNewlines);
// No ill-formed sequence at all: sanitize() would leave the text as it is (bar controls).
bool isWellFormed(std::string_view text);
// Each ill-formed sequence counts as the one U+FFFD it reads as.
size_t codePointCount(std::string_view text);
// Byte length of the first `count` code points (the whole text when it has fewer).
size_t prefixBytes(std::string_view text, size_t count);
// The boundary before / after the code point at byte offset `at`.
size_t previousBoundary(std::string_view text, size_t at);
size_t nextBoundary(std::string_view text, size_t at);
void append(std::string& out, char32_t codePoint);
// The code point at byte `i`, moving `i` past it; an ill-formed sequence reads as one U+FFFD
// (as sanitize() would replace it), so broken text still lays out.
char32_t decode(std::string_view text, size_t& i);

}  // namespace unveil::utf8
