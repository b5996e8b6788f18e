/*
 * Opens PlayerStore on files that are new, damaged, foreign, read-only, locked or on a full disk,
 * and checks what becomes of the file, what the store reports and which rows reach the disk. The
 * usual path is to prepare a file in a fresh TestDir, open the store with a quiet Log, write,
 * commit and close, then look at the folder, the log and the rows from outside the store. Closing
 * matters, because it releases the store to the next open. Checks that change or end the whole
 * process run in a child and come back as its exit code.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <map>
#include <random>

#include "platform/store/FullDisk.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/store/StoreFile.hpp"
#include "platform/store/TestDir.hpp"

namespace unveil {
namespace {

namespace fs = std::filesystem;

// Files next to the store whose names say they were set aside.
std::vector<std::string> asideFiles(const test::TestDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // A database may be moved together with its -wal and -shm companions; skipping those makes one
    // store set aside count as one name.
    if (name.find(".broken-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      names.push_back(entry.path().string());
  }
  // directory_iterator promises no order, so the names are sorted to give the same list on each
  // run.
  std::sort(names.begin(), names.end());
  return names;
}

// Reduces notices to their kinds, in the order they came, so that a test can compare the whole
// list at once; reason and file are checked apart from it.
std::vector<StoreNotice::Kind> kinds(const std::vector<StoreNotice>& notices) {
  std::vector<StoreNotice::Kind> out;
  for (const StoreNotice& notice : notices) out.push_back(notice.kind);
  return out;
}

// An empty result means that no error was logged, since lines of other levels are left out.
std::string errorLines(Log& log) {
  std::string out;
  for (const LogLine& line : log.allCaptured())
    if (line.level == LogLevel::Error) out += line.text + "\n";
  return out;
}

// A real store of a few hundred keys, closed cleanly, so its bytes are the whole database.
std::string validStoreBytes(const test::TestDir& dir) {
  const std::string path = dir.file("valid.db");
  Log log(test::quietLog());
  {
    // The store has to be closed before its bytes are read: in WAL mode committed rows may still
    // be in the -wal file, and the main file alone would lack them.
    auto store = PlayerStore::open(path, log);
    // 400 values of 40 characters are 16,000 bytes before any keys are counted, enough to reach
    // well past offset 4196, where the damage below starts.
    for (int i = 0; i < 400; ++i) store->setString("ChampionIndex_" + std::to_string(i), std::string(40, 'x'));
    store->commit();
  }
  std::string bytes = test::readBytes(path);
  // Removed so that the caller can use the same folder for its test without a second database in
  // it.
  fs::remove(path);
  return bytes;
}

// One way to spoil a store: bytes takes the content of a valid file and returns the damaged
// content, leaving the writing to the test.
struct Damage {
  std::string name;
  std::function<std::string(const std::string& valid)> bytes;
};

// A saved game of the game's own, damaged: it still says it is an SQLite database.
std::vector<Damage> damages() {
  return {
      {"truncated to half", [](const std::string& valid) { return valid.substr(0, valid.size() / 2); }},
      {"truncated inside the header", [](const std::string& valid) { return valid.substr(0, 60); }},
      {"pages overwritten after the header",
       [](const std::string& valid) {
         std::string bytes = valid;
         // Starts at 4196 and spoils every seventh byte (4196, 4203, 4210 and so on). The first
         // 4096 bytes stay whole, so the file can still be recognised by its header while its
         // later pages make no sense.
         for (size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
         return bytes;
       }},
      {"its header kept, the rest random",
       [](const std::string& valid) {
         // The fixed seed gives the same bytes on each run, so a failure can be repeated. The
         // first 100 bytes are the SQLite header and are kept.
         std::mt19937 engine(7);
         std::string bytes = valid.substr(0, 100);
         for (size_t i = 100; i < valid.size(); ++i) bytes += static_cast<char>(engine());
         return bytes;
       }},
      {"made by an older version (no mark in its header), pages overwritten",
       [](const std::string& valid) {
         std::string bytes = valid;
         // Bytes 68 to 71 of an SQLite header hold the application id. With them at zero the store
         // has to recognise its own file by something else.
         for (size_t i = 68; i < 72; ++i) bytes[i] = 0;
         for (size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
         return bytes;
       }},
  };
}

TEST(PlayerStoreFile, ADamagedFileIsSetAsideWithItsBytesAndTheGameStartsEmpty) {
  for (const Damage& damage : damages()) {
    SCOPED_TRACE(damage.name);
    test::TestDir dir;
    // The damaged bytes are kept in memory as well as written, because they are the measure for
    // the moved file below.
    const std::string original = damage.bytes(validStoreBytes(dir));
    const std::string path = dir.file("player.db");
    test::writeBytes(path, original);

    Log log(test::quietLog());
    {
      auto store = PlayerStore::open(path, log);
      // The valid store had this key, so its absence shows that nothing was salvaged from the
      // damaged file.
      EXPECT_FALSE(store->hasKey("ChampionIndex_0"));
      // The damaged file gives up its name: the store goes on under the path it was asked for, not
      // under a new one.
      EXPECT_EQ(store->path(), path);
      store->setInt("CurrentIP", 10);
      EXPECT_TRUE(store->commit());
    }
    const std::vector<std::string> aside = asideFiles(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::readBytes(aside[0]), original) << "the moved file keeps the original bytes";
    const std::string errors = errorLines(log);
    EXPECT_NE(errors.find(path), std::string::npos) << errors;
    // The log names both the path given and the place the file went to, which is what someone
    // needs to find the old file again.
    EXPECT_NE(errors.find(aside[0]), std::string::npos) << errors;

    auto reopened = PlayerStore::open(path, log);
    EXPECT_EQ(reopened->getInt("CurrentIP"), 10) << "the fresh store is a working store";
    // Opening again must find the fresh file sound; a second name here would mean that it had been
    // set aside too.
    EXPECT_EQ(asideFiles(dir).size(), 1u);
  }
}

// A store file carries its schema, and SQLite runs whatever triggers it names on our writes: a
// file that brings anything beyond the one table the store makes is not ours and is set aside.
TEST(PlayerStoreFile, AFileWithASchemaOfItsOwnIsSetAsideUntouched) {
  // Taken as it stands, this is the table the store accepts, so in the first five cases the object
  // added after it is the sole reason to set the file aside. The last case changes the table
  // itself.
  const std::string ownTable = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";
  const std::string keys = "INSERT INTO kv VALUES ('CurrentIP', 99), ('PlayerName', 'Ana');";
  struct Case {
    const char* name;
    std::string sql;
  };
  const std::vector<Case> cases = {
      {"a trigger that makes every write slow",
       ownTable + keys +
           "CREATE TRIGGER slow AFTER UPDATE ON kv BEGIN "
           "SELECT count(*) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
           "SELECT i FROM n); END;"},
      {"a trigger that copies every write elsewhere",
       ownTable + keys +
           "CREATE TABLE seen (key, value);"
           "CREATE TRIGGER copy AFTER UPDATE ON kv BEGIN INSERT INTO seen VALUES (new.key, new.value); END;"},
      {"a view", ownTable + keys + "CREATE VIEW everything AS SELECT * FROM kv;"},
      {"an index of its own", ownTable + keys + "CREATE INDEX byValue ON kv (value);"},
      {"another table beside ours", ownTable + keys + "CREATE TABLE other (x);"},
      {"our table's name with other columns",
       "CREATE TABLE kv (key TEXT, value, extra DEFAULT (random()));"
       "INSERT INTO kv (key, value) VALUES ('CurrentIP', 99);"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestDir dir;
    const std::string path = dir.file("player.db");
    {
      // Written through plain SQLite, since the store would not make such a schema. No application
      // id is set, yet the file is set aside and not left in place: a table named kv in a database
      // without an id counts as the game's own.
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
      char* error = nullptr;
      EXPECT_EQ(sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
      sqlite3_free(error);
      sqlite3_close(db);
    }
    // Read after sqlite3_close, so that nothing of the database is still waiting to be written.
    const std::string original = test::readBytes(path);

    Log log(test::quietLog());
    {
      auto store = PlayerStore::open(path, log);
      EXPECT_FALSE(store->hasKey("CurrentIP")) << "nothing is read from a file that is not ours";
      store->setInt("CurrentIP", 5);
      EXPECT_TRUE(store->commit());
    }
    const std::vector<std::string> aside = asideFiles(dir);
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE, which keeps two whole binary files out of the failure message.
    EXPECT_TRUE(test::readBytes(aside[0]) == original) << "the file set aside is as it came";
    EXPECT_NE(errorLines(log).find("schema"), std::string::npos) << errorLines(log);
    test::StoreFile fresh(path);
    EXPECT_EQ(fresh.queryText("SELECT group_concat(name, ',') FROM sqlite_schema"), "kv");
    // 5 and not 99: the row comes from this run, and nothing was carried over from the file set
    // aside.
    EXPECT_EQ(test::rowsOnDisk(path), "CurrentIP=5;");
  }
}

TEST(PlayerStoreFile, AFileSetAsideIsNeverOverwrittenByTheNextOne) {
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  Log log(test::quietLog());
  // The 100 header bytes make each broken file pass for a saved game. With the tail alone it would
  // count as a stranger's file and be left where it is.
  const std::string header = validStoreBytes(dir).substr(0, 100);
  std::vector<std::string> broken;
  for (const char* tail : {"first broken file", "second broken file", "third broken file"}) {
    broken.push_back(header + tail);
    test::writeBytes(path, broken.back());
    // The store returned is a temporary and closes at the end of this statement, so the next round
    // can write its broken file to a path nobody holds.
    PlayerStore::open(path, log);
  }
  const std::vector<std::string> aside = asideFiles(dir);
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> contents;
  for (const std::string& name : aside) contents.push_back(test::readBytes(name));
  // The names of the moved files need not follow the order they were made in, so the contents are
  // sorted. broken is in that order already: first, second, third.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, broken);
}

// Every name in the folder with its bytes ("<folder>" for a folder, "-> target" for a link).
std::map<std::string, std::string> folderContents(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Links are tested first because the other two tests follow them and would describe the
    // target. A pipe ends up as "<other>" without being read, since opening one for reading would
    // wait for a writer.
    if (entry.is_symlink())
      out[name] = "-> " + fs::read_symlink(entry.path()).string();
    else if (entry.is_directory())
      out[name] = "<folder>";
    else if (entry.is_regular_file())
      out[name] = test::readBytes(entry.path().string());
    else
      out[name] = "<other>";
  }
  return out;
}

// Runs SQL on a database behind the store's back. A failed ASSERT leaves only this function, not
// the test that called it, and needs the function to return void.
void runSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The message is allocated by SQLite and must go back through sqlite3_free, which accepts null
  // when there was no error.
  sqlite3_free(error);
  sqlite3_close(db);
}

// Only the game's own saved game is ever set aside. A path that leads to anything else, given on
// the command line by mistake, is left exactly as it is: no file moved, made or written beside it.
TEST(PlayerStoreFile, AFileThatIsNotTheGamesOwnIsLeftAsItIs) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> prepare;
  };
  // The databases here are sound, so being readable is not enough to be taken for a saved game. A
  // table named kv does not help when the header carries a foreign application id, and neither
  // does having no tables at all.
  const std::vector<Case> cases = {
      {"a text file", [](const std::string& path) { test::writeBytes(path, "CurrentIP=10\nCurrentKeys=5\n"); }},
      {"random bytes",
       [](const std::string& path) {
         std::mt19937 engine(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(engine());
         test::writeBytes(path, bytes);
       }},
      {"another program's database",
       [](const std::string& path) { runSql(path, "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url TEXT);"); }},
      {"another program's database with our table's name in it",
       [](const std::string& path) { runSql(path, "PRAGMA application_id = 1179012167; CREATE TABLE kv (a, b);"); }},
      {"another program's empty database",
       [](const std::string& path) { runSql(path, "PRAGMA application_id = 1179012167; PRAGMA user_version = 1;"); }},
      {"a link to a device", [](const std::string& path) { fs::create_symlink("/dev/null", path); }},
      {"a named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"a folder", [](const std::string& path) { fs::create_directory(path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestDir dir;
    const std::string path = dir.file("player.db");
    c.prepare(path);
    // Taken before the store opens, with names as well as bytes, so that a moved file, a changed
    // one and a new companion file would each show as a difference.
    const auto before = folderContents(dir.path());
    Log log(test::quietLog());
    {
      auto store = PlayerStore::open(path, log);
      EXPECT_TRUE(store->path().empty()) << "the run keeps nothing";
      EXPECT_EQ(store->saveState(), SaveState::InMemoryOnly);
      EXPECT_EQ(kinds(store->takeNotices()), std::vector{StoreNotice::Kind::NotOpened});
      // Writing and committing are part of the check: a store that keeps nothing must not create a
      // file at this point either.
      store->setInt("CurrentIP", 1);
      store->commit();
    }
    // Compared after the store is closed, so a write made on closing would be caught too.
    EXPECT_EQ(folderContents(dir.path()), before) << "nothing moved, made or changed";
    const std::string errors = errorLines(log);
    EXPECT_NE(errors.find(path), std::string::npos) << errors;
    EXPECT_NE(errors.find("only a saved game of this game"), std::string::npos) << errors;
  }
}

TEST(PlayerStoreFile, AnEmptyFileIsAnEmptyStoreNotADamagedOne) {
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  // SQLite takes a file of zero bytes for a database without tables, so there is nothing to rescue
  // and no error to log.
  test::writeBytes(path, "");
  Log log(test::quietLog());
  auto store = PlayerStore::open(path, log);
  store->setInt("CurrentIP", 3);
  EXPECT_TRUE(store->commit());
  EXPECT_TRUE(asideFiles(dir).empty());
  EXPECT_EQ(errorLines(log), "");
}

TEST(PlayerStoreFile, TheFileIsInWalModeAndMissingFoldersAreCreated) {
  test::TestDir dir;
  // Neither pref nor pref/unveil exists yet, so more than one level has to be made.
  const std::string path = dir.file("pref/unveil/player.db");
  Log log(test::quietLog());
  auto store = PlayerStore::open(path, log);
  store->setInt("CurrentIP", 1);
  ASSERT_TRUE(store->commit());
  // Looked for while the store is open, because SQLite normally removes the -wal file when the
  // last connection closes.
  EXPECT_TRUE(fs::exists(path + "-wal"));
  EXPECT_EQ(test::StoreFile(path).queryText("PRAGMA journal_mode"), "wal");
}

// A folder where the file should be is a mistake in the command line: it is neither moved nor
// used, and the run goes on without keeping anything.
TEST(PlayerStoreFile, APathThatIsAFolderIsLeftAloneAndTheRunKeepsNothing) {
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  fs::create_directory(path);
  test::writeBytes(path + "/keep.txt", "mine");
  Log log(test::quietLog());
  auto store = PlayerStore::open(path, log);
  store->setInt("CurrentIP", 5);
  EXPECT_EQ(store->getInt("CurrentIP"), 5);
  // Without a file a commit has nothing that can fail and returns true. Its result alone does not
  // say that anything reached the disk; path() and saveState() do.
  EXPECT_TRUE(store->commit());
  EXPECT_TRUE(store->path().empty());
  EXPECT_EQ(test::readBytes(path + "/keep.txt"), "mine");
  EXPECT_TRUE(asideFiles(dir).empty());
  EXPECT_NE(errorLines(log).find(path), std::string::npos);
}

// The checks run in a child process, because the file-size limit that makes the disk refuse
// would also apply to the test's own output.
int commitAgainstARefusingDisk(const std::string& path) {
  int failures = 0;
  // A gtest failure inside the child would not fail the parent's test, so each check prints its
  // text and is counted, and the count becomes the exit code.
  auto check = [&](bool ok, const char* what) {
    if (!ok) {
      std::fprintf(stderr, "failed: %s\n", what);
      ++failures;
    }
  };
  // By default this signal ends a process that writes past its file-size limit. Ignored, it lets
  // the write fail with an error the store can handle, so it must be set before the limit is.
  std::signal(SIGXFSZ, SIG_IGN);
  Log log(test::quietLog());
  auto store = PlayerStore::open(path, log);
  store->setInt("CurrentIP", 1);
  // The file and its table are made while there is still room, so the later refusal concerns new
  // data and not the opening.
  check(store->commit(), "a small commit before the limit");

  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlim_t unlimited = limit.rlim_cur;
  // Only the soft limit is lowered. The hard limit stays, which lets the process raise the soft
  // one again further down.
  limit.rlim_cur = 64 * 1024;
  setrlimit(RLIMIT_FSIZE, &limit);

  // One value of 1,048,576 bytes against a limit of 65,536 cannot fit, whatever the file already
  // holds.
  store->setString("Big", std::string(1024 * 1024, 'b'));
  store->setInt("CurrentIP", 2);
  check(!store->commit(), "a commit the disk refuses returns false");
  check(store->hasPendingChanges(), "the refused changes stay pending");
  check(store->getInt("CurrentIP") == 2, "reads still see the refused writes");
  // Nothing was set since the last try, so this commit has only the pending changes to write and
  // must still report the refusal.
  check(!store->commit(), "the retry next frame is refused too");
  const auto lines = log.allCaptured();
  check(std::count_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }) == 1,
        "the refusal is logged once, not every frame");

  limit.rlim_cur = unlimited;
  setrlimit(RLIMIT_FSIZE, &limit);
  check(store->commit(), "the retry succeeds once the disk has room");
  check(!store->hasPendingChanges(), "nothing is pending after the successful retry");
  // Closed before the path is opened again; a store still held would be refused to the second
  // open, and the check would read an empty one.
  store.reset();
  auto reopened = PlayerStore::open(path, log);
  // Both keys are checked, the small one and the large one, because they were refused together and
  // have to arrive together.
  check(reopened->getInt("CurrentIP") == 2 && reopened->getString("Big").size() == 1024 * 1024,
        "the retried frame is on disk whole");
  return failures;
}

TEST(PlayerStoreFile, ARefusedCommitKeepsItsChangesAndIsRetried) {
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  // _Exit ends the child at once with the number of failed checks, so only a run without any gives
  // the expected code 0.
  EXPECT_EXIT(std::_Exit(commitAgainstARefusingDisk(path)), testing::ExitedWithCode(0), "");
}

// What the game tells the player about the file it opened, once.
TEST(PlayerStoreFile, WhatBecameOfTheFileIsToldOnce) {
  using Kind = StoreNotice::Kind;
  // prepare sets up the path, state is what saveState() must say after a commit, and told lists
  // the notices expected from opening.
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> prepare;
    SaveState state;
    std::vector<Kind> told;
  };
  const std::vector<Case> cases = {
      {"no file yet", [](const std::string&) {}, SaveState::Saving, {}},
      {"a damaged saved game",
       [](const std::string& path) {
         // The valid store is built in a folder of its own. Cut to 2000 bytes it keeps its header
         // but not even one full page of 4096, so it is known as a saved game and cannot be read
         // as one.
         test::TestDir other;
         test::writeBytes(path, validStoreBytes(other).substr(0, 2000));
       },
       SaveState::Saving,
       {Kind::MovedAside}},
      {"a file that is not a store",
       [](const std::string& path) { test::writeBytes(path, "CurrentIP=10\n"); },
       SaveState::InMemoryOnly,
       {Kind::NotOpened}},
      {"a folder where the file should be",
       [](const std::string& path) { fs::create_directory(path); },
       SaveState::InMemoryOnly,
       {Kind::NotOpened}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestDir dir;
    const std::string path = dir.file("player.db");
    c.prepare(path);
    Log log(test::quietLog());
    auto store = PlayerStore::open(path, log);
    // Taking the notices also empties the list, which is why the same call further down must
    // return nothing.
    const std::vector<StoreNotice> notices = store->takeNotices();
    EXPECT_EQ(kinds(notices), c.told);
    if (c.told == std::vector{Kind::MovedAside}) {
      ASSERT_EQ(asideFiles(dir).size(), 1u);
      // The notice carries the full path of the moved file, the same one that a look at the folder
      // finds.
      EXPECT_EQ(notices[0].file, asideFiles(dir)[0]);
      EXPECT_NE(notices[0].reason, "");
    }
    EXPECT_TRUE(store->takeNotices().empty());
    store->setInt("CurrentIP", 1);
    // True in all four cases, including the two kept in memory; the state below is what tells them
    // apart.
    EXPECT_TRUE(store->commit());
    EXPECT_EQ(store->saveState(), c.state) << "a store kept in memory never reads as saving";
    EXPECT_TRUE(store->takeNotices().empty());
  }
}

TEST(PlayerStoreFile, AFullDiskIsToldOnceAndSoIsSavingAgain) {
  using Kind = StoreNotice::Kind;
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  Log log(test::quietLog());
  // Declared before the store, so it is destroyed after it and is still there for whatever the
  // store writes on closing.
  test::FullDisk disk;
  auto store = PlayerStore::open(path, log);
  store->setInt("CurrentIP", 1);
  EXPECT_TRUE(store->commit());

  disk.setFull(true);
  store->setInt("CurrentIP", 2);
  EXPECT_FALSE(store->commit());
  EXPECT_EQ(store->saveState(), SaveState::DiskFull);
  const std::vector<StoreNotice> notices = store->takeNotices();
  EXPECT_EQ(kinds(notices), std::vector{Kind::DiskFull});
  // The test for an empty list keeps a missing notice a plain failure, where notices[0] would read
  // past the end.
  EXPECT_NE(notices.empty() ? "" : notices[0].reason, "");
  // Five more refusals add no notice: the player hears of the change of state, not of each frame.
  for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(store->commit());
  EXPECT_TRUE(store->takeNotices().empty());

  disk.setFull(false);
  EXPECT_TRUE(store->commit());
  EXPECT_EQ(store->saveState(), SaveState::Saving);
  EXPECT_EQ(kinds(store->takeNotices()), std::vector{Kind::SavingAgain});
  store.reset();
  // 2 was set while the disk was full and never set again, so it can only have come from the
  // pending changes.
  EXPECT_EQ(test::rowsOnDisk(path), "CurrentIP=2;");
}

// With no room for even a new file the game still starts, says so, and saves once there is room.
TEST(PlayerStoreFile, AStoreBegunOnAFullDiskSavesOnceThereIsRoom) {
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  Log log(test::quietLog());
  test::FullDisk disk;
  disk.setFull(true);
  auto store = PlayerStore::open(path, log);
  // Known from the opening alone, before any commit was tried.
  EXPECT_EQ(store->saveState(), SaveState::DiskFull) << errorLines(log);
  EXPECT_EQ(kinds(store->takeNotices()), std::vector{StoreNotice::Kind::DiskFull});
  store->setInt("CurrentIP", 3);
  EXPECT_FALSE(store->commit());

  disk.setFull(false);
  bool saved = false;
  // The store need not try the disk on each commit while it is failing, so the first one after
  // room returns may still be false. Up to 61 are allowed and the loop stops at the first success.
  for (int frame = 0; frame < 61 && !saved; ++frame) saved = store->commit();
  EXPECT_TRUE(saved);
  EXPECT_EQ(kinds(store->takeNotices()), std::vector{StoreNotice::Kind::SavingAgain});
  store.reset();
  EXPECT_EQ(test::rowsOnDisk(path), "CurrentIP=3;");
  EXPECT_TRUE(asideFiles(dir).empty());
}

// Another process holding the write lock makes a commit fail for a frame or two; the player hears
// of it only when it lasts, and then of the end of it too.
TEST(PlayerStoreFile, AShortFailureIsNotToldButALastingOneIs) {
  using Kind = StoreNotice::Kind;
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  Log log(test::quietLog());
  auto store = PlayerStore::open(path, log);
  // Holds the write lock for the length of one call and makes that many commits fail. The lock
  // goes when the lambda returns, so a commit after it can succeed. The last value left pending is
  // commits - 1.
  auto failFor = [&](int commits) {
    test::WriteLock lock(path);
    EXPECT_TRUE(lock.held());
    for (int i = 0; i < commits; ++i) {
      store->setInt("CurrentIP", i);
      EXPECT_FALSE(store->commit());
    }
  };

  // One short of the limit: after 29 failed commits in a row the state already says Failing, but
  // no notice is due. The 30th, tried below, brings it.
  failFor(29);
  EXPECT_EQ(store->saveState(), SaveState::Failing);
  EXPECT_TRUE(store->takeNotices().empty());
  // A success also ends the count. Otherwise the first failure of the next round would be the 30th
  // and bring the notice too early.
  EXPECT_TRUE(store->commit());
  EXPECT_TRUE(store->takeNotices().empty()) << "no news that saving works again after a failure never told";

  failFor(30);
  EXPECT_EQ(kinds(store->takeNotices()), std::vector{Kind::CannotSave});
  // No commit succeeded in between, so this is the same failure going on, now 35 commits long, and
  // it was told already.
  failFor(5);
  EXPECT_TRUE(store->takeNotices().empty());
  EXPECT_TRUE(store->commit());
  EXPECT_EQ(kinds(store->takeNotices()), std::vector{Kind::SavingAgain});

  // The notice that falls due here is left untaken on purpose, and the success that follows has to
  // withdraw it.
  failFor(30);
  EXPECT_TRUE(store->commit());
  EXPECT_TRUE(store->takeNotices().empty()) << "a failure and its end, both untaken, cancel out";
  // failFor(30) counts i from 0 to 29, so 29 is the last value set. The store is still open; a
  // committed row can be read from another connection.
  EXPECT_EQ(test::rowsOnDisk(path), "CurrentIP=29;");
}

// A sound saved game that cannot be written is read, and saved once it can be. The checks run in a
// child process that gives up root first, since root writes to read-only files anyway.
int playOnAReadOnlySavedGame(const std::string& path, bool folderReadOnly) {
  int failures = 0;
  auto check = [&](bool ok, const char* what) {
    if (!ok) {
      std::fprintf(stderr, "failed: %s\n", what);
      ++failures;
    }
  };
  const std::string folder = fs::path(path).parent_path().string();
  if (geteuid() == 0) {
    constexpr uid_t kNobody = 65534;
    // The order matters: the folder is handed over and the groups are dropped while the process is
    // still root, and setuid comes last because it gives away the right to do the rest. Owning the
    // folder lets the process make files in it.
    check(chown(folder.c_str(), kNobody, kNobody) == 0 && setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 &&
              setuid(kNobody) == 0,
          "giving up root");
  }
  Log log(test::quietLog());
  {
    // The inner block closes the store before write permission is taken away, so the saved game is
    // complete in its file.
    auto store = PlayerStore::open(path, log);
    store->setInt("CurrentIP", 7);
    store->setString("PlayerName", "Ana");
    check(store->commit(), "the saved game is made");
  }
  // With the folder protected the file itself stays writable, but SQLite cannot create its -wal
  // and -shm files beside it. With the file protected it is the other way round. Both have to lead
  // to the same state.
  const std::string writeProtected = folderReadOnly ? folder : path;
  // Kept so that the same permissions can be put back later, whichever of the two paths was
  // changed.
  const auto permissions = fs::status(writeProtected).permissions();
  fs::permissions(writeProtected, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);

  auto store = PlayerStore::open(path, log);
  check(store->getInt("CurrentIP") == 7 && store->getString("PlayerName") == "Ana", "the saved game is read");
  check(store->path() == path, "the store stays on its file");
  check(store->saveState() == SaveState::ReadOnly, "the store knows it cannot write");
  // Unlike a lock held by another process, which has to last 30 commits, this is told right after
  // opening.
  check(kinds(store->takeNotices()) == std::vector{StoreNotice::Kind::ReadOnly}, "the player is to be told at once");
  store->setInt("CurrentIP", 8);
  check(!store->commit(), "a save is refused");
  check(store->getInt("CurrentIP") == 8, "the game goes on with its change");
  check(store->takeNotices().empty(), "the refusal was told already");

  fs::permissions(writeProtected, permissions);
  bool saved = false;
  for (int frame = 0; frame < 61 && !saved; ++frame) saved = store->commit();
  check(saved, "saving comes back within a second of frames once the file can be written");
  check(kinds(store->takeNotices()) == std::vector{StoreNotice::Kind::SavingAgain}, "and the player is to hear so");
  store.reset();
  // PlayerName was written in the first session and not touched since, so its row shows that the
  // late save added to the saved game and did not replace it.
  check(test::rowsOnDisk(path) == "CurrentIP=8;PlayerName=Ana;", "the change is on disk");
  return failures;
}

TEST(PlayerStoreFile, AReadOnlySavedGameIsReadAndSavedOnceItCanBe) {
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
    test::TestDir dir;
    const std::string path = dir.file("player.db");
    // Root is given up in the child only; the test process keeps its rights for the next round and
    // for removing the folder.
    EXPECT_EXIT(std::_Exit(playOnAReadOnlySavedGame(path, folder)), testing::ExitedWithCode(0), "");
    EXPECT_TRUE(asideFiles(dir).empty()) << "a sound file is never set aside";
  }
}

// Two running games on one store would each keep their own copy of it in memory and overwrite
// the other's progress at every commit. The second is refused and touches nothing.
TEST(PlayerStoreFile, AStoreHeldByARunningGameIsRefusedToASecondOne) {
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  Log log(test::quietLog());
  auto first = PlayerStore::open(path, log);
  first->setInt("CurrentLevel", 7);
  ASSERT_TRUE(first->commit());
  EXPECT_FALSE(first->inUseElsewhere());

  // A log of its own, so that an error found in it can only come from the second store.
  Log secondLog(test::quietLog());
  auto second = PlayerStore::open(path, secondLog);
  EXPECT_TRUE(second->inUseElsewhere());
  EXPECT_TRUE(second->path().empty()) << "the refused run keeps nothing";
  EXPECT_FALSE(second->hasKey("CurrentLevel"));
  EXPECT_NE(errorLines(secondLog).find(path), std::string::npos);
  second->setInt("CurrentLevel", 1);
  // A refused store works in memory, so its commit succeeds and the game can go on; the row on
  // disk further down shows that this 1 went nowhere.
  EXPECT_TRUE(second->commit());
  // Closed before the rows are read, so a write on closing would show. Closing it must not take
  // the lock from the first store either, which the next commit of first checks.
  second.reset();

  EXPECT_EQ(test::rowsOnDisk(path), "CurrentLevel=7;");
  EXPECT_TRUE(asideFiles(dir).empty());
  first->setInt("CurrentLevel", 8);
  EXPECT_TRUE(first->commit()) << "the game that holds the store goes on saving";
  first.reset();
  auto later = PlayerStore::open(path, log);
  EXPECT_FALSE(later->inUseElsewhere()) << "closing the store lets the next game have it";
  EXPECT_EQ(later->getInt("CurrentLevel"), 8);
}

// The lock is the system's: a game that dies without closing the store does not keep it.
TEST(PlayerStoreFile, AStoreIsFreeAgainWhenTheGameHoldingItDies) {
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  // _Exit runs no destructors, so the child ends with the store open and its lock held, as in a
  // crash. The exit code is 1 if the child itself was refused the store, which would make the rest
  // of the test meaningless.
  EXPECT_EXIT(
      {
        Log log(test::quietLog());
        auto store = PlayerStore::open(path, log);
        store->setInt("CurrentIP", 3);
        store->commit();
        std::_Exit(store->inUseElsewhere() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
  Log log(test::quietLog());
  auto store = PlayerStore::open(path, log);
  EXPECT_FALSE(store->inUseElsewhere());
  // The commit made before the child died has to be found although the store was never closed.
  EXPECT_EQ(store->getInt("CurrentIP"), 3);
}

// A second game reaches the store through another path to the same file: a link to it, a link to
// its folder, a hard link, a link made before the store was. It is refused as on the same path, and
// the first game's progress stays.
TEST(PlayerStoreFile, AStoreHeldByARunningGameIsRefusedByAnyPathToIt) {
  struct Case {
    const char* name;
    // Makes the second path to dir/a/player.db (made or not yet) and returns it.
    std::function<std::string(const test::TestDir& dir)> secondPath;
    bool before;  // the link is made before the first game opens the store
  };
  const std::vector<Case> cases = {
      {"the same path", [](const test::TestDir& dir) { return dir.file("a/player.db"); }, false},
      {"a link to the file",
       [](const test::TestDir& dir) {
         fs::create_symlink(dir.file("a/player.db"), dir.file("other.db"));
         return dir.file("other.db");
       },
       false},
      {"a link by a relative name",
       [](const test::TestDir& dir) {
         // A relative target is resolved from the folder the link is in, so this leads to the same
         // file as the full path does.
         fs::create_symlink("a/player.db", dir.file("other.db"));
         return dir.file("other.db");
       },
       false},
      {"a hard link",
       [](const test::TestDir& dir) {
         // A hard link is a second name of the same file, with no target to follow. Resolving the
         // path does not show that the two are one, so the file itself has to be recognised. It
         // also needs the file to exist, hence false below.
         fs::create_hard_link(dir.file("a/player.db"), dir.file("other.db"));
         return dir.file("other.db");
       },
       false},
      {"a link to the folder",
       [](const test::TestDir& dir) {
         fs::create_directory_symlink(dir.file("a"), dir.file("b"));
         return dir.file("b/player.db");
       },
       false},
      {"a link made before the store",
       [](const test::TestDir& dir) {
         // At this point the link leads to nothing, which a symbolic link allows. The store then
         // creates the file it points to under the direct path.
         fs::create_symlink(dir.file("a/player.db"), dir.file("other.db"));
         return dir.file("other.db");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestDir dir;
    const std::string path = dir.file("a/player.db");
    fs::create_directory(dir.file("a"));
    Log log(test::quietLog());
    std::string second;
    // The link is made exactly once, either here or after the first commit, by which time the file
    // is certain to exist.
    if (c.before) second = c.secondPath(dir);
    auto first = PlayerStore::open(path, log);
    first->setInt("CurrentIP", 150);
    ASSERT_TRUE(first->commit());
    if (!c.before) second = c.secondPath(dir);

    Log secondLog(test::quietLog());
    auto other = PlayerStore::open(second, secondLog);
    EXPECT_TRUE(other->inUseElsewhere());
    EXPECT_FALSE(other->hasKey("CurrentIP")) << "the refused game reads nothing";
    EXPECT_NE(errorLines(secondLog).find("in use by another running copy"), std::string::npos) << errorLines(secondLog);
    // Left uncommitted and then closed: if closing wrote pending changes to the shared file, 105
    // would replace 150 in the rows below.
    other->setInt("CurrentIP", 105);
    other.reset();
    first->setInt("CurrentLevel", 3);
    ASSERT_TRUE(first->commit());
    first.reset();
    EXPECT_EQ(test::rowsOnDisk(path), "CurrentIP=150;CurrentLevel=3;") << "the first game's progress stays";

    auto later = PlayerStore::open(second, log);
    EXPECT_FALSE(later->inUseElsewhere()) << "once the first game is closed, the path works";
    // Reading 150 through the second path also proves that it led to the first game's file all
    // along, so the refusal above was about the same store.
    EXPECT_EQ(later->getInt("CurrentIP"), 150);
    EXPECT_TRUE(asideFiles(dir).empty());
  }
}

// Saving is retried about once a second while the file cannot be written; closing the game does
// not wait for the next try, and says what it could not save.
TEST(PlayerStoreFile, ClosingTriesALastWriteWhateverTheRetryPace) {
  // roomAtClose decides both what the disk does at the last write and what commitBeforeClosing has
  // to return.
  struct Case {
    const char* name;
    bool roomAtClose;
  };
  for (const Case c : {Case{"room again just before closing", true}, Case{"still no room at closing", false}}) {
    SCOPED_TRACE(c.name);
    test::TestDir dir;
    const std::string path = dir.file("player.db");
    Log log(test::quietLog());
    {
      test::FullDisk disk;
      disk.setFull(true);
      auto store = PlayerStore::open(path, log);
      store->setInt("CurrentIP", 150);
      store->setString("PlayerName", "Ana");
      // Two refusals leave the store waiting for its next try, the stretch in which an ordinary
      // commit need not touch the disk.
      EXPECT_FALSE(store->commit());
      EXPECT_FALSE(store->commit());
      disk.setFull(!c.roomAtClose);
      // Set after the refused commits, so the last write has to take this change along with the
      // two older ones. That makes the three in the log message below.
      store->setInt("CurrentLevel", 4);
      EXPECT_EQ(store->commitBeforeClosing(), c.roomAtClose);
      // Closed while disk still exists, so the try made on closing meets the same full or free
      // disk.
      store.reset();
    }
    const std::string errors = errorLines(log);
    if (c.roomAtClose) {
      EXPECT_EQ(test::rowsOnDisk(path), "CurrentIP=150;CurrentLevel=4;PlayerName=Ana;");
      EXPECT_EQ(errors.find("before closing"), std::string::npos) << errors;
    } else {
      EXPECT_EQ(test::rowsOnDisk(path), "");
      EXPECT_NE(errors.find("could not save before closing"), std::string::npos) << errors;
      // The first and the last place of the text are the same only if it occurs once.
      EXPECT_EQ(errors.find("could not save before closing"), errors.rfind("could not save before closing"))
          << "said once, though the store tries again as it closes";
      // The keys are listed by name and not in the order they were set: CurrentLevel was the last
      // one set and stands before PlayerName.
      EXPECT_NE(errors.find("lost 3 changes: CurrentIP, CurrentLevel, PlayerName"), std::string::npos) << errors;
      EXPECT_EQ(errors.find("Ana"), std::string::npos) << "values stay out of the log";
    }
  }
}

}  // namespace
}  // namespace unveil
