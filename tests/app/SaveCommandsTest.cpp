/*
 * Tests for saving a player store to a file and restoring it, run against real files in temporary
 * folders. The fixture fills one store and closes it. Each test then calls exportSave or
 * importSave by path and checks the exit status, the error text and what is on disk. Statuses are
 * 0 for done, 1 for refused and kStoreInUseStatus while a handle holds the store open, so a test
 * must let go of its own handles before it expects a command to succeed.
 */
#include "app/SaveCommands.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/App.hpp"
#include "game/data/SaveFile.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/store/StoreFile.hpp"
#include "platform/store/TestDir.hpp"

namespace unveil {
namespace {

namespace fs = std::filesystem;
using game::SaveFile;

// Every file in the folder, with its bytes: what "nothing changed" is checked against.
std::map<std::string, std::string> folderBytes(const test::TestDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = test::readBytes(entry.path().string());
  return files;
}

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// next call reads them. Opening truncates, which lets one path be reused for shorter contents, and
// binary mode keeps the line endings exact.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class SaveCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handle is local, so the store is released when SetUp returns; held any longer, it would
    // make the commands report the store as in use.
    Log log(test::quietLog());
    auto store = PlayerStore::open(storePath(), log);
    store->setInt("CurrentIP", 120);
    store->setInt("CurrentData", 7);
    store->setString("Pname", "Ayla");
    store->setString("UnlockedIcons", "3/7/");
  }
  std::string storePath() const { return stores_.file("player.db"); }

  // Save files live apart from the stores, so writing one never alters a snapshot of stores_.
  test::TestDir stores_;
  test::TestDir files_;
  std::ostringstream out_, err_;
};

TEST_F(SaveCommands, ExportThenImportIntoAnotherStoreCarriesEveryValue) {
  const std::string save = files_.file("ayla.unveil-save");
  ASSERT_EQ(exportSave(storePath(), save, out_, err_), 0) << err_.str();
  // An existing file is never written over.
  EXPECT_EQ(exportSave(storePath(), save, out_, err_), 1);
  const std::string other = files_.file("other/player.db");
  {
    Log log(test::quietLog());
    PlayerStore::open(other, log)->setInt("CurrentIP", 3);
  }
  ASSERT_EQ(importSave(other, save, out_, err_), 0) << err_.str();
  Log log(test::quietLog());
  auto original = PlayerStore::open(storePath(), log);
  auto restored = PlayerStore::open(other, log);
  EXPECT_EQ(restored->entries(), original->entries());
  bool kept = false;
  // The kept copy's name goes on after this prefix, so it is found by scanning the folder.
  for (const auto& entry : fs::directory_iterator(fs::path(other).parent_path()))
    if (entry.path().filename().string().starts_with("player.db.before-restore-")) {
      PlayerStore::Entries before;
      std::string error;
      ASSERT_TRUE(PlayerStore::readCopy(entry.path().string(), before, error)) << error;
      // Only the value set before the import may be in the copy: CurrentIP is 3, not the imported
      // 120.
      EXPECT_EQ(before, (PlayerStore::Entries{{"CurrentIP", 3}}));
      kept = true;
    }
  EXPECT_TRUE(kept) << "the store as it was is kept beside it";
}

TEST_F(SaveCommands, ARefusedFileTouchesNothing) {
  const std::string good = SaveFile::write({{"CurrentIP", 5}}, "1.0.0", "2027-01-04");
  std::string changed = good;
  // Swaps 5 for 6 at equal length, so the line stays well formed and only the checksum disagrees.
  changed.replace(changed.find(" 5\n"), 3, " 6\n");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"truncated", good.substr(0, good.size() - 10)},
      {"checksum wrong", changed},
      {"a key of the wrong type", SaveFile::write({{"CurrentKeys", std::string("5")}}, "1.0.0", "2027-01-04")},
      {"a balance out of range", SaveFile::write({{"CurrentIP", -1}}, "1.0.0", "2027-01-04")},
      {"a newer version", "unveil-save 9\nwhatever comes next\n"},
      {"another program's file", "\x89PNG\r\n\x1a\n" + std::string(64, '\0')},
      {"empty", ""},
  };
  const std::string save = files_.file("bad.unveil-save");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(save, c.bytes);
    const auto before = folderBytes(stores_);
    // Drops the previous case's message, which would otherwise satisfy the search below.
    err_.str("");
    EXPECT_EQ(importSave(storePath(), save, out_, err_), 1);
    EXPECT_NE(err_.str().find("nothing was changed"), std::string::npos) << err_.str();
    EXPECT_EQ(folderBytes(stores_), before);
  }
  // A 100 MB file is refused unread.
  writeFile(save, "unveil-save 1\n");
  fs::resize_file(save, 100u << 20);
  const auto before = folderBytes(stores_);
  EXPECT_EQ(importSave(storePath(), save, out_, err_), 1);
  EXPECT_EQ(folderBytes(stores_), before);
  // So is a store not there yet: no file is made for a refused import.
  EXPECT_EQ(importSave(stores_.file("none/player.db"), save, out_, err_), 1);
  EXPECT_FALSE(fs::exists(stores_.file("none")));
}

TEST_F(SaveCommands, AStoreARunningGameHoldsIsLeftAlone) {
  const std::string save = files_.file("ayla.unveil-save");
  // Exported before the store is held, so the import below has a sound file and can only be turned
  // away because of the open store.
  ASSERT_EQ(exportSave(storePath(), save, out_, err_), 0) << err_.str();
  Log log(test::quietLog());
  auto running = PlayerStore::open(storePath(), log);
  EXPECT_EQ(importSave(storePath(), save, out_, err_), kStoreInUseStatus);
  EXPECT_EQ(exportSave(storePath(), files_.file("second.unveil-save"), out_, err_), kStoreInUseStatus);
  EXPECT_FALSE(fs::exists(files_.file("second.unveil-save")));
}

}  // namespace
}  // namespace unveil
