#pragma once

#include <string>
#include <string_view>

namespace unveil::content {

// The text rules the game's answer check depends on, answered by ICU exactly as the
// platform's culture-aware text does on a device.
class UnicodeRules {
public:
  static bool isValidUtf8(std::string_view text);
  // Both expect valid UTF-8.
  static bool isNfc(std::string_view utf8);
  static std::string toUpper(std::string_view utf8, const char* locale);
};

}  // namespace unveil::content
