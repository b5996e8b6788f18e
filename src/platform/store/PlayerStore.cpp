#include "platform/store/PlayerStore.hpp"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

namespace unveil {

namespace {

// The one table of the store, written as SQLite keeps it in the file's schema: a file whose schema
// holds anything else did not come from us.
constexpr std::string_view kTable = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
// What the store writes in the file's header (PRAGMA application_id) to say the file is a saved game
// of this game: "UnVl". Files made before it carry 0, and are known by their table.
constexpr uint32_t kApplicationId = 0x556E566C;
constexpr const char* kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
// Waiting for another process that is recovering or checkpointing the file is fine at start-up, but
// never at the end of a frame: a busy commit is simply retried next frame.
constexpr int kOpenBusyTimeoutMs = 2000;
// A file that could only be opened for reading is tried for writing again about once a second of
// frames, not on every one.
constexpr int kReopenEvery = 60;
// Writes that fail for a frame or two (another process checkpointing) fix themselves: the player
// hears of such a failure only when it lasts.
constexpr int kUntoldFailures = 30;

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

// The file a store path names: symbolic links followed, in the folders above it and in its own
// name, also when the file is not made yet (a link to a file to come). Two paths to one store
// meet here, and the file is moved aside and made anew where it is, not where a link points from.
std::string resolvedPath(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path at = fs::absolute(path, ec);
  if (ec) return path;
  for (int hops = 0; hops < 40; ++hops) {
    const fs::path folder = fs::weakly_canonical(at.parent_path(), ec);
    if (ec) return at.string();
    at = folder / at.filename();
    if (!fs::is_symlink(fs::symlink_status(at, ec))) return at.string();
    const fs::path target = fs::read_symlink(at, ec);
    if (ec) return at.string();
    at = target.is_absolute() ? target : folder / target;
  }
  return at.string();
}

// A name from a file for the log: no control characters, and not without end.
std::string shown(std::string_view text) {
  std::string out;
  for (const unsigned char c : text.substr(0, 60)) out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
  return text.size() > 60 ? out + "..." : out;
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
  std::string aside = asideName(path);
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

// SQLite's own code first; the system's error tells apart what SQLite reports as a plain I/O error.
SaveState stateOf(int code, int systemError) {
  if ((code & 0xff) == SQLITE_READONLY || systemError == EROFS || systemError == EACCES || systemError == EPERM)
    return SaveState::ReadOnly;
  if ((code & 0xff) == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG)
    return SaveState::DiskFull;
  return SaveState::Failing;
}

StoreNotice::Kind noticeOf(SaveState state) {
  switch (state) {
    case SaveState::Saving: return StoreNotice::Kind::SavingAgain;
    case SaveState::ReadOnly: return StoreNotice::Kind::ReadOnly;
    case SaveState::DiskFull: return StoreNotice::Kind::DiskFull;
    case SaveState::Failing: return StoreNotice::Kind::CannotSave;
    case SaveState::InMemoryOnly: break;
  }
  return StoreNotice::Kind::NotOpened;
}

bool isSaveNotice(StoreNotice::Kind kind) {
  return kind == StoreNotice::Kind::ReadOnly || kind == StoreNotice::Kind::DiskFull ||
         kind == StoreNotice::Kind::CannotSave || kind == StoreNotice::Kind::SavingAgain;
}

// An SQLite URI for `path`: every byte but the plainest percent-encoded, so no name reads as a
// parameter, and an absolute path behind an empty authority, so "//x" never reads as a host.
std::string fileUri(const std::string& path, std::string_view parameters) {
  std::string uri = path.starts_with('/') ? "file://" : "file:";
  for (const unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain || c == '/' || c == '.' || c == '_' || c == '-' || c == '~')
      uri += static_cast<char>(c);
    else
      uri += fmt::format("%{:02X}", c);
  }
  return uri + "?" + std::string(parameters);
}

// Changes in a write-ahead log that the file itself does not hold yet.
bool hasLoggedChanges(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path + "-wal", ec);
  return !ec && size > 0;
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
              : std::string_view();
}

// Keys for the log, in order, a few at most: values may be a player's name and stay out.
std::string someKeys(const std::map<std::string, std::variant<int, std::string>, std::less<>>& values) {
  constexpr size_t kShown = 12;
  std::string out;
  size_t n = 0;
  for (const auto& [key, value] : values) {
    if (n++ == kShown) return out + fmt::format(" and {} more", values.size() - kShown);
    out += (out.empty() ? "" : ", ") + shown(key);
  }
  return out;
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
  int lastSystemError = 0;
  std::string lastError;
  Values loaded;
  int ignoredRows = 0;
  bool hasTable = false;
  bool readOnly = false;  // opened for reading only, or no file yet: every write is refused
  // Why the writes are refused, as the last try to open the file for writing found.
  int refusalCode = SQLITE_READONLY;
  int refusalSystemError = 0;
  std::string refusal = "the file is open for reading only";

  sqlite3* db() const { return connection.handle; }

  bool fail(int code) {
    lastCode = code;
    lastSystemError = db() ? sqlite3_system_errno(db()) : 0;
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

  bool openConnection(const char* name, int flags) {
    const int rc = sqlite3_open_v2(name, &connection.handle, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db(), 1);
    sqlite3_busy_timeout(db(), kOpenBusyTimeoutMs);
    return distrustSchema();
  }

  // The file may come from anywhere, and SQLite acts on what its schema says: triggers run on our
  // writes, views and column defaults call functions. The store uses none of that, so all of it is
  // off, and the schema itself is checked before anything is read (checkSchema).
  bool distrustSchema() {
    return configure(SQLITE_DBCONFIG_DEFENSIVE, 1) && configure(SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0) &&
           configure(SQLITE_DBCONFIG_ENABLE_TRIGGER, 0) && configure(SQLITE_DBCONFIG_ENABLE_VIEW, 0);
  }

  bool configure(int option, int value) {
    int applied = -1;
    const int rc = sqlite3_db_config(db(), option, value, &applied);
    if (rc != SQLITE_OK) return fail(rc);
    if (applied == value) return true;
    lastCode = SQLITE_MISUSE;
    lastError = "this SQLite cannot switch off the file's own schema features";
    return false;
  }

  // Either a new file (no schema yet) or exactly the table we make; anything else is a file that
  // is not the store's, and is refused like a damaged one. The first read of the file happens
  // here, so a file that is not a database at all fails here too.
  bool checkSchema() {
    Statement list;
    if (!prepare("SELECT type, name, sql FROM sqlite_schema", list)) return false;
    int rc = SQLITE_DONE;
    std::string foreign;
    while (foreign.empty() && (rc = sqlite3_step(list.handle)) == SQLITE_ROW) {
      const std::string_view type = columnText(list.handle, 0);
      const std::string_view name = columnText(list.handle, 1);
      if (type == "table" && name == "kv" && columnText(list.handle, 2) == kTable)
        hasTable = true;
      else
        foreign = fmt::format("{} \"{}\"", type, name);
    }
    if (!foreign.empty()) {
      lastCode = SQLITE_CORRUPT;
      lastError = fmt::format("its schema is not the store's own: it has {}", foreign);
      return false;
    }
    return rc == SQLITE_DONE || fail(rc);
  }

  // SQLite quietly opens a write-protected file for reading only; the store wants to know now,
  // not at the first refused save.
  bool writable() {
    if (sqlite3_db_readonly(db(), "main") != 1) return true;
    lastCode = SQLITE_READONLY;
    lastSystemError = 0;
    lastError = "the file is read-only";
    return false;
  }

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

  // The header says whose file it is from now on; a file of the store's own gets it on first open.
  bool markAsOurs() {
    Statement read;
    if (!prepare("PRAGMA application_id", read)) return false;
    const int rc = sqlite3_step(read.handle);
    if (rc != SQLITE_ROW) return fail(rc);
    if (static_cast<uint32_t>(sqlite3_column_int64(read.handle, 0)) == kApplicationId) return true;
    return exec(fmt::format("PRAGMA application_id = {}", static_cast<int32_t>(kApplicationId)).c_str());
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
    return (hasTable || exec(std::string(kTable).c_str())) && prepare(kUpsert, upsert) &&
           prepare("DELETE FROM kv", clear) && prepare("BEGIN IMMEDIATE", begin) && prepare("COMMIT", end) &&
           prepare("ROLLBACK", rollback);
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
    // Nothing is written before the checks pass, so a file that fails them is set aside as it came.
    return openConnection(path.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) && writable() && checkSchema() &&
           checkIntegrity() && enterWalMode() && markAsOurs() && setSync(sync) && prepareStatements() && loadValues() &&
           sqlite3_busy_timeout(db(), 0) == SQLITE_OK;
  }

  bool openInMemory() {
    return openConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY) &&
           prepareStatements() && sqlite3_busy_timeout(db(), 0) == SQLITE_OK;
  }

  // A sound file that cannot be written is still the player's saved game: it is read, with the same
  // checks, and every write is refused until the store can reopen it for writing. When no
  // write-ahead log holds changes the file has not got, the file is read as it stands: a plain
  // read-only connection would leave a read-only index file beside it, and that would keep the
  // store from saving even once the file is made writable again.
  bool openReadOnly(const std::string& path) {
    readOnly = true;
    if (!hasLoggedChanges(path))
      return readAll(fileUri(path, "mode=ro&immutable=1").c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    return readAll(path.c_str(), SQLITE_OPEN_READONLY);
  }

  // No file yet, and none can be made now (a read-only folder, a full disk): the store starts empty
  // and makes the file once it can.
  void refuseWrites(const Database& attempt) {
    readOnly = true;
    refusalCode = attempt.lastCode;
    refusalSystemError = attempt.lastSystemError;
    refusal = attempt.lastError;
  }

  static std::unique_ptr<Database> notMadeYet() {
    auto database = std::make_unique<Database>();
    database->readOnly = true;
    return database;
  }

  // What an SQLite file without the store's mark in its header holds, read as it lies on disk
  // (nothing written, no lock taken, no file made beside it): another program's table or view when
  // the schema has no table of the store's name, empty when it has (a store made before the mark)
  // or nothing at all, or cannot be read (damaged).
  std::string foreignSchema(const std::string& path) {
    if (!openConnection(fileUri(path, "mode=ro&immutable=1").c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI))
      return {};
    Statement list;
    if (!prepare("SELECT type, name FROM sqlite_schema", list)) return {};
    std::string first;
    int rc;
    while ((rc = sqlite3_step(list.handle)) == SQLITE_ROW) {
      const std::string_view type = columnText(list.handle, 0);
      const std::string_view name = columnText(list.handle, 1);
      if (type == "table" && name == "kv") return {};
      if (first.empty()) first = fmt::format("{} \"{}\"", shown(type), shown(name));
    }
    return rc == SQLITE_DONE ? first : std::string();
  }

  bool readAll(const char* name, int flags) {
    sqlite3_close(connection.handle);
    connection.handle = nullptr;
    loaded.clear();
    ignoredRows = 0;
    hasTable = false;
    // An empty file has no table yet, and a read-only connection cannot make one.
    return openConnection(name, flags) && checkSchema() && checkIntegrity() && (!hasTable || loadValues()) &&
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
      case SQLITE_PERM: return true;
      default: return false;
    }
  }

  bool write(bool clearFirst, const Values& changes) {
    if (readOnly) {
      lastCode = refusalCode;
      lastSystemError = refusalSystemError;
      lastError = refusal;
      return false;
    }
    if (!run(begin)) return false;
    bool ok = !clearFirst || run(clear);
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) ok = bindAndRun(it->first, it->second);
    if (ok && run(end)) return true;
    // The failure is kept; the rollback only ends the transaction.
    const int code = lastCode;
    const int systemError = lastSystemError;
    const std::string error = lastError;
    if (!sqlite3_get_autocommit(db())) run(rollback);
    lastCode = code;
    lastSystemError = systemError;
    lastError = error;
    return false;
  }

  // Why the file at `path` is not this game's saved game, or empty when it may be: none yet, an
  // empty file, a store (sound or damaged) of the game's own. Only the game's own is ever set aside;
  // anything else is left exactly as it is. A file that starts like an SQLite database is taken for
  // the game's own unless its header or its schema names another owner, so a damaged saved game is
  // never lost for looking strange.
  static std::string notOurs(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return {};
    if (fs::is_directory(status)) return "it is a folder";
    if (!fs::is_regular_file(status)) return "it is not a plain file";
    std::ifstream in(path, std::ios::binary);
    // Whose it is cannot be told without reading it: it stays as it is.
    if (!in) return "it cannot be read";
    char header[100] = {};
    in.read(header, sizeof header);
    const auto size = static_cast<size_t>(in.gcount());
    if (size == 0) return {};
    constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    if (size < kMagic.size() || std::string_view(header, kMagic.size()) != kMagic)
      return "it is not an SQLite database";
    if (size >= 72) {
      const auto byte = [&](int at) { return static_cast<uint32_t>(static_cast<unsigned char>(header[at])); };
      const uint32_t id = byte(68) << 24 | byte(69) << 16 | byte(70) << 8 | byte(71);
      if (id == kApplicationId) return {};
      if (id != 0) return fmt::format("it is another program's database (application id {:#010x})", id);
    }
    Database probe;
    const std::string foreign = probe.foreignSchema(path);
    return foreign.empty() ? std::string() : fmt::format("it is another program's database: it holds {}", foreign);
  }

  // Copies this connection's database whole into `target` by SQLite's online backup.
  bool backupInto(const std::string& target) {
    Database copy;
    if (!copy.openConnection(target.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return keep(copy);
    sqlite3_backup* backup = sqlite3_backup_init(copy.db(), "main", db(), "main");
    if (!backup) return copy.fail(sqlite3_errcode(copy.db())), keep(copy);
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) return copy.fail(stepped), keep(copy);
    if (finished != SQLITE_OK) return copy.fail(finished), keep(copy);
    // The copy leaves the write-ahead log behind: it is one file, whole, once closed.
    if (!copy.exec("PRAGMA journal_mode=DELETE")) return keep(copy);
    return true;
  }

  // A new store file at `path` holding `entries` and nothing else, flushed to the device when it is
  // closed (a rollback journal, not a write-ahead log: the file alone is the whole store).
  bool writeFresh(const std::string& path, const Values& entries) {
    if (!openConnection(path.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return false;
    if (!exec("PRAGMA journal_mode=DELETE") || !exec("PRAGMA synchronous=FULL") || !markAsOurs() ||
        !prepareStatements() || !run(begin))
      return false;
    for (const auto& [key, value] : entries)
      if (!bindAndRun(key, value)) return false;
    return run(end);
  }

  bool keep(const Database& other) {
    lastCode = other.lastCode;
    lastSystemError = other.lastSystemError;
    lastError = other.lastError;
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

PlayerStore::PlayerStore(Log& log, std::string path, std::unique_ptr<Database> database, SaveState state,
                         std::vector<StoreNotice> notices)
    : log_(log),
      path_(std::move(path)),
      database_(std::move(database)),
      saveState_(state),
      toldState_(state),
      notices_(std::move(notices)) {
  values_ = std::move(database_->loaded);
  for (const StoreNotice& notice : notices_)
    if (notice.kind == StoreNotice::Kind::MovedAside) setAsideAs_ = notice.file;
  if (database_->ignoredRows > 0)
    log_.warning(fmt::format("Player store {}: left out {} entries that are neither an integer nor a string", path_,
                             database_->ignoredRows));
}

PlayerStore::~PlayerStore() {
  // The last frame's writes are kept even when the game ends before the frame loop commits them.
  if (hasPendingChanges()) commitBeforeClosing();
}

std::unique_ptr<PlayerStore> PlayerStore::inMemory(Log& log) {
  auto database = std::make_unique<Database>();
  if (!database->openInMemory())
    log.error(fmt::format("Player store: the in-memory store failed ({}); nothing is kept", database->lastError));
  return std::unique_ptr<PlayerStore>(new PlayerStore(log, {}, std::move(database)));
}

std::unique_ptr<PlayerStore> PlayerStore::keepingNothing(Log& log, std::vector<StoreNotice> notices) {
  auto database = std::make_unique<Database>();
  if (!database->openInMemory())
    log.error(fmt::format("Player store: the in-memory store failed ({}); nothing is kept", database->lastError));
  return std::unique_ptr<PlayerStore>(
      new PlayerStore(log, {}, std::move(database), SaveState::InMemoryOnly, std::move(notices)));
}

std::unique_ptr<PlayerStore> PlayerStore::open(const std::string& path, Log& log, StoreOptions options) {
  using Kind = StoreNotice::Kind;
  // Messages name the path as it was given; the files are worked on where it leads.
  const std::string file = resolvedPath(path);
  if (const std::string why = Database::notOurs(file); !why.empty()) {
    log.error(
        fmt::format("Player store {} is not used ({}): only a saved game of this game is read or set aside; "
                    "it is left as it is and this run keeps nothing",
                    path, why));
    return keepingNothing(log, {{Kind::NotOpened, {}, why}});
  }
  createParentDirectory(file);
  StoreLock::Outcome outcome = StoreLock::Outcome::Unavailable;
  std::string lockError;
  std::unique_ptr<StoreLock> lock = StoreLock::acquire(file, outcome, lockError);
  auto inUse = [&] {
    log.error(
        fmt::format("Player store {} is in use by another running copy of the game; this run leaves it "
                    "alone and keeps nothing",
                    path));
    auto refused = keepingNothing(log, {});
    refused->inUseElsewhere_ = true;
    return refused;
  };
  if (outcome == StoreLock::Outcome::InUse) return inUse();
  // Without a lock file (a read-only folder) the store is still opened: the game runs as before,
  // guarded against a second copy only by the lock on the file itself, if there is one.
  if (!lock || !lock->holdsLockFile())
    log.warning(
        fmt::format("Player store {}: no lock file {} ({}); a second running copy would not be kept out "
                    "before the store file exists",
                    path, StoreLock::lockPathFor(file), lockError));
  // A file made in this run is held as soon as it is there; only another game's hard link to it
  // could hold it already.
  auto holdsFile = [&] { return !lock || lock->holdFile(file) != StoreLock::Outcome::InUse; };
  auto make = [&](std::unique_ptr<Database> database, SaveState state, std::vector<StoreNotice> notices) {
    std::unique_ptr<PlayerStore> store(new PlayerStore(log, path, std::move(database), state, std::move(notices)));
    store->file_ = file;
    store->sync_ = options.sync;
    store->lock_ = std::move(lock);
    return store;
  };
  auto database = std::make_unique<Database>();
  if (database->open(file, options.sync)) {
    if (!holdsFile()) return inUse();
    return make(std::move(database), SaveState::Saving, {});
  }
  const std::string reason = database->lastError;
  const SaveState refused = stateOf(database->lastCode, database->lastSystemError);
  const bool leaveFileAlone = database->failedOutsideTheFile() || !isRegularFile(file);
  Database attempt;  // what the failed open found, without its connection: closed before the file is moved
  attempt.lastCode = database->lastCode;
  attempt.lastSystemError = database->lastSystemError;
  attempt.lastError = reason;
  database.reset();

  if (!exists(file)) {
    log.error(
        fmt::format("Player store {} cannot be created ({}); the game starts afresh and saves once the file "
                    "can be made",
                    path, reason));
    auto waiting = Database::notMadeYet();
    waiting->refuseWrites(attempt);
    return make(std::move(waiting), refused, {{noticeOf(refused), {}, reason}});
  }
  if (leaveFileAlone) {
    auto readable = std::make_unique<Database>();
    if (isRegularFile(file) && readable->openReadOnly(file)) {
      readable->refuseWrites(attempt);
      log.error(
          fmt::format("Player store {} cannot be written ({}); its {} entries were read, and saving waits "
                      "until the file can be written",
                      path, reason, readable->loaded.size()));
      return make(std::move(readable), refused, {{noticeOf(refused), {}, reason}});
    }
    log.error(
        fmt::format("Player store {} could not be opened ({}); the file is left as it is and this run keeps "
                    "nothing",
                    path, reason));
    return keepingNothing(log, {{Kind::NotOpened, {}, reason}});
  }
  std::string moveError;
  const std::string aside = moveAside(file, moveError);
  if (aside.empty()) {
    log.error(fmt::format("Player store {} could not be used ({}) nor moved aside ({}); this run keeps nothing", path,
                          reason, moveError));
    return keepingNothing(log, {{Kind::NotOpened, {}, reason}});
  }
  auto fresh = std::make_unique<Database>();
  if (!fresh->open(file, options.sync)) {
    log.error(
        fmt::format("Player store {} could not be used ({}); moved it to {}, but a new store cannot be "
                    "created yet ({}); saving waits until it can",
                    path, reason, aside, fresh->lastError));
    const SaveState later = stateOf(fresh->lastCode, fresh->lastSystemError);
    auto waiting = Database::notMadeYet();
    waiting->refuseWrites(*fresh);
    return make(std::move(waiting), later,
                {{Kind::MovedAside, aside, reason}, {noticeOf(later), {}, fresh->lastError}});
  }
  if (!holdsFile()) return inUse();
  log.error(fmt::format("Player store {} could not be used ({}); moved it to {} and started with an empty store", path,
                        reason, aside));
  return make(std::move(fresh), SaveState::Saving, {{Kind::MovedAside, aside, reason}});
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

bool PlayerStore::commit() { return commitNow(false); }

bool PlayerStore::commitBeforeClosing() {
  if (commitNow(true)) return true;
  // Said once: the destructor tries again, and finds the same.
  if (std::exchange(toldLost_, true)) return false;
  log_.error(fmt::format("Player store {}: could not save before closing ({}); lost {}{} change{}: {}",
                         path_.empty() ? "in memory" : path_, database_->lastError,
                         clearPending_ ? "the clearing of every key and " : "", pending_.size(),
                         pending_.size() == 1 ? "" : "s", pending_.empty() ? "none" : someKeys(pending_)));
  return false;
}

bool PlayerStore::commitNow(bool last) {
  if (!hasPendingChanges()) return true;
  if (database_->readOnly) reopenWritable(last);
  if (!database_->write(clearPending_, pending_)) {
    // At closing, commitBeforeClosing says what is lost instead.
    if (failedCommits_++ == 0 && !last)
      log_.error(
          fmt::format("Player store {}: could not save ({}); the changes are kept and saving is retried "
                      "every frame",
                      path_.empty() ? "in memory" : path_, database_->lastError));
    changeSaveState(stateOf(database_->lastCode, database_->lastSystemError), database_->lastError);
    return false;
  }
  if (failedCommits_ > 0)
    log_.info(fmt::format("Player store {}: saved again after {} failed attempts", path_, failedCommits_));
  failedCommits_ = 0;
  pending_.clear();
  clearPending_ = false;
  if (saveState_ != SaveState::InMemoryOnly) changeSaveState(SaveState::Saving, {});
  return true;
}

// The first commit after opening read-only tries at once, then about once a second; the last one
// before closing always tries.
bool PlayerStore::reopenWritable(bool now) {
  if (!now && failedCommits_ % kReopenEvery != 0) return false;
  auto writable = std::make_unique<Database>();
  if (!writable->open(file_, sync_)) {
    database_->refuseWrites(*writable);
    return false;
  }
  // A file made only now (none could be made at start) is held from now on.
  if (lock_) lock_->holdFile(file_);
  database_ = std::move(writable);
  return true;
}

void PlayerStore::changeSaveState(SaveState state, const std::string& reason) {
  saveState_ = state;
  if (state == toldState_ || (state == SaveState::Failing && failedCommits_ < kUntoldFailures)) return;
  toldState_ = state;
  // Only the latest word on saving is worth telling, and "saved again" after a failure the player
  // never heard of is no news.
  const auto earlier =
      std::find_if(notices_.begin(), notices_.end(), [](const StoreNotice& n) { return isSaveNotice(n.kind); });
  if (earlier != notices_.end()) {
    const bool untoldFailure = earlier->kind != StoreNotice::Kind::SavingAgain;
    notices_.erase(earlier);
    if (untoldFailure && state == SaveState::Saving) return;
  }
  notices_.push_back({noticeOf(state), {}, reason});
}

namespace {

void removeQuietly(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

// A rename is durable only once the folder that holds the name is flushed too.
void syncFolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool PlayerStore::copyTo(const std::string& target, std::string& error) {
  if (!commitNow(true)) {
    error = "the store's pending changes cannot be saved: " + database_->lastError;
    return false;
  }
  if (!database_->db()) {
    error = "the store has no database to copy";
    return false;
  }
  const std::string part = target + ".part";
  // What a killed run left half made, its journal too: SQLite would play that journal into the
  // new file.
  removeQuietly(part);
  removeQuietly(part + "-journal");
  if (!database_->backupInto(part)) {
    error = database_->lastError;
    removeQuietly(part);
    removeQuietly(part + "-journal");
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(part, target, ec);
  if (ec) {
    error = ec.message();
    removeQuietly(part);
    return false;
  }
  syncFolderOf(target);
  return true;
}

bool PlayerStore::replaceAll(const Entries& entries, const std::string& keepCopyAt, std::string& error) {
  if (!keepCopyAt.empty() && !copyTo(keepCopyAt, error)) {
    error = "the current store could not be kept aside first (" + error + ")";
    return false;
  }
  if (!commitNow(true)) {
    error = "the store's pending changes cannot be saved: " + database_->lastError;
    return false;
  }
  if (file_.empty() || saveState_ != SaveState::Saving || database_->readOnly) {
    if (saveState_ == SaveState::InMemoryOnly || file_.empty()) {
      // Nothing is kept on disk: the new values simply take the old ones' place.
      deleteAll();
      for (const auto& [key, value] : entries) set(key, value);
      commitNow(true);
      return true;
    }
    error = "the store cannot be written now";
    return false;
  }
  const std::string fresh = file_ + ".restoring";
  removeQuietly(fresh);
  removeQuietly(fresh + "-journal");
  {
    Database made;
    if (!made.writeFresh(fresh, entries)) {
      error = "the new store could not be written: " + made.lastError;
      removeQuietly(fresh);
      removeQuietly(fresh + "-journal");
      return false;
    }
  }
  // Everything of the old store goes into its file before it is closed, so the write-ahead log it
  // leaves (none, or an empty one) can never be read into the new file.
  database_->exec("PRAGMA wal_checkpoint(TRUNCATE)");
  database_.reset();
  removeQuietly(file_ + "-wal");
  removeQuietly(file_ + "-shm");
  std::error_code ec;
  std::filesystem::rename(fresh, file_, ec);
  if (!ec) syncFolderOf(file_);
  if (ec) error = "the new store could not take the old one's place: " + ec.message();
  if (lock_) lock_->holdFile(file_);
  auto reopened = std::make_unique<Database>();
  if (!reopened->open(file_, sync_)) {
    error = (error.empty() ? "" : error + "; ") + "the store could not be opened again: " + reopened->lastError;
    database_ = Database::notMadeYet();
    database_->refuseWrites(*reopened);
    changeSaveState(stateOf(reopened->lastCode, reopened->lastSystemError), reopened->lastError);
    return false;
  }
  database_ = std::move(reopened);
  values_ = std::move(database_->loaded);
  pending_.clear();
  clearPending_ = false;
  removeQuietly(fresh);
  return ec ? false : true;
}

bool PlayerStore::keepDailyCopy(const std::string& today, int keep, std::string& error) {
  if (file_.empty()) return true;
  const std::string copy = file_ + std::string(kDailySuffix) + today;
  const bool made = exists(copy) || copyTo(copy, error);
  const std::vector<std::string> copies = dailyCopies(file_);
  for (size_t n = static_cast<size_t>(std::max(keep, 1)); n < copies.size(); ++n) removeQuietly(copies[n]);
  return made;
}

std::vector<std::string> PlayerStore::dailyCopies(const std::string& file) {
  namespace fs = std::filesystem;
  const fs::path at(file);
  const std::string prefix = at.filename().string() + std::string(kDailySuffix);
  std::vector<std::string> copies;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(at.parent_path().empty() ? fs::path(".") : at.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    // The date is all the name has after the prefix: a half-made copy (".part") is none.
    if (name.size() == prefix.size() + 10 && name.starts_with(prefix) && entry.is_regular_file(ec))
      copies.push_back(entry.path().string());
  }
  // Dates written YYYY-MM-DD sort as their days do.
  std::sort(copies.rbegin(), copies.rend());
  return copies;
}

bool PlayerStore::readCopy(const std::string& path, Entries& entries, std::string& error) {
  if (const std::string why = Database::notOurs(path); !why.empty()) {
    error = why;
    return false;
  }
  if (!isRegularFile(path)) {
    error = "there is no such file";
    return false;
  }
  Database copy;
  if (!copy.readAll(fileUri(path, "mode=ro&immutable=1").c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) {
    error = copy.lastError;
    return false;
  }
  entries = std::move(copy.loaded);
  return true;
}

std::vector<StoreNotice> PlayerStore::takeNotices() { return std::exchange(notices_, {}); }

const std::string& PlayerStore::path() const { return path_; }

}  // namespace unveil
