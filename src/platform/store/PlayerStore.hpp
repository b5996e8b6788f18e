#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/log/Log.hpp"
#include "platform/store/StoreLock.hpp"

namespace unveil {

// Whether the player's changes reach the file.
enum class SaveState {
  Saving,
  ReadOnly,      // the file or its folder refuses writes; the saved game was read
  DiskFull,      // no room for the changes
  Failing,       // the writes fail for another reason (an I/O error, another process's lock)
  InMemoryOnly,  // no file could be used: nothing of this run is kept
};

// Something the player should be told about their saved game. The store keeps these for the game
// to take, each once: what happened when the file was opened, then every change of the save state.
struct StoreNotice {
  enum class Kind {
    MovedAside,   // the file could not be read; it was renamed to `file` and a new game started
    NotOpened,    // the file could not be opened; it was left as it is, and nothing is kept
    ReadOnly,     // changes cannot be saved: the file or its folder is read-only
    DiskFull,     // changes cannot be saved: the disk is full
    CannotSave,   // changes cannot be saved for another reason
    SavingAgain,  // changes are saved again after one of the three above
  };
  Kind kind;
  std::string file;    // MovedAside: the name the old file has now
  std::string reason;  // in SQLite's words, as the log has it
};

struct StoreOptions {
  // NORMAL keeps every committed frame when the process is killed; FULL also when the power fails,
  // at the price of a flush to the storage device on every commit.
  enum class Sync { Normal, Full } sync = Sync::Normal;
};

// The player's persistent key-value store: 32-bit integers and strings under case-sensitive keys.
// Reads are served from memory; writes are visible at once and reach the SQLite file (WAL mode)
// when commit() runs at the end of the frame, all of a frame's writes in one transaction.
class PlayerStore {
 public:
  using Value = std::variant<int, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  // Opens (creating) a SQLite file in WAL mode, following symbolic links to the file itself. Never
  // fails: a file of the game's own that cannot be opened, fails its integrity check or carries a
  // schema other than the store's own (triggers, views, other tables) is renamed aside as it came
  // (with the time in its name, never overwritten), an error naming both files is logged, and the
  // store starts empty on a fresh file. Anything that is not the game's own (a folder, a device, a
  // text file, another program's database: the store marks its files in their header) is left
  // exactly as it is, with an error saying why, and nothing of the run is kept. A sound file that
  // cannot be written (read-only file or folder) is read, and a file that cannot be made yet (a
  // full disk) starts empty; either way saving waits until the file can be written. The store
  // is held by this run until it closes (StoreLock), by whatever path or link: while another
  // running game holds it, the file is not opened at all, an error says so, and an empty store
  // that keeps nothing is returned with inUseElsewhere() set, so the caller can stop before
  // anything happens.
  static std::unique_ptr<PlayerStore> open(const std::string& path, Log& log, StoreOptions options = {});
  // For tests: same semantics, no file.
  static std::unique_ptr<PlayerStore> inMemory(Log& log);

  ~PlayerStore();
  PlayerStore(const PlayerStore&) = delete;
  PlayerStore& operator=(const PlayerStore&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const;
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteAll();
  bool isInt(std::string_view key) const;
  bool isString(std::string_view key) const;

  // Writes every change since the last commit in one transaction; the frame loop calls it once at
  // the end of each frame. Returns false (and logs once) when the disk refuses; the changes stay
  // pending and are retried next frame (a read-only file is tried again about once a second).
  bool commit();
  // The last commit of a run (the game is closing): tries at once, whatever the retry pace, and
  // when the disk still refuses, logs what is lost (the keys, never their values). The store's
  // destructor does it too for whatever is still pending.
  bool commitBeforeClosing();
  SaveState saveState() const { return saveState_; }
  // What the player has not been told yet, oldest first; taken, they are gone. At most the notices
  // of the opening and the latest change of the save state are kept.
  std::vector<StoreNotice> takeNotices();
  bool hasPendingChanges() const;
  // The file the store was opened on; empty for an in-memory store.
  const std::string& path() const;
  // Another running game held the store when this one was opened.
  bool inUseElsewhere() const { return inUseElsewhere_; }

  // Every key and its value as the game reads them now.
  const Entries& entries() const { return values_; }
  // Saves what is pending, then copies the store whole into a new file `target` (SQLite's online
  // backup, written beside and renamed into place, so a half-made copy never has the name). The
  // copy is a store of its own, opened like any other. False (and `error`) when it could not be made.
  bool copyTo(const std::string& target, std::string& error);
  // Replaces every key by `entries`. The store as it is now is first copied to `keepCopyAt` (none
  // when empty); the new store is written to a file beside the store's, made durable, and renamed
  // over it, so a crash at any moment leaves the old store or the new one whole, never a mix. The
  // one-copy lock is held throughout. False (and `error`) with nothing changed when a step fails
  // before the rename.
  bool replaceAll(const Entries& entries, const std::string& keepCopyAt, std::string& error);
  // Reads a copy made by copyTo (a safety copy) without changing it or anything beside it: true
  // when it is a sound store of the game's own, with its entries.
  static bool readCopy(const std::string& path, Entries& entries, std::string& error);
  // The safety copies: on the first start of a day (`today`, as YYYY-MM-DD) the store is copied
  // beside itself as "<file>.daily-<today>", and only the newest `keep` of those copies stay. True
  // when today's copy is there (made now or earlier); false (and `error`) when it could not be made.
  bool keepDailyCopy(const std::string& today, int keep, std::string& error);
  // The safety copies beside `file`, newest first.
  static std::vector<std::string> dailyCopies(const std::string& file);
  static constexpr std::string_view kDailySuffix = ".daily-";
  // The name the store's damaged file was given when it was set aside at the opening; empty when
  // it was not.
  const std::string& setAsideAs() const { return setAsideAs_; }
  // The file the store writes (the path with its links followed); empty when in memory.
  const std::string& file() const { return file_; }

 private:
  struct Database;
  using Values = Entries;

  PlayerStore(Log& log, std::string path, std::unique_ptr<Database> database, SaveState state = SaveState::Saving,
              std::vector<StoreNotice> notices = {});
  void set(std::string_view key, Value value);
  static std::unique_ptr<PlayerStore> keepingNothing(Log& log, std::vector<StoreNotice> notices);
  bool commitNow(bool last);
  bool reopenWritable(bool now);
  void changeSaveState(SaveState state, const std::string& reason);

  Log& log_;
  std::string path_;
  std::string file_;  // path_ with its links followed: the file that is read and written
  // Declared before the database, so it is let go of only once the database is closed.
  std::unique_ptr<StoreLock> lock_;
  std::unique_ptr<Database> database_;
  Values values_;
  Values pending_;
  bool clearPending_ = false;
  int failedCommits_ = 0;
  bool inUseElsewhere_ = false;
  bool toldLost_ = false;  // commitBeforeClosing logged what was lost
  StoreOptions::Sync sync_ = StoreOptions::Sync::Normal;
  SaveState saveState_ = SaveState::Saving;
  SaveState toldState_ = SaveState::Saving;  // the last save state the notices spoke of
  std::vector<StoreNotice> notices_;
  std::string setAsideAs_;
};

}  // namespace unveil
