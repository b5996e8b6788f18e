/*
 * Checks reading a whole file under a byte limit, and probing what kind of thing a path names. A
 * table pairs each path and limit with the expected status, text and problem message, and one loop
 * compares all three. The inputs are made in a fresh temporary folder, apart from a system device
 * that has no end.
 */
#include "platform/resources/FileReader.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/resources/TempDir.hpp"

namespace unveil {
namespace {

using testing::TempDir;

TEST(FileReaderTest, ReadsFilesAndRefusesWhatIsNoFileOrTooLarge) {
  TempDir dir;
  // The length 5 is given because a bare literal would stop at the NUL and write only the a.
  dir.write("text.txt", std::string("a\0b\r\n", 5));
  dir.write("empty.txt", "");
  // Read below with limits of 1000 and 999: a file exactly as long as the limit still fits.
  dir.write("limit.txt", std::string(1000, 'x'));
  std::filesystem::create_directories(dir / "folder.txt");
  using S = FileReader::Status;
  const struct {
    std::string path;
    size_t limit;
    S status;
    std::string text;
    std::string problem;
  } cases[] = {
      {dir / "text.txt", FileReader::kDefaultLimit, S::Read, std::string("a\0b\r\n", 5), ""},
      {dir / "empty.txt", FileReader::kDefaultLimit, S::Read, "", ""},
      {dir / "limit.txt", 1000, S::Read, std::string(1000, 'x'), ""},
      {dir / "limit.txt", 999, S::TooLarge, "", dir / "limit.txt" + " is larger than the 999 bytes a file may have"},
      {dir / "folder.txt", FileReader::kDefaultLimit, S::NotAFile, "", dir / "folder.txt" + " is a folder, not a file"},
      {dir / "none.txt", FileReader::kDefaultLimit, S::Missing, "", "no file " + dir / "none.txt"},
      // Never ends: the limit stops it, with nothing kept.
      {"/dev/zero", FileReader::kDefaultLimit, S::TooLarge, "", "/dev/zero is larger than the 16 MiB a file may have"},
  };
  for (const auto& c : cases) {
    const FileReader::Result r = FileReader::read(c.path, c.limit);
    EXPECT_EQ(r.status, c.status) << c.path;
    EXPECT_EQ(r.text, c.text) << c.path;
    EXPECT_EQ(r.problem, c.problem) << c.path;
  }
  EXPECT_EQ(FileReader::probeRegular(dir / "text.txt"), S::Read);
  EXPECT_EQ(FileReader::probeRegular(dir / "folder.txt"), S::NotAFile);
  // Reading this device ends in TooLarge, but the probe does not count it as a file at all.
  EXPECT_EQ(FileReader::probeRegular("/dev/zero"), S::NotAFile);
  EXPECT_EQ(FileReader::probeRegular(dir / "none.txt"), S::Missing);
}

}  // namespace
}  // namespace unveil
