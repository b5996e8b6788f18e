/*
 * Copies a whole store, swaps it for another set of values and reads the copies back, with real
 * files in a temporary directory per test. The sample() function supplies the data: two tags give
 * the same keys with different values, apart from the empty string, so a mixture of two stores
 * fails a plain comparison of entries. Results are read through the live store, through
 * PlayerStore::readCopy on other files, and from the bytes or rows on disk. The last test forks a
 * child that replaces the store in a loop, kills it and opens the same path in the parent.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/store/PlayerStore.hpp"
#include "platform/store/StoreFile.hpp"
#include "platform/store/TestDir.hpp"

namespace unveil {
namespace {

namespace fs = std::filesystem;
using Entries = PlayerStore::Entries;

// A store of both kinds of value, with bytes a text editor or a careless copy would change.
Entries sample(int tag) {
  Entries entries;
  // The factor keeps the tags' ranges apart: tag 1 fills the slots with 1000 to 1039, tag 2 with
  // 2000 to 2039, so no slot can pass for one of the other set.
  for (int i = 0; i < 40; ++i) entries.emplace("Slot_" + std::to_string(i), tag * 1000 + i);
  // The zero byte is added as a string of its own because a literal converted to std::string ends
  // at its first zero. The tag comes after it, so a value cut at that byte loses its tag and no
  // longer compares equal.
  entries.emplace("Name", std::string("G\xc3\xbcl \"quoted\"\n\t") + std::string(1, '\0') + std::to_string(tag));
  entries.emplace("Tag", tag);
  entries.emplace("Empty", std::string());
  return entries;
}

// Leaves the writes pending; the caller chooses whether a commit, a copy or the closing of the
// store saves them. Each value goes to the setter of its own type, since 4 and "4" are different
// values to the store. Keys missing from the entries are not removed.
void fill(PlayerStore& store, const Entries& entries) {
  for (const auto& [key, value] : entries) {
    if (const int* number = std::get_if<int>(&value))
      store.setInt(key, *number);
    else
      store.setString(key, std::get<std::string>(value));
  }
}

// What the store writes in its files' header to say they are the game's ("UnVl").
constexpr uint32_t kGameMark = 0x556E566C;

// Reads the four bytes at offset 68, where an SQLite header keeps its application id, highest byte
// first: 55 6E 56 6C becomes 0x556E566C. A file too short to hold them gives 0, which cannot equal
// kGameMark.
uint32_t applicationId(const std::string& path) {
  const std::string bytes = test::readBytes(path);
  if (bytes.size() < 72) return 0;
  // The step through unsigned char matters where char is signed: a byte of 0x80 or more would
  // otherwise widen with leading ones and spoil the other three bytes in the OR.
  const auto byte = [&](size_t at) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])); };
  return byte(68) << 24 | byte(69) << 16 | byte(70) << 8 | byte(71);
}

TEST(PlayerStoreReplace, CopyHoldsEveryValueAndIsAStoreOfItsOwn) {
  test::TestDir dir;
  Log log(test::quietLog());
  auto store = PlayerStore::open(dir.file("player.db"), log);
  fill(*store, sample(1));  // pending, not committed: the copy saves them first
  std::string error;
  ASSERT_TRUE(store->copyTo(dir.file("copy.db"), error)) << error;
  EXPECT_FALSE(fs::exists(dir.file("copy.db.part")));
  // SQLite can keep committed pages in a -wal file, so a copy that had one beside it would not be
  // complete as a single file.
  EXPECT_FALSE(fs::exists(dir.file("copy.db-wal")));
  Entries read;
  ASSERT_TRUE(PlayerStore::readCopy(dir.file("copy.db"), read, error)) << error;
  EXPECT_EQ(read, sample(1));
  EXPECT_EQ(applicationId(dir.file("copy.db")), kGameMark);
}

TEST(PlayerStoreReplace, ReplacesTheWholeFileAndKeepsTheOldOneAside) {
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  Log log(test::quietLog());
  auto store = PlayerStore::open(path, log);
  fill(*store, sample(1));
  // No sample has this key. It must be gone after the replacement, which rules out a mere
  // overwrite key by key, and it must still be in the file kept aside.
  store->setInt("OnlyInTheOld", 7);
  store->commit();
  std::string error;
  ASSERT_TRUE(store->replaceAll(sample(2), dir.file("player.db.before"), error)) << error;
  EXPECT_EQ(store->entries(), sample(2));
  EXPECT_FALSE(store->hasKey("OnlyInTheOld"));
  EXPECT_FALSE(fs::exists(path + ".restoring"));

  // The old store, whole, beside it.
  Entries before;
  ASSERT_TRUE(PlayerStore::readCopy(dir.file("player.db.before"), before, error)) << error;
  EXPECT_EQ(before.at("OnlyInTheOld"), PlayerStore::Value(7));
  EXPECT_EQ(before.at("Tag"), PlayerStore::Value(1));

  // Still held by this run, still saving, still marked as the game's.
  Log other(test::quietLog());
  EXPECT_TRUE(PlayerStore::open(path, other)->inUseElsewhere());
  store->setInt("Tag", 3);
  ASSERT_TRUE(store->commit());
  EXPECT_EQ(applicationId(path), kGameMark);
  EXPECT_EQ(applicationId(dir.file("player.db.before")), kGameMark);
  // The first store has to close before the path is opened again, because a second store opened
  // while it lives reports the file as in use.
  store.reset();
  auto again = PlayerStore::open(path, log);
  Entries expected = sample(2);
  expected["Tag"] = 3;
  EXPECT_EQ(again->entries(), expected);
  EXPECT_EQ(test::StoreFile(path).queryText("PRAGMA integrity_check"), "ok");
}

TEST(PlayerStoreReplace, ARefusedStepChangesNothing) {
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  Log log(test::quietLog());
  auto store = PlayerStore::open(path, log);
  fill(*store, sample(1));
  store->commit();
  // Taken from the file, so each refusal is checked against the disk as well as against the values
  // in memory.
  const std::string rows = test::rowsOnDisk(path);
  std::string error;
  // The old store cannot be kept aside: nothing is replaced.
  EXPECT_FALSE(store->replaceAll(sample(2), dir.file("no-such-folder/player.db.before"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(store->entries(), sample(1));
  EXPECT_EQ(test::rowsOnDisk(path), rows);
  // The new store cannot be written beside it (a folder is in the way): nothing is replaced.
  fs::create_directory(path + ".restoring");
  // The inner folder makes the obstacle non-empty, so a plain remove of the path fails too and
  // cannot clear the way.
  fs::create_directory(path + ".restoring/x");
  error.clear();
  EXPECT_FALSE(store->replaceAll(sample(2), {}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(store->entries(), sample(1));
  EXPECT_EQ(test::rowsOnDisk(path), rows);
  // A refused replacement must also leave the store able to take writes and commit them.
  store->setInt("Tag", 5);
  EXPECT_TRUE(store->commit());
}

TEST(PlayerStoreReplace, KeepsTheNewestThreeDailyCopies) {
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  Log log(test::quietLog());
  auto store = PlayerStore::open(path, log);
  const struct {
    const char* day;
    int tag;
    std::vector<std::string> kept;  // newest first
  } days[] = {
      {"2027-01-01", 1, {"2027-01-01"}},
      {"2027-01-01", 2, {"2027-01-01"}},  // the day's copy is made once, on its first start
      {"2027-01-02", 3, {"2027-01-02", "2027-01-01"}},
      {"2027-01-05", 4, {"2027-01-05", "2027-01-02", "2027-01-01"}},
      {"2027-01-06", 5, {"2027-01-06", "2027-01-05", "2027-01-02"}},
  };
  // The rows run in order on one store and build on the copies already there. On 2027-01-06 a
  // fourth copy would exist, so the one of 2027-01-01 has to go.
  for (const auto& day : days) {
    SCOPED_TRACE(day.day);
    store->setInt("Tag", day.tag);
    std::string error;
    ASSERT_TRUE(store->keepDailyCopy(day.day, 3, error)) << error;
    std::vector<std::string> expected;
    for (const std::string& kept : day.kept) expected.push_back(path + ".daily-" + kept);
    EXPECT_EQ(PlayerStore::dailyCopies(path), expected);
  }
  Entries first;
  std::string error;
  // Tag was set to 3 without a commit just before this day's copy was made, so reading 3 shows
  // that pending writes are included and that the later days left this copy alone.
  ASSERT_TRUE(PlayerStore::readCopy(path + ".daily-2027-01-02", first, error)) << error;
  EXPECT_EQ(first.at("Tag"), PlayerStore::Value(3));
}

TEST(PlayerStoreReplace, ReadingACopyRefusesWhatIsNoSoundStore) {
  test::TestDir dir;
  const std::string damaged = dir.file("damaged");
  const std::string text = dir.file("text");
  std::ofstream(damaged, std::ios::binary) << test::damagedStoreBytes();
  std::ofstream(text, std::ios::binary) << "not a store";
  for (const std::string& path : {damaged, text, dir.file("missing")}) {
    SCOPED_TRACE(path);
    Entries entries;
    std::string error;
    EXPECT_FALSE(PlayerStore::readCopy(path, entries, error));
    EXPECT_FALSE(error.empty());
  }
  // A refused read must not alter the file it was given, not even to repair it.
  EXPECT_EQ(test::readBytes(damaged), test::damagedStoreBytes());
}

// The child replaces the store again and again with one of two whole sets of values; killed at any
// moment, the next run finds one set or the other, never a mix, and the copy of what was there.
[[noreturn]] void replaceUntilKilled(const std::string& path, int reportFd) {
  Log log(test::quietLog());
  auto store = PlayerStore::open(path, log);
  for (int round = 0;; ++round) {
    std::string error;
    // Rounds alternate between sample(1) and sample(2), starting with sample(1). A failure leaves
    // through _Exit, which the parent sees as a normal exit rather than a signal, and which skips
    // the exit handlers inherited from the test process.
    if (!store->replaceAll(sample(round % 2 + 1), path + ".before", error)) std::_Exit(3);
    if (write(reportFd, &round, sizeof round) != sizeof round) std::_Exit(3);
  }
}

TEST(PlayerStoreReplace, AKilledReplaceLeavesTheOldStoreOrTheNewOne) {
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  {
    // The block closes the store, which saves the pending sample and releases the file before the
    // first child opens it.
    Log log(test::quietLog());
    auto store = PlayerStore::open(path, log);
    fill(*store, sample(1));
  }
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("kill moments seeded with " + std::to_string(seed));
  std::mt19937 engine(seed);
  std::uniform_int_distribution<int> wait(0, 20000);
  for (int kill = 0; kill < 60; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      replaceUntilKilled(path, fds[1]);
    }
    // Leaves the child with the only write end, so if it exits early the poll below wakes on the
    // hang-up instead of waiting ten seconds, and the check of the exit status then reports it.
    close(fds[1]);
    pollfd first{fds[0], POLLIN, 0};
    // The first report means one replacement has returned, so the file kept aside exists by the
    // time of the kill and reading it can be required to succeed.
    ASSERT_EQ(poll(&first, 1, 10000), 1) << "the child never replaced the store";
    std::this_thread::sleep_for(std::chrono::microseconds(wait(engine)));
    ::kill(pid, SIGKILL);
    int status = 0;
    // The kill only sends the signal; waiting makes sure the child is gone, and its hold on the
    // file with it, before the parent opens the store.
    waitpid(pid, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own at kill " << kill;
    SCOPED_TRACE("after kill " + std::to_string(kill));
    Log log(test::quietLog());
    auto store = PlayerStore::open(path, log);
    ASSERT_TRUE(log.allCaptured().empty()) << log.allCaptured().front().text;
    const Entries found = store->entries();
    ASSERT_TRUE(found == sample(1) || found == sample(2)) << "a mix of two stores, " << found.size() << " keys";
    Entries before;
    std::string error;
    ASSERT_TRUE(PlayerStore::readCopy(path + ".before", before, error)) << error;
    ASSERT_TRUE(before == sample(1) || before == sample(2));
  }
}

}  // namespace
}  // namespace unveil
