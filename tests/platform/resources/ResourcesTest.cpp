#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/SoundFiles.hpp"
#include "platform/log/Log.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/PictureFile.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/resources/TempDir.hpp"
#include "support/DamagedPictures.hpp"

namespace unveil {
namespace {

using testing::TempDir;

LogOptions quiet() { return LogOptions{.console = false, .filePath = {}, .capture = 10000}; }

int warningsContaining(Log& log, std::string_view text) {
  int count = 0;
  for (const auto& line : log.allCaptured()) {
    if (line.level == LogLevel::Warning && line.text.find(text) != std::string::npos) ++count;
  }
  return count;
}

// A 3×2 picture in 24-bit RGB (not the RGBA32 the renderer takes), red at the top left.
std::string writePng(const TempDir& dir, std::string_view relative) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 255));
  SDL_Rect corner{0, 0, 1, 1};
  SDL_FillRect(surface, &corner, SDL_MapRGB(surface->format, 255, 0, 0));
  std::string file = dir.write(relative, "");
  IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
  return file;
}

std::string pngHeaderOnly(uint32_t width, uint32_t height);

// Waits for a worker thread, not for time: the decode is real work on another thread.
void waitUntilReady(const Picture& picture) {
  while (!picture.ready()) std::this_thread::yield();
}

// An overlay folder searched before the shipped resources.
class ResourcesTest : public ::testing::Test {
 protected:
  TempDir dir;
  Log log{quiet()};
  AudioDevice audio{log, false};
  Resources resources{{dir / "overlay", dir / "shipped"}, log, &audio};
};

TEST_F(ResourcesTest, TextComesFromTheFirstRootThatHasIt) {
  dir.write("shipped/MyData.txt", "shipped");
  dir.write("shipped/Only/Shipped.csv", "a,b\n");
  dir.write("overlay/MyData.txt", "overlay");

  EXPECT_EQ(resources.loadText("MyData"), "overlay");
  EXPECT_EQ(resources.loadText("Only/Shipped"), "a,b\n");
  EXPECT_EQ(warningsContaining(log, ""), 0);
}

TEST_F(ResourcesTest, TextKeepsItsBytesExactly) {
  const std::string bytes = std::string("line one\r\nzwei\0drei\n", 20) + "\xED\x95\x9C";
  dir.write("shipped/Raw.txt", bytes);
  EXPECT_EQ(resources.loadText("Raw"), bytes);
  dir.write("shipped/Empty.txt", "");
  EXPECT_EQ(resources.loadText("Empty"), "");
}

TEST_F(ResourcesTest, MissingResourceWarnsOncePerPath) {
  EXPECT_EQ(resources.loadText("Nowhere"), std::nullopt);
  EXPECT_EQ(resources.loadText("Nowhere"), std::nullopt);
  EXPECT_EQ(resources.loadPicture("ChampSkills_NEW/999"), nullptr);
  EXPECT_EQ(resources.loadPicture("ChampSkills_NEW/999"), nullptr);
  EXPECT_EQ(resources.loadClip("Sound/9"), nullptr);
  EXPECT_EQ(resources.loadClip("Sound/9"), nullptr);
  EXPECT_EQ(resources.loadText("Sound/9"), std::nullopt);

  EXPECT_EQ(warningsContaining(log, "Nowhere"), 1);
  EXPECT_EQ(warningsContaining(log, "ChampSkills_NEW/999"), 1);
  EXPECT_EQ(warningsContaining(log, "Sound/9"), 2) << "one as a sound, one as a text";
}

// A path from a setting or a server must never reach a file outside the roots.
TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootsAreRefused) {
  const std::string secret = dir.write("secret.txt", "secret");
  dir.write("shipped/inner/secret.txt", "inner");
  const std::string absolute = secret.substr(0, secret.size() - 4);
  for (const std::string& path :
       {absolute, std::string("../secret"), std::string("inner/../../secret"), std::string("inner/../inner/secret"),
        std::string("./inner/secret"), std::string("inner//secret"), std::string("inner\\secret"), std::string("")}) {
    SCOPED_TRACE(path);
    Log fresh(quiet());
    Resources guarded({dir / "overlay", dir / "shipped"}, fresh, &audio);
    EXPECT_EQ(guarded.loadText(path), std::nullopt);
    EXPECT_EQ(guarded.loadText(path), std::nullopt);
    EXPECT_EQ(guarded.findFile(path, {".txt"}), std::nullopt);
    EXPECT_EQ(warningsContaining(fresh, "refused"), 1) << "one warning for the path";
  }
  EXPECT_EQ(resources.loadText("inner/secret"), "inner");
}

TEST_F(ResourcesTest, PictureIsDecodedToRgba32AndSharedWhileHeld) {
  writePng(dir, "shipped/ChampSkills_NEW/12.png");

  auto picture = resources.loadPicture("ChampSkills_NEW/12");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->path(), "ChampSkills_NEW/12");
  EXPECT_EQ(picture->width(), 3);
  EXPECT_EQ(picture->height(), 2);
  ASSERT_EQ(picture->surface()->format->format, SDL_PIXELFORMAT_RGBA32);
  const auto* pixels = static_cast<const uint8_t*>(picture->surface()->pixels);
  EXPECT_EQ((std::vector<int>{pixels[0], pixels[1], pixels[2], pixels[3]}), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ((std::vector<int>{pixels[4], pixels[5], pixels[6]}), (std::vector<int>{0, 0, 255}));

  EXPECT_EQ(resources.loadPicture("ChampSkills_NEW/12"), picture);
  std::weak_ptr<Picture> released = picture;
  picture.reset();
  EXPECT_TRUE(released.expired()) << "the loader does not keep pictures nobody shows";
  EXPECT_NE(resources.loadPicture("ChampSkills_NEW/12"), nullptr);
}

TEST_F(ResourcesTest, PictureFallsBackToJpegExtension) {
  writePng(dir, "shipped/Icons/3.jpg");  // content sniffing decodes it whatever the extension
  ASSERT_NE(resources.loadPicture("Icons/3"), nullptr);
}

TEST_F(ResourcesTest, FileThatIsNotAPictureIsReportedNotCached) {
  dir.write("shipped/Broken.png", "not a picture at all");
  EXPECT_EQ(resources.loadPicture("Broken"), nullptr);
  EXPECT_EQ(warningsContaining(log, "cannot decode the picture"), 1);
  writePng(dir, "shipped/Broken.png");
  EXPECT_NE(resources.loadPicture("Broken"), nullptr) << "a failure is not remembered as a result";
}

// A file cut short or damaged after its header: refused with one warning saying where, whether it
// is loaded now, held for a scene or decoded ahead on a worker. Each of the first three once had
// the decoder spin for ever.
TEST_F(ResourcesTest, APictureCutShortOrDamagedIsRefusedWithOneWarningSayingWhere) {
  std::vector<testing::DamagedPicture> cases = testing::picturesCutInsideAChunk();
  const std::string panel = testing::shippedFile("UI/PanelBackground.png");
  std::string flipped = panel;
  flipped[830] = static_cast<char>(flipped[830] ^ 0x40);
  cases.push_back({"a byte of the tRNS chunk changed", flipped, "its tRNS chunk at byte 792 fails its CRC check"});
  cases.push_back({"cut just before its IEND chunk", panel.substr(0, 58878),
                   "it ends at byte 58878 without its IEND chunk (it is cut short)"});
  cases.push_back({"no image data", pngHeaderOnly(3, 2), "it has no image data"});
  SDL_Surface* photo = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64 * 3; ++x)
      static_cast<uint8_t*>(photo->pixels)[y * photo->pitch + x] = static_cast<uint8_t>(x * y);
  }
  const std::string jpegFile = dir / "photo.jpg";
  ASSERT_EQ(IMG_SaveJPG(photo, jpegFile.c_str(), 90), 0);
  SDL_FreeSurface(photo);
  const std::string jpeg = dir.read("photo.jpg");
  ASSERT_EQ(jpeg.substr(jpeg.size() - 2), "\xff\xd9");
  const std::string jpegCut = "it ends at byte " + std::to_string(jpeg.size() / 2) +
                              " inside its image data, without its end-of-image marker (it is cut short)";
  cases.push_back({"a JPEG cut inside its image data", jpeg.substr(0, jpeg.size() / 2), jpegCut.c_str()});
  cases.push_back({"a JPEG with bytes after its end", jpeg + "trailing", nullptr});

  int n = 0;
  for (const auto& c : cases) {
    const std::string path = "Damaged/" + std::to_string(++n);
    const std::string file = dir.write("overlay/" + path + ".png", c.bytes);
    auto warnings = [&] { return warningsContaining(log, file); };
    if (!c.damage) {
      EXPECT_NE(resources.loadPicture(path), nullptr) << c.what;
      EXPECT_EQ(warnings(), 0) << c.what;
      continue;
    }
    auto ahead = resources.decodeAhead(path);
    ASSERT_NE(ahead, nullptr) << c.what << ": its header is sound";
    waitUntilReady(*ahead);
    EXPECT_TRUE(ahead->broken()) << c.what;
    EXPECT_EQ(resources.loadPicture(path), nullptr) << c.what;
    auto held = resources.pictureWhenShown(path);
    ASSERT_NE(held, nullptr) << c.what;
    EXPECT_EQ(held->surface(), nullptr) << c.what << ": drawn, it draws the image's plain colour";
    EXPECT_EQ(warnings(), 1) << c.what;
    EXPECT_EQ(warningsContaining(log, "Resources: cannot decode the picture " + file + ": " + c.damage), 1)
        << c.what << ": " << log.allCaptured().back().text;
  }
}

// The decoder itself, given such a file without the check, through the reader it is given: a read
// past the end is answered with zeros, never the bytes of the read before, and the decode fails.
TEST_F(ResourcesTest, TheDecoderReadingPastTheEndOfAFileFailsThere) {
  for (const auto& c : testing::picturesCutInsideAChunk()) {
    const std::string file = dir.write("cut.png", c.bytes);
    SDL_Surface* decoded = IMG_LoadTyped_RW(PictureFile::forDecoder(SDL_RWFromFile(file.c_str(), "rb")), 1, "PNG");
    EXPECT_EQ(decoded, nullptr) << c.what;
    SDL_FreeSurface(decoded);
  }
  // What it answers: the bytes there were, zeros for the rest, the count of whole items.
  const std::string file = dir.write("short.bin", "abcde");
  SDL_RWops* rw = PictureFile::forDecoder(SDL_RWFromFile(file.c_str(), "rb"));
  ASSERT_NE(rw, nullptr);
  char buffer[8];
  std::memset(buffer, '?', sizeof buffer);
  EXPECT_EQ(SDL_RWread(rw, buffer, 4, 2), 1u);
  EXPECT_EQ(std::string(buffer, 8), std::string("abcde\0\0\0", 8));
  std::memset(buffer, '?', sizeof buffer);
  EXPECT_EQ(SDL_RWread(rw, buffer, 1, 4), 0u);
  EXPECT_EQ(std::string(buffer, 4), std::string(4, '\0'));
  EXPECT_EQ(SDL_RWsize(rw), 5);
  EXPECT_EQ(SDL_RWseek(rw, 1, RW_SEEK_SET), 1);
  EXPECT_EQ(SDL_RWread(rw, buffer, 1, 2), 2u);
  EXPECT_EQ(std::string(buffer, 2), "bc");
  EXPECT_EQ(SDL_RWclose(rw), 0);
}

// A picture held for a scene is read as far as its header; its pixels come when first asked for.
TEST_F(ResourcesTest, APictureForAScenePaysForItsPixelsOnlyWhenTheyAreAskedFor) {
  writePng(dir, "shipped/Icons/5.png");
  auto picture = resources.pictureWhenShown("Icons/5");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 3);
  EXPECT_EQ(picture->height(), 2);
  EXPECT_FALSE(picture->ready()) << "nothing is decoded yet";
  ASSERT_NE(picture->surface(), nullptr);
  EXPECT_EQ(picture->surface()->format->format, SDL_PIXELFORMAT_RGBA32);
  EXPECT_EQ(resources.loadPicture("Icons/5"), picture);
}

// A level's picture is decoded while the level before it plays: once, into the very picture the
// level then shows, and with the texture's form made there too.
TEST_F(ResourcesTest, APictureDecodedAheadIsDecodedOnceAndIsTheOneShownLater) {
  writePng(dir, "shipped/ChampSkills_NEW/7.png");
  auto ahead = resources.decodeAhead("ChampSkills_NEW/7");
  ASSERT_NE(ahead, nullptr);
  waitUntilReady(*ahead);
  std::filesystem::remove(dir / "shipped/ChampSkills_NEW/7.png");  // not read again
  auto shown = resources.loadPicture("ChampSkills_NEW/7");
  EXPECT_EQ(shown, ahead);
  ASSERT_NE(shown->surface(), nullptr);
  EXPECT_EQ(static_cast<const uint8_t*>(shown->surface()->pixels)[0], 255);
  bool opaque = false;
  SDL_Surface* drawing = shown->takeDrawingForm(opaque);
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->format->format, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_TRUE(opaque);
  SDL_FreeSurface(drawing);
  EXPECT_EQ(shown->takeDrawingForm(opaque), nullptr) << "handed over once";
  EXPECT_EQ(warningsContaining(log, ""), 0);
}

// The decode and the conversion for drawing run apart where each job has a slice of a frame:
// the form made later is the same, and none is made once a renderer has asked without it.
TEST_F(ResourcesTest, TheDrawingFormMadeAfterTheDecodeIsHandedOverOnlyIfNobodyAskedBefore) {
  writePng(dir, "shipped/Icons/6.png");
  writePng(dir, "shipped/Icons/7.png");
  auto later = resources.loadPicture("Icons/6");
  auto asked = resources.loadPicture("Icons/7");
  ASSERT_NE(later, nullptr);
  ASSERT_NE(asked, nullptr);
  later->decode(false);
  asked->decode(false);
  bool opaque = false;
  EXPECT_EQ(asked->takeDrawingForm(opaque), nullptr) << "not made yet: the renderer converts itself";
  asked->makeDrawingForm();
  EXPECT_EQ(asked->takeDrawingForm(opaque), nullptr) << "made after the renderer asked, it would be held for nothing";
  later->makeDrawingForm();
  SDL_Surface* drawing = later->takeDrawingForm(opaque);
  ASSERT_NE(drawing, nullptr);
  EXPECT_EQ(drawing->format->format, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_TRUE(opaque);
  SDL_FreeSurface(drawing);
}

// Pixels decoded by another decoder are taken only by a picture still waiting for its own, and
// only at its size and in RGBA32.
TEST_F(ResourcesTest, PixelsDecodedElsewhereAreTakenOnlyByAPictureStillWaiting) {
  writePng(dir, "shipped/Icons/8.png");  // 3x2
  struct Case {
    int width, height;
    Uint32 format;
    bool decodedFirst;
    bool taken;
  };
  for (const Case& c :
       {Case{3, 2, SDL_PIXELFORMAT_RGBA32, false, true}, Case{4, 2, SDL_PIXELFORMAT_RGBA32, false, false},
        Case{3, 2, SDL_PIXELFORMAT_ARGB8888, false, false}, Case{3, 2, SDL_PIXELFORMAT_RGBA32, true, false}}) {
    resources.clearCache();
    auto picture = resources.pictureWhenShown("Icons/8");
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(picture->ready());
    if (c.decodedFirst) picture->decode(false);
    SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, c.format);
    SDL_FillRect(mine, nullptr, 0x12345678);
    EXPECT_EQ(picture->provide(mine), c.taken) << c.width << "x" << c.height << " decoded first: " << c.decodedFirst;
    EXPECT_EQ(picture->ready(), c.taken || c.decodedFirst);
    ASSERT_NE(picture->surface(), nullptr) << "refused, the picture decodes its own";
    // (mine is freed when refused: its pixels, not its address, tell whose these are)
    EXPECT_EQ(*static_cast<const Uint32*>(picture->surface()->pixels) == 0x12345678u, c.taken);
  }
}

// A file whose header reads but whose body does not decode is found out on a worker: it says
// nothing there, and the one warning comes when the picture is asked for, as without a worker.
TEST_F(ResourcesTest, ABrokenPictureDecodedAheadGivesTheSameOneWarning) {
  dir.write("shipped/ChampSkills_NEW/8.png", pngHeaderOnly(3, 2));
  dir.write("shipped/ChampSkills_NEW/9.png", pngHeaderOnly(3, 2));
  auto ahead = resources.decodeAhead("ChampSkills_NEW/8");
  ASSERT_NE(ahead, nullptr);
  waitUntilReady(*ahead);
  EXPECT_TRUE(ahead->broken());
  EXPECT_EQ(warningsContaining(log, ""), 0) << "quiet ahead of time";
  EXPECT_EQ(resources.decodeAhead("ChampSkills_NEW/404"), nullptr);
  EXPECT_EQ(warningsContaining(log, ""), 0) << "a missing one too";
  for (int round = 0; round < 2; ++round) EXPECT_EQ(resources.loadPicture("ChampSkills_NEW/8"), nullptr);
  EXPECT_EQ(ahead->surface(), nullptr) << "drawn, it draws nothing";
  EXPECT_EQ(warningsContaining(log, "cannot decode the picture"), 1);
  EXPECT_EQ(warningsContaining(log, "8.png"), 1);

  // The same file held by a scene and first drawn there: one warning, from the draw.
  auto held = resources.pictureWhenShown("ChampSkills_NEW/9");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(warningsContaining(log, "9.png"), 0);
  for (int round = 0; round < 2; ++round) EXPECT_EQ(held->surface(), nullptr);
  EXPECT_EQ(warningsContaining(log, "9.png"), 1);
}

// A folder where a file should be is no file: it opens on Linux, and on ext4 its size reads as
// 2^63-1, which the reader once tried to allocate. It counts as missing, so a later root serves.
TEST_F(ResourcesTest, FolderWhereAFileShouldBeIsPassedOver) {
  dir.write("shipped/MyData.txt", "shipped");
  for (const char* folder : {"overlay/MyData.txt", "shipped/Localization/Terms.csv", "shipped/ChampSkills_NEW/12.png",
                             "shipped/Sound/Click.wav"}) {
    std::filesystem::create_directories(dir / folder);
  }
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(resources.loadText("MyData"), "shipped");
    EXPECT_EQ(resources.loadText("Localization/Terms"), std::nullopt);
    EXPECT_EQ(resources.loadPicture("ChampSkills_NEW/12"), nullptr);
    EXPECT_EQ(resources.loadClip("Sound/Click"), nullptr);
  }
  EXPECT_EQ(warningsContaining(log, "is not a file"), 4) << "once for each folder";
  EXPECT_EQ(warningsContaining(log, "Terms.csv is not a file"), 1);
}

TEST(ResourcesLimits, TextLongerThanTheLimitIsRefusedWhole) {
  TempDir dir;
  Log log(quiet());
  dir.write("res/Fits.txt", std::string(100, 'a'));
  dir.write("res/Long.txt", std::string(101, 'a'));
  Resources resources({dir / "res"}, log, nullptr, ResourceLimits{.maxTextBytes = 100});
  EXPECT_EQ(resources.loadText("Fits"), std::string(100, 'a'));
  EXPECT_EQ(resources.loadText("Long"), std::nullopt);
  EXPECT_EQ(warningsContaining(log, "Long.txt is larger than the 100 bytes a file may have"), 1);
}

// What a PNG file starts with: its signature and an IHDR chunk declaring the size (with its CRC,
// so a decoder takes it for the real thing), then the end chunk; no pixels at all.
std::string pngHeaderOnly(uint32_t width, uint32_t height) {
  auto be32 = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  auto crc = [](std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
  };
  const std::string ihdr = "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + ihdr + be32(crc(ihdr)) + be32(0) + "IEND" + be32(crc("IEND"));
}

// A picture may claim any size in a few bytes, and the decoder reserves every pixel it claims.
TEST(ResourcesLimits, PictureLargerThanTheLimitIsRefusedBeforeDecoding) {
  TempDir dir;
  Log log(quiet());
  auto save = [&](const char* relative, int w, int h, bool jpeg) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    const std::string file = dir.write(relative, "");
    EXPECT_EQ(jpeg ? IMG_SaveJPG(surface, file.c_str(), 90) : IMG_SavePNG(surface, file.c_str()), 0) << relative;
    SDL_FreeSurface(surface);
  };
  save("res/Wide.png", 65, 10, false);
  save("res/Tall.jpg", 10, 65, true);
  save("res/Fits.png", 64, 64, false);
  save("res/FitsToo.jpg", 64, 64, true);
  dir.write("res/Huge.png", pngHeaderOnly(30000, 30000));
  Resources resources({dir / "res"}, log, nullptr, ResourceLimits{.maxPictureSize = 64});
  const struct {
    const char* path;
    const char* warning;  // null: the picture loads
  } cases[] = {
      {"Wide", "Wide.png: 65x10 is larger than the 64 pixels a side may have"},
      {"Tall", "Tall.jpg: 10x65 is larger than the 64 pixels a side may have"},
      {"Huge", "Huge.png: 30000x30000 is larger than the 64 pixels a side may have"},
      {"Fits", nullptr},
      {"FitsToo", nullptr},
  };
  for (const auto& c : cases) {
    const auto picture = resources.loadPicture(c.path);
    EXPECT_EQ(picture == nullptr, c.warning != nullptr) << c.path;
    // Held for a scene, undecoded, or decoded ahead: the header is checked all the same.
    EXPECT_EQ(resources.pictureWhenShown(c.path) == nullptr, c.warning != nullptr) << c.path;
    EXPECT_EQ(resources.decodeAhead(c.path) == nullptr, c.warning != nullptr) << c.path;
    if (c.warning) {
      EXPECT_EQ(warningsContaining(log, c.warning), 1) << c.path;
    }
  }
  // The shipped limit still refuses the 30000 x 30000 claim.
  Resources shipped({dir / "res"}, log);
  EXPECT_EQ(shipped.loadPicture("Huge"), nullptr);
  EXPECT_EQ(warningsContaining(log, "30000x30000 is larger than the 4096 pixels"), 1);
}

TEST_F(ResourcesTest, ClipsOfBothFormatsAreDecodedWithTheirLength) {
  dir.write("shipped/Sound/Click.wav", testing::squareWav(0.25));
  std::ifstream ogg(testing::toneOggFile(), std::ios::binary);
  dir.write("shipped/Sound/3.ogg", std::string(std::istreambuf_iterator<char>(ogg), {}));

  auto wav = resources.loadClip("Sound/Click");
  auto tone = resources.loadClip("Sound/3");
  ASSERT_NE(wav, nullptr);
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(wav->path(), "Sound/Click");
  EXPECT_NEAR(wav->length(), 0.25, 0.005);
  EXPECT_NEAR(tone->length(), testing::kToneOggSeconds, 0.02);
  EXPECT_EQ(resources.loadClip("Sound/3"), tone);
}

TEST_F(ResourcesTest, FileThatIsNotASoundGivesNoClip) {
  dir.write("shipped/Sound/Bad.ogg", "OggS but not really");
  EXPECT_EQ(resources.loadClip("Sound/Bad"), nullptr);
  EXPECT_EQ(warningsContaining(log, "cannot decode the sound"), 1);
}

TEST(ResourcesWithoutAudio, ClipIsRefusedWithAWarning) {
  TempDir dir;
  Log log(quiet());
  dir.write("res/Sound/Click.wav", testing::squareWav(0.1));
  Resources resources({dir / "res"}, log);
  EXPECT_EQ(resources.loadClip("Sound/Click"), nullptr);
  EXPECT_EQ(warningsContaining(log, "no audio device"), 1);
}

}  // namespace
}  // namespace unveil
