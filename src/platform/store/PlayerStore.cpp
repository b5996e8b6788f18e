#include "platform/store/PlayerStore.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

namespace unveil {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// Waiting for another process that is recovering or checkpointing the file is fine at start-up, but
// never at the end of a frame: a busy commit is simply retried next frame.
constexpr int kOpenBusyTimeoutMs = 2000;

struct Connection {
  sqlite3* handle = nullptr;
  ~Connection() { sqlite3_close(handle); }
};

struct Statement {
  sqlite3_stmt* handle = nullptr;
  ~Statement() { sqlite3_finalize(handle); }
};

std::string timestampForFileName() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Only a plain file is ever moved aside: a directory or device given as the store path is a
// mistake on the command line, not a broken store.
bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec));
}

// A name next to `path` that nothing uses yet; the counter keeps two failures in one second apart.
std::string asideName(const std::string& path) {
  const std::string base = path + ".broken-" + timestampForFileName();
  std::string candidate = base;
  for (int n = 2; exists(candidate) || exists(candidate + "-wal") || exists(candidate + "-shm"); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

// Moves the store file, with the write-ahead log and index that belong to it, aside. Returns the
// new name of the store file, or empty (and `error`) when it could not be moved.
std::string moveAside(const std::string& path, std::string& error) {
  const std::string aside = asideName(path);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (exists(path + suffix)) std::filesystem::rename(path + suffix, aside + suffix, ignored);
  }
  return aside;
}

void createParentDirectory(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string_view();
}

}  // namespace

// The SQLite side of the store. Member order matters: statements are finalized before the
// connection closes.
struct PlayerStore::Database {
  Connection connection;
  Statement upsert;
  Statement clear;
  Statement begin;
  Statement end;
  Statement rollback;
  int lastCode = SQLITE_OK;
  std::string lastError;
  Values loaded;
  int ignoredRows = 0;

  sqlite3* db() const { return connection.handle; }

  bool fail(int code) {
    lastCode = code;
    lastError = db() && sqlite3_extended_errcode(db()) == code ? sqlite3_errmsg(db()) : sqlite3_errstr(code);
    return false;
  }

  bool exec(const char* sql) {
    const int rc = sqlite3_exec(db(), sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || fail(rc);
  }

  bool prepare(const char* sql, Statement& statement) {
    const int rc = sqlite3_prepare_v3(db(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement.handle, nullptr);
    return rc == SQLITE_OK || fail(rc);
  }

  bool run(const Statement& statement) {
    const int rc = sqlite3_step(statement.handle);
    sqlite3_reset(statement.handle);
    return rc == SQLITE_DONE || fail(rc);
  }

  bool openConnection(const char* name, int extraFlags) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | extraFlags;
    const int rc = sqlite3_open_v2(name, &connection.handle, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db(), 1);
    sqlite3_busy_timeout(db(), kOpenBusyTimeoutMs);
    return true;
  }

  // The first read of the file happens here, so a file that is not a database fails here.
  bool enterWalMode() {
    Statement wal;
    if (!prepare("PRAGMA journal_mode=WAL", wal)) return false;
    const int rc = sqlite3_step(wal.handle);
    if (rc != SQLITE_ROW) return fail(rc);
    if (columnText(wal.handle, 0) == "wal") return true;
    lastCode = SQLITE_CANTOPEN;
    lastError = "the file cannot be put in WAL mode";
    return false;
  }

  bool setSync(StoreOptions::Sync sync) {
    return exec(sync == StoreOptions::Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  }

  bool checkIntegrity() {
    Statement check;
    if (!prepare("PRAGMA integrity_check", check)) return false;
    const int rc = sqlite3_step(check.handle);
    if (rc != SQLITE_ROW) return fail(rc);
    const std::string_view first = columnText(check.handle, 0);
    if (first == "ok") return true;
    lastCode = SQLITE_CORRUPT;
    lastError = fmt::format("integrity check failed: {}", first);
    return false;
  }

  bool prepareStatements() {
    return exec(kCreateTable) && prepare(kUpsert, upsert) && prepare("DELETE FROM kv", clear) &&
           prepare("BEGIN IMMEDIATE", begin) && prepare("COMMIT", end) && prepare("ROLLBACK", rollback);
  }

  // Rows of another type than ours (a hand-edited file) are left out rather than refusing the file.
  bool loadValues() {
    Statement select;
    if (!prepare("SELECT key, value FROM kv", select)) return false;
    int rc;
    while ((rc = sqlite3_step(select.handle)) == SQLITE_ROW) {
      std::string key(columnText(select.handle, 0));
      const int type = sqlite3_column_type(select.handle, 1);
      const sqlite3_int64 number = sqlite3_column_int64(select.handle, 1);
      if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
          number <= std::numeric_limits<int>::max())
        loaded.emplace(std::move(key), static_cast<int>(number));
      else if (type == SQLITE_TEXT)
        loaded.emplace(std::move(key), std::string(columnText(select.handle, 1)));
      else
        ++ignoredRows;
    }
    return rc == SQLITE_DONE || fail(rc);
  }

  bool open(const std::string& path, StoreOptions::Sync sync) {
    return openConnection(path.c_str(), 0) && enterWalMode() && setSync(sync) && checkIntegrity() &&
           prepareStatements() && loadValues() && sqlite3_busy_timeout(db(), 0) == SQLITE_OK;
  }

  bool openInMemory() {
    return openConnection(":memory:", SQLITE_OPEN_MEMORY) && prepareStatements() &&
           sqlite3_busy_timeout(db(), 0) == SQLITE_OK;
  }

  // These say something about the device or another process, nothing about the file's contents,
  // so the file is left where it is.
  bool failedOutsideTheFile() const {
    switch (lastCode & 0xff) {
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
      case SQLITE_READONLY:
      case SQLITE_NOMEM:
      case SQLITE_FULL:
      case SQLITE_IOERR:
      case SQLITE_PERM:
        return true;
      default:
        return false;
    }
  }

  bool write(bool clearFirst, const Values& changes) {
    if (!run(begin)) return false;
    bool ok = !clearFirst || run(clear);
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) ok = bindAndRun(it->first, it->second);
    if (ok && run(end)) return true;
    // The failure code is kept; the rollback only ends the transaction.
    const int code = lastCode;
    const std::string error = lastError;
    if (!sqlite3_get_autocommit(db())) run(rollback);
    lastCode = code;
    lastError = error;
    return false;
  }

  bool bindAndRun(const std::string& key, const Value& value) {
    sqlite3_bind_text(upsert.handle, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value))
      sqlite3_bind_int(upsert.handle, 2, *number);
    else {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_text(upsert.handle, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    const bool ok = run(upsert);
    sqlite3_clear_bindings(upsert.handle);
    return ok;
  }
};

PlayerStore::PlayerStore(Log& log, std::string path, std::unique_ptr<Database> database, std::unique_ptr<StoreLock> lock)
    : log_(log), path_(std::move(path)), lock_(std::move(lock)), database_(std::move(database)) {
  values_ = std::move(database_->loaded);
  if (database_->ignoredRows > 0)
    log_.warning(fmt::format("Player store {}: left out {} entries that are neither an integer nor a string", path_,
                             database_->ignoredRows));
}

PlayerStore::~PlayerStore() {
  // The last frame's writes are kept even when the game ends before the frame loop commits them.
  if (hasPendingChanges()) commit();
}

std::unique_ptr<PlayerStore> PlayerStore::inMemory(Log& log) {
  auto database = std::make_unique<Database>();
  if (!database->openInMemory())
    log.error(fmt::format("Player store: the in-memory store failed ({}); nothing is kept", database->lastError));
  return std::unique_ptr<PlayerStore>(new PlayerStore(log, {}, std::move(database)));
}

std::unique_ptr<PlayerStore> PlayerStore::open(const std::string& path, Log& log, StoreOptions options) {
  createParentDirectory(path);
  StoreLock::Outcome outcome = StoreLock::Outcome::Unavailable;
  std::string lockError;
  std::unique_ptr<StoreLock> lock = StoreLock::acquire(path, outcome, lockError);
  if (outcome == StoreLock::Outcome::InUse) {
    log.error(fmt::format("Player store {} is in use by another running copy of the game; this run leaves it "
                          "alone and keeps nothing", path));
    auto refused = inMemory(log);
    refused->inUseElsewhere_ = true;
    return refused;
  }
  // Without a lock file (a read-only folder) the store is still opened: the game runs as before,
  // only not guarded against a second copy.
  if (!lock)
    log.warning(fmt::format("Player store {}: no lock file {} ({}); a second running copy would not be kept out",
                            path, StoreLock::lockPathFor(path), lockError));
  auto database = std::make_unique<Database>();
  if (database->open(path, options.sync))
    return std::unique_ptr<PlayerStore>(new PlayerStore(log, path, std::move(database), std::move(lock)));
  const std::string reason = database->lastError;
  const bool leaveFileAlone = database->failedOutsideTheFile() || !isRegularFile(path);
  database.reset();  // closed before the file is moved

  if (leaveFileAlone) {
    log.error(fmt::format("Player store {} could not be opened ({}); the file is left as it is and this run keeps "
                          "nothing", path, reason));
    return inMemory(log);
  }
  std::string moveError;
  const std::string aside = moveAside(path, moveError);
  if (aside.empty()) {
    log.error(fmt::format("Player store {} could not be used ({}) nor moved aside ({}); this run keeps nothing",
                          path, reason, moveError));
    return inMemory(log);
  }
  auto fresh = std::make_unique<Database>();
  if (!fresh->open(path, options.sync)) {
    log.error(fmt::format("Player store {} could not be used ({}); moved it to {}, but a new store could not be "
                          "created ({}); this run keeps nothing", path, reason, aside, fresh->lastError));
    return inMemory(log);
  }
  log.error(fmt::format("Player store {} could not be used ({}); moved it to {} and started with an empty store",
                        path, reason, aside));
  return std::unique_ptr<PlayerStore>(new PlayerStore(log, path, std::move(fresh), std::move(lock)));
}

int PlayerStore::getInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* number = std::get_if<int>(&it->second);
  return number ? *number : defaultValue;
}

std::string PlayerStore::getString(std::string_view key, std::string_view defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string(defaultValue);
}

void PlayerStore::setInt(std::string_view key, int value) { set(key, value); }

void PlayerStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void PlayerStore::set(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  pending_.insert_or_assign(std::string(key), value);
  values_.insert_or_assign(std::string(key), std::move(value));
}

bool PlayerStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PlayerStore::isInt(std::string_view key) const {
  const auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<int>(it->second);
}

bool PlayerStore::isString(std::string_view key) const {
  const auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<std::string>(it->second);
}

void PlayerStore::deleteAll() {
  values_.clear();
  pending_.clear();
  clearPending_ = true;
}

bool PlayerStore::hasPendingChanges() const { return clearPending_ || !pending_.empty(); }

bool PlayerStore::commit() {
  if (!hasPendingChanges()) return true;
  if (!database_->write(clearPending_, pending_)) {
    if (failedCommits_++ == 0)
      log_.error(fmt::format("Player store {}: could not save ({}); the changes are kept and saving is retried "
                             "every frame", path_.empty() ? "in memory" : path_, database_->lastError));
    return false;
  }
  if (failedCommits_ > 0)
    log_.info(fmt::format("Player store {}: saved again after {} failed attempts", path_, failedCommits_));
  failedCommits_ = 0;
  pending_.clear();
  clearPending_ = false;
  return true;
}

const std::string& PlayerStore::path() const { return path_; }

}  // namespace unveil
