/*
 * Turns the player store's entries into a checksummed text file and back, and carries out the
 * export and restore built on that. Going out, exportStore picks a free name, write makes the
 * text, and a temporary file is renamed into place. Coming in, readFile hands the bytes to parse,
 * which checks the framing and the checksum before it reads any key, then tests each key against
 * StoreCatalogue. A failed read travels as a Read with a refusal and a detail, and restore tests
 * ok() before it touches the store.
 */
#include "game/data/SaveFile.hpp"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "game/data/Balances.hpp"
#include "game/data/GameSceneKeys.hpp"
#include "game/data/PPrefsConstants.hpp"
#include "game/data/SingleScreenKeys.hpp"
#include "game/data/StoreCatalogue.hpp"
#include "platform/resources/Crc32.hpp"
#include "platform/resources/FileReader.hpp"

namespace unveil::game {

namespace {

constexpr std::string_view kMagic = "unveil-save";
constexpr char kHex[] = "0123456789ABCDEF";

// Filled from the last digit backwards and padded with zeros: 0x2a gives "0000002a". parse counts
// on exactly eight digits when it measures the last line.
std::string hex8(uint32_t value) {
  std::string out(8, '0');
  for (int n = 7; n >= 0; --n, value >>= 4) out[static_cast<size_t>(n)] = "0123456789abcdef"[value & 15];
  return out;
}

std::string lineNumber(size_t index) { return "line " + std::to_string(index + 1); }

// Quotes bytes so that unquote gives back the same ones. A quote or backslash gets a backslash
// before it, and a byte outside printable ASCII becomes four characters: a newline is written
// \x0A, so a value cannot break its line.
std::string escaped(std::string_view bytes) {
  std::string out = "\"";
  // With a signed char, bytes from 0x80 up would be negative and index kHex out of bounds.
  for (const unsigned char c : bytes) {
    if (c == '"' || c == '\\')
      out += {'\\', static_cast<char>(c)};
    else if (c >= 0x20 && c < 0x7f)
      out += static_cast<char>(c);
    else
      out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
  }
  return out + "\"";
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads a quoted string at the start of `line`, taking it off; false when it is badly formed.
bool unquote(std::string_view& line, std::string& out) {
  if (line.empty() || line[0] != '"') return false;
  size_t at = 1;
  out.clear();
  while (at < line.size()) {
    const char c = line[at];
    if (c == '"') {
      // The line moves on only here, so a failed call leaves it whole, though out may hold the
      // part already read. From "CurrentIP" 120, out gets CurrentIP and the line keeps the space
      // and the 120.
      line.remove_prefix(at + 1);
      return true;
    }
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
    if (c != '\\') {
      out += c;
      ++at;
      continue;
    }
    if (at + 1 >= line.size()) return false;
    const char next = line[at + 1];
    if (next == '"' || next == '\\') {
      out += next;
      at += 2;
    } else if (next == 'x' && at + 3 < line.size() && hexDigit(line[at + 2]) >= 0 && hexDigit(line[at + 3]) >= 0) {
      // \xC3 gives 12 * 16 + 3 = 195, the byte 0xC3.
      out += static_cast<char>(hexDigit(line[at + 2]) * 16 + hexDigit(line[at + 3]));
      at += 4;
    } else {
      return false;
    }
  }
  return false;
}

// The whole text must be one number that fits T: from_chars skips no blanks, takes no plus sign or
// 0x, and reports overflow as an error, while the end test turns away "12a". A minus sign passes
// only for signed types.
template <class T>
bool readNumber(std::string_view text, T& value, int base = 10) {
  if (text.empty() || text.size() > 20) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size();
}

// The file's lines, without what ends them (a "\r" from another system's line ends, trailing blanks).
std::vector<std::string_view> linesOf(std::string_view text) {
  // These views point into text, whose bytes must outlive them.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    lines.push_back(line);
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  return lines;
}

bool isPlainAscii(std::string_view text) {
  for (const unsigned char c : text)
    if (c < 0x20 || c >= 0x7f) return false;
  return true;
}

// Starts from a fresh Read, so a refused one carries no entries, even when parse had already
// collected some.
SaveFile::Read refused(SaveFile::Refusal refusal, std::string detail) {
  SaveFile::Read read;
  read.refusal = refusal;
  read.detail = std::move(detail);
  return read;
}

}  // namespace

// gameVersion and date go in unescaped, so they must already fit what parse accepts: at most 40
// printable ASCII characters, and a YYYY-MM-DD date.
std::string SaveFile::write(const PlayerStore::Entries& entries, std::string_view gameVersion, std::string_view date) {
  std::string body = std::string(kMagic) + " " + std::to_string(kFormatVersion) + "\ngame " + std::string(gameVersion) +
                     "\ndate " + std::string(date) + "\n";
  for (const auto& [key, value] : entries) {
    if (const int* number = std::get_if<int>(&value))
      body += "int " + escaped(key) + " " + std::to_string(*number) + "\n";
    else
      body += "str " + escaped(key) + " " + escaped(std::get<std::string>(value)) + "\n";
  }
  // Only body is summed: the two comment lines in front and the end line stay outside, which
  // matches the span parse sums.
  Crc32 crc;
  crc.add(body);
  return "# Unveil saved game: one player's progress. Restore it in the game's settings (Restore progress)\n"
         "# or with: unveil --import-save FILE. A line changed by hand makes the file refused.\n" +
         body + "end " + std::to_string(entries.size()) + " crc32 " + hex8(crc.value()) + "\n";
}

SaveFile::Read SaveFile::parse(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return refused(Refusal::Empty, "the file is empty");
  if (text.size() > kMaxBytes) return refused(Refusal::TooLarge, "the file is larger than a save can be");
  const std::vector<std::string_view> lines = linesOf(text);
  size_t at = 0;
  while (at < lines.size() && (lines[at].empty() || lines[at].starts_with('#'))) ++at;
  if (at == lines.size()) return refused(Refusal::NotASave, "it holds nothing but comments");
  // The first line says whose file it is and in which version; nothing else is read before it.
  const std::string_view first = lines[at];
  int version = 0;
  // The name is 11 characters, so with a space and one digit the shortest line accepted has 13.
  // The rest must be a number whole: "unveil-save 1x" is refused.
  if (!first.starts_with(kMagic) || first.size() < kMagic.size() + 2 || first[kMagic.size()] != ' ' ||
      !readNumber(first.substr(kMagic.size() + 1), version) || version < 1)
    return refused(Refusal::NotASave, "its first line is not that of a saved game of Unveil");
  // Tested ahead of the checksum, so a newer file is reported as too new and not as damaged,
  // whatever its layout after this line.
  if (version > kFormatVersion)
    return refused(Refusal::TooNew, "it is written in version " + std::to_string(version) +
                                        " of the format; this game reads " + std::to_string(kFormatVersion));
  Crc32 crc;
  size_t end = at;
  for (; end < lines.size() && !lines[end].starts_with("end "); ++end) {
    // The trimmed line plus one newline gives the bytes write summed, so changed line ends do not
    // alter the result.
    crc.add(lines[end]);
    crc.add("\n");
  }
  if (end == lines.size()) return refused(Refusal::Damaged, "it is cut short: its last line is missing");
  for (size_t after = end + 1; after < lines.size(); ++after)
    if (!lines[after].empty()) return refused(Refusal::Damaged, "there is more after its last line");
  size_t count = 0;
  uint32_t sum = 0;
  const std::string_view last = lines[end];
  // In "end 2 crc32 1f2e3d4c" crcAt is 5: the count is the one character at 4, the sum starts at
  // 12, and the size must be 5 + 7 + 8 = 20.
  const size_t crcAt = last.find(" crc32 ");
  if (crcAt == std::string_view::npos || !readNumber(last.substr(4, crcAt - 4), count) ||
      last.size() != crcAt + 7 + 8 || !readNumber(last.substr(crcAt + 7), sum, 16))
    return refused(Refusal::Damaged, "its last line is badly formed");
  // Makes sure of the format, game and date lines indexed below, and keeps the unsigned
  // subtraction of the count test from wrapping.
  if (end < at + 3) return refused(Refusal::Damaged, "it is cut short: its first lines are missing");
  if (sum != crc.value())
    return refused(Refusal::Damaged, "its checksum does not match: it changed since it was written");
  // With two comment lines in front, at is 2; two keys then put the end line at 7, and 7 - 2 - 3 =
  // 2.
  if (count != end - at - 3) return refused(Refusal::Damaged, "it does not hold the count of keys it says");
  if (count > kMaxKeys) return refused(Refusal::TooLarge, "it holds more keys than a save can");

  Read read;
  const std::string_view game = lines[at + 1];
  const std::string_view date = lines[at + 2];
  if (!game.starts_with("game ") || game.size() > 5 + 40 || !isPlainAscii(game))
    return refused(Refusal::Damaged, "its second line does not name the game's version");
  int year = 0, month = 0, day = 0;
  // "date 2027-01-04" is 15 characters, with dashes at 9 and 12, the year from 5, the month from
  // 10 and the day from 13.
  if (!date.starts_with("date ") || date.size() != 15 || date[9] != '-' || date[12] != '-' ||
      !readNumber(date.substr(5, 4), year) || !readNumber(date.substr(10, 2), month) ||
      !readNumber(date.substr(13, 2), day) || month < 1 || month > 12 || day < 1 || day > 31)
    return refused(Refusal::Damaged, "its third line is not a date");
  read.gameVersion = game.substr(5);
  read.date = date.substr(5);
  for (size_t n = at + 3; n < end; ++n) {
    std::string_view line = lines[n];
    const bool isInt = line.starts_with("int ");
    if (!isInt && !line.starts_with("str ")) return refused(Refusal::Damaged, lineNumber(n) + " is no key");
    line.remove_prefix(4);
    std::string key;
    if (!unquote(line, key) || !line.starts_with(' '))
      return refused(Refusal::Damaged, lineNumber(n) + " has a badly formed key");
    line.remove_prefix(1);
    PlayerStore::Value value;
    if (isInt) {
      int number = 0;
      if (!readNumber(line, number)) return refused(Refusal::Damaged, lineNumber(n) + " has no number");
      value = number;
    } else {
      std::string string;
      if (!unquote(line, string) || !line.empty())
        return refused(Refusal::Damaged, lineNumber(n) + " has a badly formed text");
      value = std::move(string);
    }
    // Has to run before the key is moved away below. The key is cut to 60 bytes and escaped, which
    // keeps its part of the message short and printable.
    if (const std::string why = StoreCatalogue::check(key, value); !why.empty())
      return refused(Refusal::BadValue, lineNumber(n) + ": " + escaped(key.substr(0, 60)) + ": " + why);
    if (!StoreCatalogue::find(key)) ++read.unknownKeys;
    // emplace keeps the first entry and reports false for a key already seen; a repeat refuses the
    // whole file rather than picking one of two values.
    if (!read.entries.emplace(std::move(key), std::move(value)).second)
      return refused(Refusal::Damaged, lineNumber(n) + " repeats a key");
  }
  return read;
}

SaveFile::Read SaveFile::readFile(const std::string& path) {
  const FileReader::Result file = FileReader::read(path, kMaxBytes);
  switch (file.status) {
    case FileReader::Status::Read: return parse(file.text);
    case FileReader::Status::TooLarge: return refused(Refusal::TooLarge, file.problem);
    default: return refused(Refusal::Unreadable, file.problem);
  }
}

SaveSummary SaveFile::summarize(const PlayerStore::Entries& entries, std::string_view date) {
  // An absent key and one that holds the other type both give the fallback.
  const auto integer = [&](std::string_view key, int missing) {
    const auto it = entries.find(key);
    const int* number = it == entries.end() ? nullptr : std::get_if<int>(&it->second);
    return number ? *number : missing;
  };
  const auto string = [&](std::string_view key) {
    const auto it = entries.find(key);
    const std::string* text = it == entries.end() ? nullptr : std::get_if<std::string>(&it->second);
    return text ? *text : std::string();
  };
  SaveSummary summary;
  summary.name = string(PPrefsConstants::PlayerName);
  if (summary.name.empty()) summary.name = string(SingleScreenKeys::PlayerName);
  summary.icon = integer(Balances::kIcon, 0);
  summary.singleScreenLevel = integer(SingleScreenKeys::CurrentLevel, 1);
  // The stored value counts from zero, so 4 shows as level 5. The catalogue lets it reach INT_MAX,
  // where a plain + 1 would overflow.
  summary.gameSceneLevel = Balances::saturatingAdd(integer(GameSceneKeys::CurrentData, 0), 1);
  summary.ip = integer(Balances::kIP, 0);
  summary.keys = integer(Balances::kKeys, 0);
  summary.date = date;
  return summary;
}

// "Red Fox_7" gives "unveil-RedFox7-2027-01-04.unveil-save". Bytes outside ASCII are dropped too,
// and no separator or dot from the name gets into the path. The date is added as given.
std::string SaveFile::fileName(std::string_view playerName, std::string_view date) {
  std::string name;
  for (const char c : playerName)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
  if (name.size() > 32) name.resize(32);
  if (name.empty()) name = "player";
  return "unveil-" + name + "-" + std::string(date) + std::string(kExtension);
}

std::string SaveFile::exportStore(PlayerStore& store, const std::string& folder, std::string_view gameVersion,
                                  std::string_view date, std::string& error) {
  namespace fs = std::filesystem;
  const auto name = [&](std::string_view key) { return store.getString(key); };
  std::string player = name(PPrefsConstants::PlayerName);
  if (player.empty()) player = name(SingleScreenKeys::PlayerName);
  const std::string base = fileName(player, date);
  const std::string stem = base.substr(0, base.size() - kExtension.size());
  std::error_code ec;
  // A failure here is not read; it shows when the file below cannot be opened.
  fs::create_directories(folder, ec);
  fs::path target = fs::path(folder) / base;
  // symlink_status does not follow links, so a link that points nowhere still counts as a taken
  // name. The rename below can replace an existing file, so the name has to be free first.
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
    target = fs::path(folder) / (stem + "-" + std::to_string(n) + std::string(kExtension));
  const std::string text = write(store.entries(), gameVersion, date);
  // Lies in the same folder, so the rename needs no copy across file systems and the final name
  // does not show a half-written file.
  const fs::path part = target.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Pushes the buffer out before the test, so a full disk is noticed here. The block then closes
    // the file ahead of the rename.
    out.flush();
    if (!out) {
      error = part.string() + " cannot be written";
      fs::remove(part, ec);
      return {};
    }
  }
  fs::rename(part, target, ec);
  if (ec) {
    // The message is taken first, as remove overwrites ec.
    error = target.string() + " cannot be made: " + ec.message();
    fs::remove(part, ec);
    return {};
  }
  return target.string();
}

bool SaveFile::restore(PlayerStore& store, const Read& read, std::string_view now, std::string& error) {
  if (!read.ok()) {
    error = read.detail;
    return false;
  }
  // A store with no file behind it gives no path to name the copy after, so keep stays empty.
  const std::string keep = store.file().empty() ? std::string() : beforeRestoreName(store.file(), now);
  return store.replaceAll(read.entries, keep, error);
}

std::string SaveFile::beforeRestoreName(const std::string& storeFile, std::string_view now) {
  namespace fs = std::filesystem;
  const std::string base = storeFile + ".before-restore-" + std::string(now);
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n) name = base + "-" + std::to_string(n);
  return name;
}

namespace {

std::string localTime(const char* format) {
  const std::time_t at = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&at, &local);
  // The longer format, the one in now(), needs 15 characters and the ending null. strftime leaves
  // the contents undefined when the result does not fit, so enlarge this together with any longer
  // format.
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace

std::string SaveFile::today() { return localTime("%Y-%m-%d"); }

std::string SaveFile::now() { return localTime("%Y%m%d-%H%M%S"); }

std::string_view SaveFile::refusalTerm(Refusal refusal) {
  // Without a default, a compiler that checks switches can point out a new Refusal that has no
  // term. None breaks out to the empty view.
  switch (refusal) {
    case Refusal::None: break;
    case Refusal::Unreadable: return "RESTORE_UNREADABLE_TEXT";
    case Refusal::Empty: return "RESTORE_EMPTY_TEXT";
    case Refusal::TooLarge: return "RESTORE_TOO_LARGE_TEXT";
    case Refusal::NotASave: return "RESTORE_NOT_A_SAVE_TEXT";
    case Refusal::TooNew: return "RESTORE_TOO_NEW_TEXT";
    case Refusal::Damaged: return "RESTORE_DAMAGED_TEXT";
    case Refusal::BadValue: return "RESTORE_BAD_VALUE_TEXT";
  }
  return {};
}

}  // namespace unveil::game
