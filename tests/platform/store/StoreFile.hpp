#pragma once

#include <sqlite3.h>

#include <string>

namespace unveil::test {

// Reads a store file through a connection of its own, the way a later run would see it.
class StoreFile {
 public:
  explicit StoreFile(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  ~StoreFile() { sqlite3_close(db_); }
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  bool opened() const { return db_ != nullptr; }

  // The first column of the first row, as text; "<error: ...>" when the query fails.
  std::string queryText(const char* sql) const {
    if (!db_) return "<error: not opened>";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
      return std::string("<error: ") + sqlite3_errmsg(db_) + ">";
    std::string out;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && sqlite3_column_text(statement, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
      out = std::string("<error: ") + sqlite3_errmsg(db_) + ">";
    sqlite3_finalize(statement);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Another process's hold on the file's write lock, for as long as it lives: the store's commits
// are refused as busy meanwhile.
class WriteLock {
 public:
  explicit WriteLock(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
      held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteLock() {
    if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

  bool held() const { return held_; }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

// Every key=value on disk in key order, each followed by ";" ("" when the table is empty or missing).
inline std::string rowsOnDisk(const std::string& path) {
  StoreFile file(path);
  const std::string rows = file.queryText(
      "SELECT group_concat(key || '=' || value || ';', '') FROM "
      "(SELECT key, value FROM kv ORDER BY key)");
  return rows.rfind("<error: no such table", 0) == 0 ? "" : rows;
}

// A saved game of the game's own that lost everything but the start of its header: the store
// sets it aside (a text file or another program's database it leaves alone).
inline std::string damagedStoreBytes() {
  return std::string("SQLite format 3\0", 16) + std::string(84, '\0') + std::string(400, 'x');
}

}  // namespace unveil::test
