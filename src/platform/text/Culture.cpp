#include "platform/text/Culture.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/text/Utf8.hpp"

namespace unveil {

namespace {

constexpr const char* kFallback = "en-US";
// The Greek accents as combining marks: tonos decomposes to the acute, dialytika to the diaeresis.
constexpr char16_t kTonos = 0x0301;
constexpr char16_t kDialytika = 0x0308;

// POSIX locale names carry an encoding and a modifier ("tr_TR.UTF-8@euro") that BCP 47 has no place for.
std::string toLanguageTag(std::string name) {
  name = name.substr(0, name.find_first_of(".@"));
  for (char& c : name)
    if (c == '_') c = '-';
  if (name.empty() || name == "C" || name == "POSIX") return kFallback;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(name, status);
  if (U_FAILURE(status) || locale.isBogus() || std::string_view(locale.getLanguage()).empty()) return kFallback;
  std::string tag = locale.toLanguageTag<std::string>(status);
  return U_SUCCESS(status) && !tag.empty() ? tag : kFallback;
}

// ICU replaces invalid UTF-8 with U+FFFD, so any bytes are safe to pass.
icu::UnicodeString fromUtf8(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

icu::UnicodeString normalized(const icu::Normalizer2* normalizer, const icu::UnicodeString& text) {
  UErrorCode status = U_ZERO_ERROR;
  if (!normalizer) return text;
  icu::UnicodeString out = normalizer->normalize(text, status);
  return U_SUCCESS(status) ? out : text;
}

const icu::Normalizer2* nfd() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFDInstance(status);
  return U_SUCCESS(status) ? normalizer : nullptr;
}

const icu::Normalizer2* nfc() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
  return U_SUCCESS(status) ? normalizer : nullptr;
}

// One character-break iterator per thread, made on first use; null when ICU cannot make one.
icu::BreakIterator* characterBreaks() {
  thread_local const std::unique_ptr<icu::BreakIterator> breaks = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return breaks.get();
}

// Calls visit(begin, end) with the byte range of each grapheme cluster in order, until it
// returns false. Ill-formed bytes read as U+FFFD, as everywhere. Should ICU fail, each code
// point is a cluster of its own.
template <class Visit>
void forEachCluster(std::string_view utf8, Visit&& visit) {
  if (utf8.empty()) return;
  icu::BreakIterator* breaks = characterBreaks();
  UErrorCode status = U_ZERO_ERROR;
  UText text = UTEXT_INITIALIZER;
  utext_openUTF8(&text, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
  if (breaks && U_SUCCESS(status)) breaks->setText(&text, status);
  if (!breaks || U_FAILURE(status)) {
    for (size_t at = 0; at < utf8.size();) {
      const size_t next = utf8::nextBoundary(utf8, at);
      if (!visit(at, next)) break;
      at = next;
    }
  } else {
    for (int32_t begin = breaks->first(), end = breaks->next(); end != icu::BreakIterator::DONE;
         begin = end, end = breaks->next()) {
      if (!visit(static_cast<size_t>(begin), static_cast<size_t>(end))) break;
    }
  }
  utext_close(&text);
}

// Nothing drawn, no room taken: controls, format characters and the default-ignorable code
// points (white space, tabs and line breaks included, is told apart before).
bool invisible(char32_t c) {
  const auto cp = static_cast<UChar32>(c);
  const int8_t type = u_charType(cp);
  return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || u_hasBinaryProperty(cp, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

enum class Look { Invisible, Blank, Visible };

Look lookOf(std::string_view cluster) {
  Look look = Look::Invisible;
  for (size_t i = 0; i < cluster.size();) {
    const char32_t c = utf8::decode(cluster, i);
    if (u_isUWhiteSpace(static_cast<UChar32>(c)))
      look = Look::Blank;
    else if (!invisible(c))
      return Look::Visible;
  }
  return look;
}

}  // namespace

Culture::Culture(std::string name) : name_(toLanguageTag(std::move(name))) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(name_, status);
  localeId_ = U_SUCCESS(status) ? locale.getName() : "en_US";
  const std::string_view language = U_SUCCESS(status) ? locale.getLanguage() : "en";
  turkic_ = language == "tr" || language == "az";
}

std::string Culture::fromEnvironment() {
  for (const char* variable : {"LC_ALL", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return toLanguageTag(value);
  }
  return kFallback;
}

const std::string& Culture::name() const { return name_; }

std::string Culture::toUpper(std::string_view utf8) const {
  icu::UnicodeString text = fromUtf8(utf8);
  text.toUpper(icu::Locale(localeId_.c_str()));
  return toUtf8(text);
}

std::string Culture::toLower(std::string_view utf8) const {
  icu::UnicodeString text = fromUtf8(utf8);
  text.toLower(icu::Locale(localeId_.c_str()));
  return toUtf8(text);
}

// Canonical caseless form: normalized, folded, decomposed, so "é" typed as one character or as
// e + accent compares equal. Turkish and Azeri fold the composed İ to i, so their text is composed
// before folding; elsewhere it is decomposed first, as Unicode's caseless matching asks.
std::string Culture::caseFold(std::string_view utf8) const {
  icu::UnicodeString text = normalized(turkic_ ? nfc() : nfd(), fromUtf8(utf8));
  text.foldCase(turkic_ ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT);
  return toUtf8(normalized(nfd(), text));
}

bool Culture::equalsIgnoreCase(std::string_view a, std::string_view b) const { return caseFold(a) == caseFold(b); }

std::string Culture::foldCaseAndGreekAccents(std::string_view utf8) {
  // Folding turns final sigma into sigma; decomposed, the accents are marks of their own.
  icu::UnicodeString text = normalized(nfd(), fromUtf8(utf8));
  text.foldCase(U_FOLD_CASE_DEFAULT);
  text = normalized(nfd(), text);
  icu::UnicodeString out;
  for (int32_t i = 0; i < text.length(); ++i) {
    const char16_t c = text.charAt(i);
    if (c != kTonos && c != kDialytika) out.append(c);
  }
  return toUtf8(out);
}

bool Culture::equalsIgnoreCaseAndGreekAccents(std::string_view a, std::string_view b) {
  return foldCaseAndGreekAccents(a) == foldCaseAndGreekAccents(b);
}

std::string Culture::toNfc(std::string_view utf8) { return toUtf8(normalized(nfc(), fromUtf8(utf8))); }

size_t Culture::codePointCount(std::string_view text) { return utf8::codePointCount(text); }

size_t Culture::graphemeCount(std::string_view text) {
  size_t n = 0;
  forEachCluster(text, [&](size_t, size_t) {
    ++n;
    return true;
  });
  return n;
}

std::vector<std::string_view> Culture::graphemes(std::string_view text) {
  std::vector<std::string_view> out;
  forEachCluster(text, [&](size_t begin, size_t end) {
    out.push_back(text.substr(begin, end - begin));
    return true;
  });
  return out;
}

size_t Culture::graphemePrefixBytes(std::string_view text, size_t count) {
  if (count == 0) return 0;
  size_t n = 0;
  size_t cut = text.size();
  forEachCluster(text, [&](size_t, size_t end) {
    if (++n < count) return true;
    cut = end;
    return false;
  });
  return cut;
}

size_t Culture::characterCount(std::string_view text) {
  size_t n = 0;
  forEachCluster(text, [&](size_t begin, size_t end) {
    if (lookOf(text.substr(begin, end - begin)) != Look::Invisible) ++n;
    return true;
  });
  return n;
}

bool Culture::hasVisibleCharacter(std::string_view text) {
  bool visible = false;
  forEachCluster(text, [&](size_t begin, size_t end) {
    visible = lookOf(text.substr(begin, end - begin)) == Look::Visible;
    return !visible;
  });
  return visible;
}

std::string Culture::trimmed(std::string_view text) {
  size_t first = text.size();
  size_t last = 0;
  forEachCluster(text, [&](size_t begin, size_t end) {
    if (lookOf(text.substr(begin, end - begin)) == Look::Visible) {
      first = std::min(first, begin);
      last = end;
    }
    return true;
  });
  return first < last ? std::string(text.substr(first, last - first)) : std::string();
}

}  // namespace unveil
