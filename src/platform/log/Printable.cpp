/*
 * Makes text fit for a one-line message by cutting it first and escaping it afterwards, so the
 * limit counts bytes of the input and the result can be longer.
 */
#include "platform/log/Printable.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace unveil {

namespace {

// Bytes from 0x80 up are not control characters here, so UTF-8 sequences pass through unchanged.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

}  // namespace

bool hasControlCharacters(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return isControl(c); });
}

std::string printable(std::string_view text, size_t maxBytes) {
  bool cut = false;
  if (text.size() > maxBytes) {
    // With "aé" and a limit of 2, text[2] is a continuation byte, so the cut moves back to 1 and
    // gives "a…".
    size_t end = maxBytes;
    // Not inside a UTF-8 sequence: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text = text.substr(0, end);
    cut = true;
  }
  std::string out;
  out.reserve(text.size() + (cut ? 3 : 0));
  for (unsigned char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (isControl(c))
      out += fmt::format("\\x{:02x}", c);
    else
      out += static_cast<char>(c);
  }
  if (cut) out += "…";
  return out;
}

}  // namespace unveil
