#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/store/PlayerStore.hpp"

namespace unveil::game {

// What a save file says of the progress it holds, shown before it replaces the player's own.
struct SaveSummary {
  std::string name;  // the scene-based line's name, or the single-screen line's
  int icon = 0;
  int singleScreenLevel = 1;  // the single-screen line's current level
  int gameSceneLevel = 1;     // the scene-based line's: the levels solved, plus one
  int ip = 0;
  int keys = 0;
  std::string date;  // the day the file was made, YYYY-MM-DD
};

// A copy of the whole player store as one small text file, made to be kept, mailed and brought
// to another machine. It is plain ASCII with short lines, so a mail attachment or a text editor
// (line ends, a byte-order mark, a trailing newline) changes nothing that counts:
//
//   # comments before the first line
//   unveil-save 1                      the format's version
//   game 1.4.0                         the game that wrote it
//   date 2027-01-04
//   int "CurrentIP" 120                one line a key, in key order
//   str "PlayerName" "G\xC3\xBCl"      every byte outside printable ASCII, '"' and '\' escaped
//   end 2 crc32 1f2e3d4c               the count of keys and the checksum of the lines above
//
// The checksum is CRC-32 over the lines from "unveil-save" to the last key, each without what
// ends it, each followed by one "\n". A reader takes files of its own version and older; a newer
// version is refused whole. Keys the game does not know (a newer game's) are kept as they come.
class SaveFile {
 public:
  static constexpr int kFormatVersion = 1;
  // Far above the store of a player who has played every level of both lines.
  static constexpr size_t kMaxBytes = size_t{8} << 20;
  static constexpr size_t kMaxKeys = 200000;
  static constexpr std::string_view kExtension = ".unveil-save";

  enum class Refusal {
    None,
    Unreadable,  // no such file, a folder, a device, or the system refuses to read it
    Empty,
    TooLarge,
    NotASave,  // another program's file
    TooNew,    // a newer format than this game reads
    Damaged,   // cut short, changed since it was written, or badly formed
    BadValue,  // a key of the wrong type or out of its range
  };
  struct Read {
    Refusal refusal = Refusal::None;
    std::string detail;  // for the log: what was wrong, and where
    PlayerStore::Entries entries;
    std::string gameVersion;
    std::string date;
    int unknownKeys = 0;  // kept as they came; the game reads none of them
    bool ok() const { return refusal == Refusal::None; }
  };

  static std::string write(const PlayerStore::Entries& entries, std::string_view gameVersion, std::string_view date);
  // Every check: the format, its version, the checksum, and each key against the store's catalogue.
  static Read parse(std::string_view text);
  // The file at `path`, read as data only and refused unread when it is no plain file or too large.
  static Read readFile(const std::string& path);
  static SaveSummary summarize(const PlayerStore::Entries& entries, std::string_view date);
  // "unveil-<name>-<date>.unveil-save": the name cut to the letters and digits a file name keeps
  // anywhere ("player" when none are left).
  static std::string fileName(std::string_view playerName, std::string_view date);
  // Writes the store's every key into a new file in `folder` named by fileName (with "-2", "-3"...
  // before the extension when that name is taken; never over another file), made beside and renamed
  // into place. Returns its path, or empty (and `error`).
  static std::string exportStore(PlayerStore& store, const std::string& folder, std::string_view gameVersion,
                                 std::string_view date, std::string& error);
  // Replaces the store by what `read` holds, the store as it was first kept beside it under
  // beforeRestoreName. False (and `error`), with nothing changed, when it could not be done.
  static bool restore(PlayerStore& store, const Read& read, std::string_view now, std::string& error);
  // "<store file>.before-restore-<YYYYMMDD>-<HHMMSS>" for `now` given as "YYYYMMDD-HHMMSS".
  static std::string beforeRestoreName(const std::string& storeFile, std::string_view now);
  // The local day ("YYYY-MM-DD") and moment ("YYYYMMDD-HHMMSS") of the system clock.
  static std::string today();
  static std::string now();
  // The terms-table key of the message that tells the player why a file was refused.
  static std::string_view refusalTerm(Refusal refusal);
};

}  // namespace unveil::game
