/*
 * Decodes, encodes, cleans and measures UTF-8 text. sequenceLength() judges one sequence strictly;
 * when it answers 0, decode() and sanitize() ask invalidRun() how many bytes a single U+FFFD
 * stands for, so both split broken text alike. The boundary functions only step over continuation
 * bytes without judging them, so their offsets are sure to agree with decode() on well-formed text
 * only.
 */
#include "platform/text/Utf8.hpp"

namespace unveil::utf8 {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at `i`, or 0 when it is ill-formed
// (overlong forms, surrogates and code points above U+10FFFF are ill-formed).
size_t sequenceLength(std::string_view s, size_t i, char32_t& cp) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t len = 0;
  char32_t min = 0;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    len = 2;
    // The smallest value that needs this length. C0 80 decodes to 0, which is below 0x80, so the
    // final check refuses it as overlong.
    min = 0x80;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    min = 0x800;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    min = 0x10000;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + k]);
    if (!isContinuation(cc)) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (cc & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// An ill-formed sequence is replaced as a whole up to where it went wrong (its maximal
// valid prefix), so a cut-off character reads as one U+FFFD, not one per byte.
size_t invalidRun(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t need = 0;
  // Bounds for the second byte only; four lead bytes narrow them, so E0 80 is already wrong at the
  // 80 and the run is just E0.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    need = 1;
  } else if (c >= 0xE0 && c <= 0xEF) {
    need = 2;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 3;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 1;
  }
  // Starts at 1 for the lead byte, so the result is never 0 and callers' loops always advance. E2
  // 82 followed by "A" gives 2, and the "A" is read on its own.
  size_t k = 1;
  while (k <= need && i + k < s.size()) {
    const auto cc = static_cast<unsigned char>(s[i + k]);
    if (k == 1 ? (cc < low || cc > high) : !isContinuation(cc)) break;
    ++k;
  }
  return k;
}

}  // namespace

bool isWellFormed(std::string_view text) {
  char32_t cp = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t len = sequenceLength(text, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

// `i` must be below the text size, as the byte there is read unchecked.
char32_t decode(std::string_view text, size_t& i) {
  char32_t cp = 0;
  if (size_t len = sequenceLength(text, i, cp)) {
    i += len;
    return cp;
  }
  i += invalidRun(text, i);
  return 0xFFFD;
}

// Encodes without checking, so surrogates and values above U+10FFFF must be kept out by the
// caller. U+00E9 becomes C3 A9.
void append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string sanitize(std::string_view text, bool dropControls, bool dropNewlines) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const size_t len = sequenceLength(text, i, cp);
    if (len == 0) {
      append(out, 0xFFFD);
      i += invalidRun(text, i);
      continue;
    }
    const bool newline = cp == '\n' || cp == '\r';
    // CR and LF are below 0x20 too, so `dropControls` removes them, and tabs, even when
    // `dropNewlines` is false.
    const bool control = cp < 0x20 || cp == 0x7F;
    if (!(dropNewlines && newline) && !(dropControls && control)) out.append(text.substr(i, len));
    i += len;
  }
  return out;
}

size_t codePointCount(std::string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++n) decode(text, i);
  return n;
}

size_t prefixBytes(std::string_view text, size_t count) {
  size_t at = 0;
  for (size_t n = 0; n < count && at < text.size(); ++n) at = nextBoundary(text, at);
  return at;
}

size_t previousBoundary(std::string_view text, size_t at) {
  if (at == 0) return 0;
  if (at > text.size()) at = text.size();
  // Steps back at least one byte, then on to a lead byte: in "aé", three bytes long, offset 3
  // gives 1, and nextBoundary() from 1 gives 3 again.
  --at;
  while (at > 0 && isContinuation(static_cast<unsigned char>(text[at]))) --at;
  return at;
}

size_t nextBoundary(std::string_view text, size_t at) {
  if (at >= text.size()) return text.size();
  ++at;
  while (at < text.size() && isContinuation(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

}  // namespace unveil::utf8
