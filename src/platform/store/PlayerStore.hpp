#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/log/Log.hpp"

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
  // Opens (creating) a SQLite file in WAL mode. Never fails: a file that cannot be opened, fails
  // its integrity check or carries a schema other than the store's own (triggers, views, other
  // tables) is renamed aside as it came (with the time in its name, never overwritten), an error
  // naming both files is logged, and the store starts empty on a fresh file.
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

 private:
  struct Database;
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  PlayerStore(Log& log, std::string path, std::unique_ptr<Database> database);
  void set(std::string_view key, Value value);

  Log& log_;
  std::string path_;
  std::unique_ptr<Database> database_;
  Values values_;
  Values pending_;
  bool clearPending_ = false;
  int failedCommits_ = 0;
};

}  // namespace unveil
