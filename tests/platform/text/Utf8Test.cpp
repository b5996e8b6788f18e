#include "platform/text/Utf8.hpp"

#include <gtest/gtest.h>

namespace unveil {
namespace {

// The content checker refuses files by this, so a slip would pass bad content silently.
TEST(Utf8, OnlyWellFormedTextIsWellFormed) {
  EXPECT_TRUE(utf8::isWellFormed("ZEUS Δίας 제우스 宙斯 \xF0\x9F\x98\x80"));
  EXPECT_TRUE(utf8::isWellFormed(""));
  EXPECT_TRUE(utf8::isWellFormed("\xEF\xBF\xBD"));  // U+FFFD written as itself
  const char* const bad[] = {
      "\xC0\xAF",          // overlong "/"
      "\xE0\x80\xAF",      // overlong "/" in three bytes
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xE2\x82",          // cut short
      "\x80",              // continuation without a lead
      "ok\xFF",            // a byte that never starts a sequence
  };
  for (const char* text : bad) {
    EXPECT_FALSE(utf8::isWellFormed(text)) << text;
    EXPECT_NE(utf8::sanitize(text, false, false), text) << "sanitize must agree: " << text;
  }
}

}  // namespace
}  // namespace unveil
