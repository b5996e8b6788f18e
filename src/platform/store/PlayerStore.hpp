#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/log/Log.hpp"
#include "platform/store/StoreLock.hpp"

namespace unveil {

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
  // Opens (creating) a SQLite file in WAL mode. Never fails: a file that cannot be opened or fails
  // its integrity check is renamed aside (with the time in its name, never overwritten), an error
  // naming both files is logged, and the store starts empty on a fresh file. The store is held
  // by this run until it closes (StoreLock): while another running game holds it, the file is
  // not opened at all, an error says so, and an empty in-memory store that keeps nothing is
  // returned with inUseElsewhere() set, so the caller can stop before anything happens.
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
  // pending and are retried next frame.
  bool commit();
  bool hasPendingChanges() const;
  // The file the store was opened on; empty for an in-memory store.
  const std::string& path() const;
  // Another running game held the store when this one was opened.
  bool inUseElsewhere() const { return inUseElsewhere_; }

 private:
  struct Database;
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  PlayerStore(Log& log, std::string path, std::unique_ptr<Database> database, std::unique_ptr<StoreLock> lock = {});
  void set(std::string_view key, Value value);

  Log& log_;
  std::string path_;
  // Declared before the database, so it is let go of only once the database is closed.
  std::unique_ptr<StoreLock> lock_;
  std::unique_ptr<Database> database_;
  Values values_;
  Values pending_;
  bool clearPending_ = false;
  int failedCommits_ = 0;
  bool inUseElsewhere_ = false;
};

}  // namespace unveil
