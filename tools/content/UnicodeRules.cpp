/*
 * Answers questions about UTF-8 text: whether it is well formed, whether it is in NFC, and how it
 * reads in upper case for a locale. The first is decoded by hand; the others convert to ICU's
 * UTF-16 string. That conversion puts U+FFFD in place of malformed bytes instead of failing, so
 * validity has to be checked first.
 */
#include "UnicodeRules.hpp"

#include <cstdint>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace unveil::content {

namespace {

icu::UnicodeString fromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Length of the sequence a lead byte starts, or 0 for a byte that cannot lead one.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms, and leads above F4 would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

bool UnicodeRules::isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = sequenceLength(lead);
    if (length == 0 || i + length > text.size()) return false;
    // The mask keeps the lead's payload bits, 0x0F for length 3. E2 82 AC goes 0x2, 0x82, 0x20AC.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Length 2 needs no test here, as sequenceLength already refuses C0 and C1.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

bool UnicodeRules::isNfc(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return false;
  const UBool normalized = nfc->isNormalized(fromUtf8(utf8), status);
  return U_SUCCESS(status) && normalized;
}

std::string UnicodeRules::toUpper(std::string_view utf8, const char* locale) {
  icu::UnicodeString text = fromUtf8(utf8);
  // The locale changes the result: "i" becomes "İ" in Turkish and "I" in English.
  text.toUpper(icu::Locale(locale));
  std::string upper;
  text.toUTF8String(upper);
  return upper;
}

}  // namespace unveil::content
