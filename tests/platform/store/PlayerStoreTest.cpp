/*
 * Checks what reads return after writes and when those writes reach the disk. A table pairs
 * functions that write to a store with the reads expected afterwards, and the same table runs on a
 * store with a file and on one in memory, so a difference between the two shows up. The commit
 * tests follow the pending state through single writes and compare it with the rows found in the
 * file.
 */
#include "platform/store/PlayerStore.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/store/StoreFile.hpp"
#include "platform/store/TestDir.hpp"

namespace unveil {
namespace {

// One key and what each query must return for it. Both typed reads are listed whatever the type,
// because reading a key as the wrong type gives the caller's default: a key holding "Ana" reads as
// -7 through getInt and as "Ana" through getString.
struct ExpectedKey {
  std::string key;
  bool has;
  bool isInt;
  int intRead;             // read with the default -7
  std::string stringRead;  // read with the default "default"
};

// The writes run on an empty store and must not commit, since the test on a file reads the values
// once while they are still pending.
struct SemanticsCase {
  std::string name;
  std::function<void(PlayerStore&)> writes;
  std::vector<ExpectedKey> expected;
};

// The defaults -7 and "default" are values that no case writes, so a fallback cannot be mistaken
// for a stored value. An absent key must be neither an integer nor a string, which is why both
// type checks include e.has.
void expectReads(const PlayerStore& store, const ExpectedKey& e, const std::string& when) {
  SCOPED_TRACE(when + ", key \"" + e.key + "\"");
  EXPECT_EQ(store.hasKey(e.key), e.has);
  EXPECT_EQ(store.isInt(e.key), e.has && e.isInt);
  EXPECT_EQ(store.isString(e.key), e.has && !e.isInt);
  EXPECT_EQ(store.getInt(e.key, -7), e.intRead);
  EXPECT_EQ(store.getString(e.key, "default"), e.stringRead);
}

// The length is given because the constructor from a literal alone would stop at the zero byte and
// keep only "a".
const std::string kNul("a\0b", 3);

std::vector<SemanticsCase> semanticsCases() {
  return {
      {"absent keys read the caller's default",
       [](PlayerStore&) {},
       {{"CurrentIP", false, false, -7, "default"}, {"", false, false, -7, "default"}}},
      {"an integer", [](PlayerStore& s) { s.setInt("CurrentIP", 10); }, {{"CurrentIP", true, true, 10, "default"}}},
      {"a string", [](PlayerStore& s) { s.setString("Pname", "Ana"); }, {{"Pname", true, false, -7, "Ana"}}},
      {"an empty string is present, not the default",
       [](PlayerStore& s) { s.setString("TutFirst", ""); },
       {{"TutFirst", true, false, -7, ""}}},
      {"zero is present, not absent",
       [](PlayerStore& s) { s.setInt("isOnBoarding", 0); },
       {{"isOnBoarding", true, true, 0, "default"}}},
      {"the 32-bit limits",
       [](PlayerStore& s) {
         s.setInt("low", INT_MIN);
         s.setInt("high", INT_MAX);
       },
       {{"low", true, true, INT_MIN, "default"}, {"high", true, true, INT_MAX, "default"}}},
      {"a string replaces an integer",
       [](PlayerStore& s) {
         // A key has one value and one type, and the later write replaces both: getInt must fall
         // back to -7 here, not find the old 4.
         s.setInt("Mixed", 4);
         s.setString("Mixed", "four");
       },
       {{"Mixed", true, false, -7, "four"}}},
      {"an integer replaces a string",
       [](PlayerStore& s) {
         s.setString("Mixed", "four");
         s.setInt("Mixed", 4);
       },
       {{"Mixed", true, true, 4, "default"}}},
      {"the last write of a frame wins",
       [](PlayerStore& s) {
         s.setInt("CurrentKeys", 1);
         s.setInt("CurrentKeys", 2);
         s.setInt("CurrentKeys", 3);
       },
       {{"CurrentKeys", true, true, 3, "default"}}},
      {"keys are case-sensitive",
       [](PlayerStore& s) { s.setInt("CurrentLevel", 5); },
       {{"CurrentLevel", true, true, 5, "default"},
        {"Currentlevel", false, false, -7, "default"},
        {"currentlevel", false, false, -7, "default"}}},
      {"keys built from a prefix and a number are separate keys",
       [](PlayerStore& s) {
         // Each of these names is a prefix of the next, Skill_, Skill_2, Skill_20, so a lookup
         // that matched on a prefix would return 1 or 9 where the default is expected.
         s.setInt("Skill_2", 1);
         s.setInt("Skill_", 9);
       },
       {{"Skill_2", true, true, 1, "default"},
        {"Skill_", true, true, 9, "default"},
        {"Skill_20", false, false, -7, "default"}}},
      {"keys and values that look like SQL are data",
       [](PlayerStore& s) { s.setString("x'); DROP TABLE kv; --", "' OR 1=1 --"); },
       {{"x'); DROP TABLE kv; --", true, false, -7, "' OR 1=1 --"}}},
      {"UTF-8 and embedded zero bytes survive",
       [](PlayerStore& s) {
         s.setString("Ağ_İsim", "Ιωάννης 이름 名前");
         // Strings of std::string type compare by length as well, so a value cut to "a" at the
         // zero byte fails.
         s.setString("nul", kNul);
       },
       {{"Ağ_İsim", true, false, -7, "Ιωάννης 이름 名前"}, {"nul", true, false, -7, kNul}}},
      {"delete all removes everything, the onboarding mark included",
       [](PlayerStore& s) {
         s.setInt("isOnBoarding", 1);
         s.setString("PlayerName", "Ana");
         s.deleteAll();
       },
       {{"isOnBoarding", false, false, -7, "default"}, {"PlayerName", false, false, -7, "default"}}},
      {"writes after a delete all in the same frame are kept",
       [](PlayerStore& s) {
         // The order within the frame counts: the delete removes a, written before it, and must
         // not reach b, written after it, even though all three steps are saved by one commit.
         s.setInt("a", 1);
         s.deleteAll();
         s.setInt("b", 2);
       },
       {{"a", false, false, -7, "default"}, {"b", true, true, 2, "default"}}},
  };
}

// Every case is read three ways: at once (from memory), after the frame's commit, and from a
// fresh store opened on the same file.
TEST(PlayerStoreSemantics, ReadsMatchWritesLiveCommittedAndReopened) {
  for (const SemanticsCase& c : semanticsCases()) {
    SCOPED_TRACE(c.name);
    // A new directory for each case, so keys such as CurrentIP or Mixed cannot leak from one case
    // into the next.
    test::TestDir dir;
    Log log(test::quietLog());
    const std::string path = dir.file("player.db");
    {
      // The inner block destroys this store before the file is opened again, so the last round of
      // reads can only come from the disk.
      auto store = PlayerStore::open(path, log);
      c.writes(*store);
      for (const ExpectedKey& e : c.expected) expectReads(*store, e, "before the commit");
      EXPECT_TRUE(store->commit());
      EXPECT_FALSE(store->hasPendingChanges());
      for (const ExpectedKey& e : c.expected) expectReads(*store, e, "after the commit");
    }
    auto reopened = PlayerStore::open(path, log);
    for (const ExpectedKey& e : c.expected) expectReads(*reopened, e, "after reopening");
    // The log spans both openings, so a complaint from either fails the case. The message is built
    // only on failure, when the list is not empty and front() is valid.
    EXPECT_TRUE(log.allCaptured().empty()) << log.allCaptured().front().text;
  }
}

TEST(PlayerStoreSemantics, InMemoryStoreBehavesTheSameWithoutAFile) {
  for (const SemanticsCase& c : semanticsCases()) {
    SCOPED_TRACE(c.name);
    Log log(test::quietLog());
    auto store = PlayerStore::inMemory(log);
    c.writes(*store);
    // A commit has no file to write to here but must still report success, so callers need not
    // tell the two kinds of store apart.
    EXPECT_TRUE(store->commit());
    for (const ExpectedKey& e : c.expected) expectReads(*store, e, "in memory");
    EXPECT_TRUE(store->path().empty());
  }
}

TEST(PlayerStoreCommit, TracksPendingChangesPerFrame) {
  Log log(test::quietLog());
  auto store = PlayerStore::inMemory(log);
  EXPECT_FALSE(store->hasPendingChanges());
  EXPECT_TRUE(store->commit()) << "a frame without writes commits nothing and succeeds";

  store->setInt("CurrentIP", 10);
  EXPECT_TRUE(store->hasPendingChanges());
  EXPECT_TRUE(store->commit());
  EXPECT_FALSE(store->hasPendingChanges());

  // The value was committed just above, so this write is compared with what the store already
  // holds and leaves nothing to save.
  store->setInt("CurrentIP", 10);
  EXPECT_FALSE(store->hasPendingChanges()) << "rewriting a key with its own value changes nothing";
  store->setString("CurrentIP", "10");
  EXPECT_TRUE(store->hasPendingChanges()) << "the same digits as a string are a change of type";
  EXPECT_TRUE(store->commit());

  store->deleteAll();
  EXPECT_TRUE(store->hasPendingChanges()) << "delete all on its own is a change";
}

TEST(PlayerStoreCommit, UncommittedWritesAreSavedWhenTheStoreCloses) {
  test::TestDir dir;
  Log log(test::quietLog());
  const std::string path = dir.file("player.db");
  // The temporary store is destroyed at the end of this statement, which is what saves the write
  // before the next line opens the file. A lost write would read as the default 1 instead of 12.
  PlayerStore::open(path, log)->setInt("CurrentLevel", 12);
  EXPECT_EQ(PlayerStore::open(path, log)->getInt("CurrentLevel", 1), 12);
}

// Another connection sees what is really on disk: nothing of a frame until its commit, then all of it.
TEST(PlayerStoreCommit, TheFileChangesOnlyAtTheCommit) {
  test::TestDir dir;
  Log log(test::quietLog());
  const std::string path = dir.file("player.db");
  auto store = PlayerStore::open(path, log);
  store->setInt("CurrentIP", 10);
  store->setString("Pname", "Ana");
  EXPECT_EQ(test::rowsOnDisk(path), "");
  ASSERT_TRUE(store->commit());
  EXPECT_EQ(test::rowsOnDisk(path), "CurrentIP=10;Pname=Ana;");
  // The delete and the write after it wait together for the commit. Until then the other
  // connection must see both old rows, not an empty table, and afterwards only the new one.
  store->deleteAll();
  store->setInt("CurrentKeys", 5);
  EXPECT_EQ(test::rowsOnDisk(path), "CurrentIP=10;Pname=Ana;");
  ASSERT_TRUE(store->commit());
  EXPECT_EQ(test::rowsOnDisk(path), "CurrentKeys=5;");
}

}  // namespace
}  // namespace unveil
