/*
 * Cuts the body of an event file into lines and works out what each line means for one of the two
 * events. The object itself only keeps the place in the body: next() hands out a line, then the
 * static read() checks it and takes out the version, and the static decide() turns that reading
 * and the player's stored flag into a button change and a flag reset. Because those two steps hold
 * no state, the same line can be read for either event. Problems come back as text in the reading,
 * for the caller to report.
 */
#include "game/online/EventFile.hpp"

#include <limits>

#include "platform/text/Utf8.hpp"

namespace unveil::game {

namespace {

// Each count is the highest field index read plus one: index 3 for the reward box, index 5 for the
// social event. Neither may exceed kKeptFields, or read() would index past the fields that were
// kept.
constexpr size_t kBoxFields = 4;
constexpr size_t kSocialFields = 6;
constexpr size_t kQuotedBytes = 40;

bool isAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Covers only the characters beyond ASCII; spaceAt() settles every byte below 0x80 before asking
// here.
bool isUnicodeSpace(char32_t c) {
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

// The byte length of the white space character at `i` (0 when there is none there).
size_t spaceAt(std::string_view text, size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) return isAsciiSpace(c) ? 1 : 0;
  size_t next = i;
  // decode() moves `next` past the character, so the difference is its length in bytes: 2 for
  // U+00A0, 3 for U+3000.
  const char32_t cp = utf8::decode(text, next);
  return isUnicodeSpace(cp) ? next - i : 0;
}

// The length of the white space character that ends just before `end` (0 when there is none).
size_t spaceBefore(std::string_view text, size_t end) {
  // Steps back to where the last character starts, then accepts it only if the white space found
  // there ends exactly at `end`. `end` must be above 0, which both callers check first.
  const size_t start = utf8::previousBoundary(text, end);
  return spaceAt(text, start) == end - start ? end - start : 0;
}

// Why `line` is not text, or empty when it is.
std::string notTextReason(std::string_view line) {
  // The first bad byte wins, and the UTF-8 check runs only when the scan finds none. Columns count
  // bytes from 1, not characters.
  for (size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c == 0) return "a NUL byte at column " + std::to_string(i + 1);
    // Tabs and carriage returns pass as white space, so a line ended by CR LF is still text;
    // trim() takes the CR off later.
    if ((c < 0x20 && !isAsciiSpace(c)) || c == 0x7F)
      return "a control character (\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15] +
             ") at column " + std::to_string(i + 1);
  }
  if (!utf8::isWellFormed(line)) return "bytes that are not UTF-8";
  return {};
}

// Counts every field but stores only the first kKeptFields, so a line with thousands of commas
// costs no more memory than one with six fields. Empty fields count: "a,,b" gives 3, "a," gives 2
// and an empty text gives 1.
std::vector<std::string> cutFields(std::string_view text, size_t& count) {
  std::vector<std::string> fields;
  count = 0;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    ++count;
    if (fields.size() < EventFile::kKeptFields)
      fields.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

std::string fieldsNeeded(const EventFile::Line& line, size_t needed) {
  // An empty line still counts as one field, so it is told apart by its text.
  if (line.text.empty()) return "the line is empty";
  return "the line has " + std::to_string(line.fieldCount) + (line.fieldCount == 1 ? " field, " : " fields, ") +
         std::to_string(needed) + " fields needed";
}

// The version in `field`, or the reason the reading stops.
bool readVersion(const EventFile::Line& line, size_t field, EventFile::Reading& reading) {
  // The caller must have checked the field count already, as the index is used unchecked.
  if (auto version = EventFile::readInteger(line.fields[field])) {
    reading.version = *version;
    return true;
  }
  reading.stops = true;
  reading.problem =
      "field " + std::to_string(field) + " is not an integer (" + EventFile::quoted(line.fields[field]) + ")";
  return false;
}

}  // namespace

EventFile::EventFile(std::string body) : body_(std::move(body)) {}

bool EventFile::next(Line& line) {
  if (done_) return false;
  const std::string_view body(body_);
  const size_t feed = body.find('\n', at_);
  const std::string_view raw = body.substr(at_, feed == std::string_view::npos ? std::string_view::npos : feed - at_);
  // The end is kept in done_ and not judged from at_: after a final line feed at_ already equals
  // the body's size, yet one empty line is still to come.
  if (feed == std::string_view::npos) {
    done_ = true;
    at_ = body.size();
  } else {
    at_ = feed + 1;
  }
  // Callers pass the same Line again and again; without this reset, a line that is not text would
  // still carry the fields of the line before it.
  line = Line{};
  line.number = ++number_;
  line.notText = notTextReason(raw);
  line.isText = line.notText.empty();
  // A line that is not text is never cut: nothing of it is used, and it may be any size.
  if (!line.isText) return true;
  line.text = std::string(trim(raw));
  line.fields = cutFields(line.text, line.fieldCount);
  return true;
}

EventFile::Reading EventFile::read(const Line& line, Event event) {
  Reading reading;
  reading.event = event;
  reading.line = line.number;
  // Checked before the field count: a line that is not text has no text and a count of 0, and
  // would otherwise be reported as empty.
  if (!line.isText) {
    reading.stops = true;
    reading.problem = "the line is not text: " + line.notText;
    return reading;
  }
  const size_t needed = event == Event::RewardBox ? kBoxFields : kSocialFields;
  if (line.fieldCount < needed) {
    reading.stops = true;
    reading.problem = fieldsNeeded(line, needed);
    return reading;
  }
  if (event == Event::RewardBox) {
    readVersion(line, 3, reading);
  } else if (readVersion(line, 5, reading)) {
    // The id is taken with any blanks around it, and decide() compares it exactly, so " abc" does
    // not match "abc".
    reading.playerId = line.fields[4];
  }
  return reading;
}

// A version other than 1 hides the button and resets the flag for everyone, whoever the line
// names. A version of 1 can show the button but never hides it. With a flag of 1 at the start, a
// line of version 2 followed by one of version 1 hides the button and leaves it hidden, because
// the flag passed in does not follow the reset.
EventFile::Decision EventFile::decide(const Reading& reading, int flagAtStart, std::string_view playerId) {
  Decision d;
  if (reading.stops) return d;
  if (reading.version != kClientEventVersion) {
    d.button = Decision::Button::Hide;
    d.resetFlag = true;
    return d;
  }
  const bool forThisPlayer = reading.event == Event::RewardBox || reading.playerId == playerId;
  if (flagAtStart == 0 && forThisPlayer) d.button = Decision::Button::Show;
  return d;
}

std::string_view EventFile::trim(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size()) {
    const size_t n = spaceAt(text, begin);
    if (n == 0) break;
    begin += n;
  }
  size_t end = text.size();
  // For text made only of white space, begin has already reached the end, so this loop does not
  // run and the result is empty.
  while (end > begin) {
    const size_t n = spaceBefore(text, end);
    if (n == 0) break;
    end -= n;
  }
  return text.substr(begin, end - begin);
}

std::optional<int32_t> EventFile::readInteger(std::string_view field) {
  while (!field.empty() && spaceAt(field, 0) > 0) field.remove_prefix(spaceAt(field, 0));
  while (!field.empty() && spaceBefore(field, field.size()) > 0) field.remove_suffix(spaceBefore(field, field.size()));
  bool negative = false;
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
    negative = field.front() == '-';
    field.remove_prefix(1);
  }
  // A sign with no digits after it ends here.
  if (field.empty()) return std::nullopt;
  // Digits only: from_chars alone would take a second sign or stop early at a letter.
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  int64_t magnitude = 0;
  for (char c : field) {
    magnitude = magnitude * 10 + (c - '0');
    // The bound is tested after each digit, so a very long number stops the loop long before 64
    // bits could overflow. It lets 2147483648 through because that is the magnitude of the
    // smallest 32-bit value; the check below then accepts it with a minus sign and refuses it
    // without one.
    if (magnitude > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::string EventFile::quoted(std::string_view field) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  // The limit counts bytes of the field, not of the output: 40 control bytes become 160 characters
  // between the quotes.
  for (size_t i = 0; i < field.size() && i < kQuotedBytes; ++i) {
    const auto c = static_cast<unsigned char>(field[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (field.size() > kQuotedBytes) out += "...";
  return out + "\"";
}

const char* EventFile::nameOf(Event event) { return event == Event::RewardBox ? "reward box" : "social event"; }

}  // namespace unveil::game
