/*
 * Writes analytics events as short descriptions and as one-line JSON objects. toJson passes free
 * text through jsonString, which escapes control characters and uses utf8Length to replace
 * malformed bytes.
 */
#include "platform/sdk/AnalyticsEvent.hpp"

#include <cstdio>

namespace unveil {

const char* progressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  // Reached only by a value outside the enumerators.
  return "complete";
}

namespace {

// Length of the valid UTF-8 sequence at `at`, or 0.
size_t utf8Length(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  // The smallest code point that needs this length; anything lower is an overlong form.
  unsigned int minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  // Keeps the payload bits of the lead byte. For C3 A9 that is 3, and the loop makes it (3 << 6) |
  // 0x29 = 0xE9.
  unsigned int code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Refuses overlong forms (E0 80 80 gives 0, below 0x800), codes past the end of Unicode and the
  // surrogates.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// A JSON string; bytes that are not UTF-8 become U+FFFD so every line stays valid JSON.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      // Six characters and the terminator, so 8 bytes are enough.
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else if (c >= 0x80) {
      const size_t length = utf8Length(text, i);
      if (length == 0) {
        out += "\xEF\xBF\xBD";
        // Only one byte is skipped, so the next is judged afresh: E2 82 41 gives two replacement
        // characters, then "A".
        ++i;
        continue;
      }
      out.append(text.substr(i, length));
      i += length;
      continue;
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  out += '"';
  return out;
}

}  // namespace

std::string AnalyticsEvent::describe() const {
  if (kind == Kind::Design) return "design " + id;
  return std::string("progression ") + progressionStatusName(status) + " " + id;
}

std::string AnalyticsEvent::toJson(std::string_view time) const {
  std::string out = "{";
  if (!time.empty()) out += "\"time\":" + jsonString(time) + ",";
  if (kind == Kind::Design) return out + "\"type\":\"design\",\"id\":" + jsonString(id) + "}";
  // The status is one of three fixed words, so it needs no escaping.
  return out + "\"type\":\"progression\",\"status\":\"" + progressionStatusName(status) +
         "\",\"name\":" + jsonString(id) + "}";
}

}  // namespace unveil
