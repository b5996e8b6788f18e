/*
 * Starts engines on store files in a temporary directory and checks when a dated safety copy is
 * made and which one is offered after damage. Copies lie beside the store, named by its path,
 * ".daily-" and the date. Each engine in the first test lives in its own block, so it has closed
 * before the store is written again.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/store/StoreFile.hpp"
#include "platform/store/TestDir.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

namespace fs = std::filesystem;

// Uses the local date, not UTC, to match the name the engine gives its copy. The ten characters
// and the terminator fit in the buffer.
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

EngineConfig onStore(const std::string& path) {
  EngineConfig config = testing::quietConfig();
  config.headless = true;
  config.storePath = path;
  return config;
}

// The opened store is held only by a temporary, which is gone at the end of the statement, before
// an engine opens the same path.
void storeWith(const std::string& path, int ip) {
  Log log(test::quietLog());
  PlayerStore::open(path, log)->setInt("CurrentIP", ip);
}

TEST(SafetyCopy, TheFirstStartOfADayCopiesAPlayedStore) {
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  { Engine fresh(onStore(path)); }
  EXPECT_TRUE(PlayerStore::dailyCopies(path).empty()) << "a new game's empty store is worth no copy";
  storeWith(path, 40);
  { Engine played(onStore(path)); }
  ASSERT_EQ(PlayerStore::dailyCopies(path), std::vector<std::string>{path + ".daily-" + today()});
  // The value changes from 40 to 41 before a second start on the same day; the copy must still
  // read 40, so an existing copy is not overwritten.
  storeWith(path, 41);
  { Engine again(onStore(path)); }
  PlayerStore::Entries copy;
  std::string error;
  ASSERT_TRUE(PlayerStore::readCopy(path + ".daily-" + today(), copy, error)) << error;
  EXPECT_EQ(copy.at("CurrentIP"), PlayerStore::Value(40)) << "the day's copy is the one of its first start";
}

TEST(SafetyCopy, ADamagedStoreIsOfferedItsNewestCopyThatReads) {
  test::TestDir dir;
  const std::string path = dir.file("player.db");
  // Each copy holds the number of its day, so the values tell them apart. made.db is rewritten in
  // each round and stays behind as the sound store used at the end.
  for (const auto& [day, ip] : {std::pair{"2027-01-01", 1}, std::pair{"2027-01-02", 2}, std::pair{"2027-01-03", 3}}) {
    storeWith(dir.file("made.db"), ip);
    fs::copy_file(dir.file("made.db"), path + ".daily-" + day);
  }
  // The newest copy is damaged too: the one before it is offered.
  std::ofstream(path + ".daily-2027-01-03", std::ios::binary | std::ios::trunc) << test::damagedStoreBytes();
  std::ofstream(path, std::ios::binary) << test::damagedStoreBytes();
  Engine engine(onStore(path));
  EXPECT_EQ(engine.safetyCopyOffered(), path + ".daily-2027-01-02");
  // What follows "broken-" in the name is not fixed here, so the directory is searched by prefix.
  bool setAside = false;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    setAside = setAside || entry.path().filename().string().starts_with("player.db.broken-");
  EXPECT_TRUE(setAside) << "the damaged store is still set aside";
  // The copy is only offered: the engine runs on an empty store and has not restored anything by
  // itself.
  EXPECT_TRUE(engine.store().entries().empty());
  // A start on a sound store offers nothing.
  Engine sound(onStore(dir.file("made.db")));
  EXPECT_TRUE(sound.safetyCopyOffered().empty());
}

}  // namespace
}  // namespace unveil
