/*
 * Checks that a player's entries survive the trip through the text save format and that text which
 * is not a sound save is refused with a fitting reason. The in-memory tests hand the output of
 * SaveFile::write, whole or altered, to SaveFile::parse and compare the entries or the refusal.
 * The last test takes the long way: it fills a store on disk, exports it, reads the exported file
 * and restores it into a second store. playedStore builds its entries from the catalogue, so a key
 * added there joins the round trips without a change here.
 */
#include "game/data/SaveFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/data/StoreCatalogue.hpp"
#include "platform/store/StoreFile.hpp"
#include "platform/store/TestDir.hpp"

namespace unveil::game {
namespace {

namespace fs = std::filesystem;
using Entries = PlayerStore::Entries;
using Refusal = SaveFile::Refusal;

// A played store with a value under every key the catalogue names (both ends of each range, a few
// numbers of each numbered family), keys it does not name (the grouped shop's), and texts holding
// every byte.
Entries playedStore() {
  Entries entries;
  std::string everyByte;
  for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
  // Counts the Int values handed out so far over the whole catalogue, so the two ends alternate:
  // the first value is a min, the second a max. A numbered key draws four in a row and therefore
  // gets each end twice.
  int n = 0;
  for (const StoreKey& key : StoreCatalogue::keys()) {
    const auto value = [&]() -> PlayerStore::Value {
      if (key.kind == StoreKey::Kind::Int) return static_cast<int>(n++ % 2 ? key.max : key.min);
      switch (key.form) {
        case StoreKey::Form::NumberList: return std::string("3/7/12/");
        case StoreKey::Form::ShowOrHide: return std::string("HIDE");
        case StoreKey::Form::Text: break;
      }
      // The cut to maxLength counts bytes: a key with a limit of 20 holds the bytes 0 to 19, and
      // only one with more than 256 reaches the tail. The tail has a two-byte UTF-8 letter, quotes
      // and a backslash followed by x41, which a writer that left backslashes unescaped could read
      // back as the letter A.
      return (everyByte + "G\xc3\xbcl \"\\x41\"").substr(0, key.maxLength);
    };
    if (!key.numbered) {
      entries.emplace(std::string(key.name), value());
      continue;
    }
    // The slot number is appended to the name without padding, so the keys end in 0, 1, 14 and
    // 2999.
    for (const int slot : {0, 1, 14, 2999}) entries.emplace(std::string(key.name) + std::to_string(slot), value());
  }
  // These three are the keys that the round trip expects to see counted as unknown. Adding another
  // one here means raising the 3 in that test.
  entries.emplace("Item0027", 1);
  entries.emplace("SelectedBeast", 4);
  entries.emplace("AKeyOfANewerGame", std::string("kept"));
  return entries;
}

TEST(SaveFile, EveryKeyOfBothLinesComesBackByteForByte) {
  const Entries played = playedStore();
  const std::string text = SaveFile::write(played, "1.2.3", "2027-01-04");
  // Plain ASCII in short lines: what a mail or an editor carries unchanged.
  for (const unsigned char c : text) ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
  const SaveFile::Read read = SaveFile::parse(text);
  ASSERT_TRUE(read.ok()) << read.detail;
  // The values are compared with their type, so an int 1 that came back as the string "1" would
  // fail here. Unknown keys are part of the comparison too: being counted does not drop them.
  EXPECT_EQ(read.entries, played);
  EXPECT_EQ(read.gameVersion, "1.2.3");
  EXPECT_EQ(read.date, "2027-01-04");
  EXPECT_EQ(read.unknownKeys, 3);
}

TEST(SaveFile, WhatAnEditorOrAMailDoesToTheLinesChangesNothing) {
  const Entries played = playedStore();
  const std::string text = SaveFile::write(played, "1.2.3", "2027-01-04");
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The four carried forms are CRLF line ends, a UTF-8 byte order mark in front, blank lines at
  // the end and a lost final newline. The last one marks the limit of what is tolerated: one
  // newline may go, but the next test refuses a text that lost 20 bytes.
  for (const std::string& carried : {crlf, "\xEF\xBB\xBF" + text, text + "\n\n", text.substr(0, text.size() - 1)}) {
    const SaveFile::Read read = SaveFile::parse(carried);
    ASSERT_TRUE(read.ok()) << read.detail;
    EXPECT_EQ(read.entries, played);
  }
}

TEST(SaveFile, RefusesWhatIsNoSoundSaveOfThisGame) {
  const Entries good = {{"CurrentIP", 40}, {"Pname", std::string("Ana")}, {"TutFirst", std::string("SHOW")}};
  const std::string text = SaveFile::write(good, "1.0.0", "2027-01-04");
  std::string changedValue = text;
  // The new value is as long as the old one, so neither the length nor the number of lines gives
  // the change away. If the written form of a number ever changes, find returns npos and replace
  // throws, so the case cannot pass by accident.
  changedValue.replace(changedValue.find(" 40\n"), 4, " 41\n");
  std::string newer = text;
  // Only the version digit differs, and the expected answer is TooNew, so the version has to win
  // over any complaint about altered content.
  newer.replace(newer.find("unveil-save 1"), 13, "unveil-save 2");
  // The BadValue texts come from write itself, which puts down values without judging them; the
  // text is intact and parse has to turn down the value. The SQLite header is built with an
  // explicit length of 16 because its closing NUL would otherwise be left out.
  const struct {
    const char* name;
    std::string text;
    Refusal refusal;
  } cases[] = {
      {"empty", "", Refusal::Empty},
      {"blank lines only", "\n \r\n", Refusal::Empty},
      {"cut in its last line", text.substr(0, text.size() - 20), Refusal::Damaged},
      {"cut among its keys", text.substr(0, text.find("str \"Pname\"") + 8), Refusal::Damaged},
      {"a value changed by hand", changedValue, Refusal::Damaged},
      {"the last line lost", text.substr(0, text.rfind("end ")), Refusal::Damaged},
      {"a string where a number is kept", SaveFile::write({{"CurrentIP", std::string("40")}}, "1", "2027-01-04"),
       Refusal::BadValue},
      {"a number where a text is kept", SaveFile::write({{"Pname", 3}}, "1", "2027-01-04"), Refusal::BadValue},
      {"a balance below nothing", SaveFile::write({{"CurrentKeys", -5}}, "1", "2027-01-04"), Refusal::BadValue},
      {"a flag of 2", SaveFile::write({{"FBLikeInt", 2}}, "1", "2027-01-04"), Refusal::BadValue},
      {"a music volume past full", SaveFile::write({{"MusicVolume", 101}}, "1", "2027-01-04"), Refusal::BadValue},
      {"a text size past the largest", SaveFile::write({{"TextSize", 300}}, "1", "2027-01-04"), Refusal::BadValue},
      {"a list that is none", SaveFile::write({{"UnlockedIcons", std::string("3,7")}}, "1", "2027-01-04"),
       Refusal::BadValue},
      {"a newer version", newer, Refusal::TooNew},
      {"another program's file", "{\"settings\": {\"volume\": 3}}\n", Refusal::NotASave},
      {"a store file", std::string("SQLite format 3\0", 16) + std::string(200, '\0'), Refusal::NotASave},
      {"comments only", "# unveil-save 1\n", Refusal::NotASave},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SaveFile::Read read = SaveFile::parse(c.text);
    EXPECT_EQ(read.refusal, c.refusal) << read.detail;
    // A refusal must not hand over the entries read before the trouble was found, even when just
    // one value is bad.
    EXPECT_TRUE(read.entries.empty());
    EXPECT_FALSE(read.detail.empty());
    EXPECT_FALSE(SaveFile::refusalTerm(read.refusal).empty());
  }
}

TEST(SaveFile, AFileFarTooLargeIsRefusedUnread) {
  test::TestDir dir;
  const std::string path = dir.file("huge.unveil-save");
  { std::ofstream(path) << "unveil-save 1\n"; }
  // Stretches the file to 104,857,600 bytes. The first line is a valid header, so it is the size
  // that decides, and the stream above is closed by its block before the size changes.
  fs::resize_file(path, 100u << 20);
  EXPECT_EQ(SaveFile::readFile(path).refusal, Refusal::TooLarge);
  EXPECT_EQ(SaveFile::readFile(dir.file("missing")).refusal, Refusal::Unreadable);
  // A folder exists but has no bytes to read as a file, so it is answered like a path that does
  // not exist.
  EXPECT_EQ(SaveFile::readFile(dir.path().string()).refusal, Refusal::Unreadable);
}

TEST(SaveFile, ExportAndRestoreThroughTheStoreFiles) {
  test::TestDir dir;
  Log log(test::quietLog());
  const Entries played = playedStore();
  std::string exported;
  {
    auto store = PlayerStore::open(dir.file("old/player.db"), log);
    for (const auto& [key, value] : played) {
      if (const int* number = std::get_if<int>(&value))
        store->setInt(key, *number);
      else
        store->setString(key, std::get<std::string>(value));
    }
    std::string error;
    // An empty path means the export failed, with the reason in error.
    exported = SaveFile::exportStore(*store, dir.file("Documents"), "1.0.0", "2027-01-04", error);
    ASSERT_FALSE(exported.empty()) << error;
    // A second backup of the day is a file of its own.
    const std::string second = SaveFile::exportStore(*store, dir.file("Documents"), "1.0.0", "2027-01-04", error);
    EXPECT_NE(second, exported);
    EXPECT_EQ(test::readBytes(second), test::readBytes(exported));
  }
  const std::string name = std::get<std::string>(played.at("Pname"));
  EXPECT_EQ(fs::path(exported).filename(), SaveFile::fileName(name, "2027-01-04"));
  // The two bytes of the umlaut, the spaces, the slashes and the dots drop out, which leaves "Gl"
  // and "x" joined as "Glx". No part of a player's name can therefore act as a folder in the path.
  EXPECT_EQ(SaveFile::fileName("G\xc3\xbcl / ../x", "2027-01-04"), "unveil-Glx-2027-01-04.unveil-save");
  EXPECT_EQ(SaveFile::fileName("", "2027-01-04"), "unveil-player-2027-01-04.unveil-save");

  const std::string fresh = dir.file("new/player.db");
  auto store = PlayerStore::open(fresh, log);
  // Gives the target a state of its own, so that the copy made before the restore has something to
  // show.
  store->setInt("CurrentIP", 9);
  const SaveFile::Read read = SaveFile::readFile(exported);
  ASSERT_TRUE(read.ok()) << read.detail;
  std::string error;
  ASSERT_TRUE(SaveFile::restore(*store, read, "20270105-101112", error)) << error;
  EXPECT_EQ(store->entries(), played);
  // Closing the store and opening the same path again proves that the restored entries reached the
  // disk and not just the open object.
  store.reset();
  EXPECT_EQ(PlayerStore::open(fresh, log)->entries(), played);
  Entries before;
  // The copy lies beside the store, and its name ends in the stamp that was passed to restore.
  ASSERT_TRUE(PlayerStore::readCopy(fresh + ".before-restore-20270105-101112", before, error)) << error;
  EXPECT_EQ(before, (Entries{{"CurrentIP", 9}}));
}

}  // namespace
}  // namespace unveil::game
