/*
 * Checks that the screen's shape chooses between a portrait and a wide layout, and that objects,
 * pointer input and the renderer follow it. The layout cases parse the scene text above the
 * fixture, instantiate it and then resize the screen back and forth. Further cases cover parse
 * errors in wide tables, the clock and sound in the background, and the window settings file.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/SoundFiles.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/WindowPrefs.hpp"
#include "platform/log/Log.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/resources/TempDir.hpp"
#include "platform/scene/SceneFile.hpp"
#include "platform/scene/SceneLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

// A picture on the left and its button on the right when the screen is wide; stacked in portrait.
constexpr const char* kLevel = R"(
[[object]]
path = "Screen"
stretch = true

[[object]]
path = "Screen/Picture"
anchor = "top"
at = [0, 650]
size = [900, 900]
wide = { anchor = "left", at = [500, 0], size = [800, 800] }

[[object]]
path = "Screen/Done"
anchor = "top"
at = [0, 1500]
size = [400, 200]
wide = { anchor = "right", at = [-500, 0] }
Image = { color = "#ffffff" }
Button = {}

[[object]]
path = "Screen/Title"
anchor = "top"
at = [0, 110]
size = [600, 100]

[[object]]
path = "Screen/Tile_{n}"
repeat = { count = 3, from = 1 }
grid = { columns = 2, step = [100, 50] }
anchor = "top"
at = [-50, 1750]
size = [80, 40]
wide = { anchor = "right", at = [-400, 100] }
)";

class WideLayoutTest : public testing::EngineTest {
 protected:
  // An ASSERT leaves only the function it stands in, so after a parse failure the calling test
  // goes on without the scene.
  void load(const char* text) {
    std::vector<std::string> errors;
    auto d = parseSceneFile(text, "scenes/Level.toml", engine->components(), errors);
    ASSERT_TRUE(d) << errors.front();
    // The scene builder runs later and again on each load, so it captures its own copy of the
    // parsed description; the local one ends with this function.
    world().registerScene("Level", [this, d = *d](World& w) { engine->scenes().instantiate(d, w); });
    world().loadScene("Level");
    frames(1);
  }
  Rect rectOf(const char* path) { return world().findPath(path)->worldRect(); }
  // Presses where the control is seen, as the window's pointer would.
  bool pressAt(Vec2 at) {
    // Reports true only for exactly one click, so a press that is missed or counted twice both
    // fail.
    Button* done = world().findPath("Screen/Done")->get<Button>();
    int clicks = 0;
    const int id = done->addListener([&clicks] { ++clicks; });
    engine->events().pointerDown(at);
    frames(1);
    engine->events().pointerUp(at);
    frames(1);
    // The listener refers to a local counter, so it has to be removed before this function
    // returns.
    done->onClick.removeListener(id);
    return clicks == 1;
  }
};

TEST_F(WideLayoutTest, TheWindowsShapePicksTheLayoutAndTheScreenSize) {
  struct Case {
    int w, h;
    bool wide;
  };
  // The square case fixes the boundary: equal sides count as portrait, and only a screen wider
  // than it is high is wide.
  for (const Case c : {Case{540, 960, false}, Case{1280, 720, true}, Case{1000, 1000, false}, Case{1920, 1080, true},
                       Case{720, 1280, false}}) {
    engine->resizeScreen(c.w, c.h);
    EXPECT_EQ(world().wide(), c.wide) << c.w << "x" << c.h;
    EXPECT_EQ(world().screenSize(), c.wide ? World::kWideDesignSize : World::kDesignSize) << c.w << "x" << c.h;
    EXPECT_EQ(engine->renderer().designSize(), world().screenSize()) << "the renderer letterboxes the same screen";
  }
}

TEST_F(WideLayoutTest, AResizedScreenMovesObjectsToTheirWidePlacesAndBack) {
  load(kLevel);
  const Rect portraitPicture = rectOf("Screen/Picture");
  // The portrait screen is 1080 across, so a top anchor measures from x = 540. With its middle at
  // (540, 650) and a size of 900, the picture starts at 540 - 450 = 90 and 650 - 450 = 200.
  EXPECT_EQ(portraitPicture, (Rect{90, 200, 900, 900}));
  EXPECT_EQ(rectOf("Screen/Done"), (Rect{340, 1400, 400, 200}));

  engine->resizeScreen(1280, 720);
  // The wide screen is 1920 by 1080, so a left anchor starts at mid-height, 540. The picture's
  // corner is 500 - 400 = 100 and 540 - 400 = 140.
  EXPECT_EQ(rectOf("Screen/Picture"), (Rect{100, 140, 800, 800})) << "left, its middle 500 from the left edge";
  // From the right edge the middle is 1920 - 500 = 1420, which puts the corner at 1420 - 200 =
  // 1220 and 540 - 100 = 440.
  EXPECT_EQ(rectOf("Screen/Done"), (Rect{1220, 440, 400, 200})) << "the size the wide table leaves out stays";
  // The top anchor now measures from the middle of the wider screen: 960 - 300 = 660, and 110 - 50
  // = 60 down.
  EXPECT_EQ(rectOf("Screen/Title"), (Rect{660, 60, 600, 100})) << "without a wide place it keeps its anchors";
  struct Tile {
    const char* path;
    Vec2 wideAt;
  };
  // The grid's step is added to the wide position as well. With two columns, tile 2 is one step of
  // 100 to the right and tile 3 begins the next row, 50 lower.
  for (const Tile t :
       {Tile{"Screen/Tile_1", {-400, 100}}, Tile{"Screen/Tile_2", {-300, 100}}, Tile{"Screen/Tile_3", {-400, 150}}}) {
    EXPECT_EQ(world().findPath(t.path)->transform().position, t.wideAt) << t.path << ": off the first by the grid";
  }

  engine->resizeScreen(540, 960);
  EXPECT_EQ(rectOf("Screen/Picture"), portraitPicture);
}

TEST_F(WideLayoutTest, ThePointerHitsTheControlWhereEachLayoutShowsIt) {
  load(kLevel);
  // The portrait button covers x 340 to 740 and y 1400 to 1600, so this is its middle.
  EXPECT_TRUE(pressAt({540, 1500}));
  engine->resizeScreen(1280, 720);
  EXPECT_FALSE(pressAt({540, 1500})) << "nothing is left where the portrait button was";
  // The middle of the button's wide rectangle, 1220 + 200 and 440 + 100.
  EXPECT_TRUE(pressAt({1420, 540}));
  // A window's pixel lands on the wide screen, which fills a 16:9 window without bars.
  EXPECT_EQ(engine->renderer().windowToDesign(640, 360), (Vec2{960, 540}));
  // The scale is 1920 / 1280 = 1.5 on both axes, so the far corner of the window maps to the far
  // corner of the design.
  EXPECT_EQ(engine->renderer().windowToDesign(1280, 720), (Vec2{1920, 1080}));
}

TEST_F(WideLayoutTest, WhatTheGameMovedInOneLayoutIsKeptForItsReturn) {
  load(kLevel);
  ScreenObject* picture = world().findPath("Screen/Picture");
  picture->transform().position.y = 260;  // the game moved it in portrait
  engine->resizeScreen(1280, 720);
  // The change made in portrait must not leak into the wide placement, which still has the values
  // from the file.
  EXPECT_EQ(picture->transform().position, (Vec2{500, 0}));
  // Changes the wide placement in turn. Each resize has to store the position of the layout it
  // leaves before applying the other, or one of the two edits would be lost.
  picture->transform().position.x = 520;
  engine->resizeScreen(540, 960);
  EXPECT_EQ(picture->transform().position, (Vec2{0, 260}));
  engine->resizeScreen(1920, 1080);
  EXPECT_EQ(picture->transform().position, (Vec2{520, 0}));
  // The copy is made while the wide layout is showing, so the portrait position it needs next is
  // one the original holds only in storage.
  ScreenObject& copy = picture->clone(picture->parent());
  engine->resizeScreen(540, 960);
  EXPECT_EQ(copy.transform().position, (Vec2{0, 260})) << "a copy has both placements too";
}

// No resize is called here: the window size in the configuration must pick the layout while the
// engine is being built.
TEST(WideLayoutStart, AGameStartedInAWideWindowStartsWide) {
  EngineConfig config = testing::quietConfig();
  config.windowWidth = 1280;
  config.windowHeight = 720;
  Engine engine(config);
  EXPECT_TRUE(engine.world().wide());
  EXPECT_EQ(engine.renderer().designSize(), World::kWideDesignSize);
}

// A wide table may move or size an object but not change its state or components. Unknown keys are
// refused by name, and bad values of known keys give the same messages as outside the table,
// without the "wide:" part.
TEST(WideLayoutFile, AWidePlacementTakesOnlyPlacementKeys) {
  struct Case {
    const char* wide;
    const char* error;
  };
  for (const Case c : {Case{"wide = 3", "Level.toml:4: A: wide: expects a table of placement keys"},
                       Case{"wide = { active = false }", "Level.toml:4: A: wide: active is not a placement key"},
                       Case{"wide = { Image = {} }", "Level.toml:4: A: wide: Image is not a placement key"},
                       Case{"wide = { at = \"left\" }", "Level.toml:4: A: at:"},
                       Case{"wide = { anchor = \"middle\" }", "Level.toml:4: A: anchor: expects a side name"}}) {
    Engine engine(testing::quietConfig());
    std::vector<std::string> errors;
    const std::string text = std::string("\n[[object]]\npath = \"A\"\n") + c.wide + "\n";
    EXPECT_FALSE(parseSceneFile(text, "scenes/Level.toml", engine.components(), errors)) << c.wide;
    ASSERT_FALSE(errors.empty()) << c.wide;
    // A substring search, since the expected texts leave out the folder and in some cases the end
    // of the message.
    EXPECT_NE(errors.front().find(c.error), std::string::npos) << c.wide << ": " << errors.front();
  }
}

// Behind other windows the game clock stands still and the sound holds, unless the player keeps
// it playing; the real clock runs on either way.
TEST_F(WideLayoutTest, InTheBackgroundTheGameClockStopsAndTheSoundPausesUnlessKept) {
  // SDL_RWFromConstMem reads from the caller's memory without copying it, so the bytes need a name
  // and must outlive the load.
  const std::string wav = testing::squareWav(3);
  auto clip =
      AudioClip::load(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), "Sound/Three", engine->audio());
  ASSERT_NE(clip, nullptr);
  const VoiceId voice = engine->audio().play(clip, false, 0.8f, false, false);
  struct Case {
    bool keepSound;
    bool soundHeard;
  };
  // The order matters for the sums at the end: the first round holds the voice for its two
  // background seconds, the second lets it play through them.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    engine->setKeepSoundInBackground(c.keepSound);
    const double gameBefore = engine->clock().time;
    const double realBefore = engine->clock().realTime;
    engine->setInBackground(true);
    engine->advance(2);
    EXPECT_DOUBLE_EQ(engine->clock().time, gameBefore) << "kept sound " << c.keepSound;
    // Real time must pass by the full two seconds in both rounds; the tolerance allows for
    // advancing in whole frames.
    EXPECT_NEAR(engine->clock().realTime - realBefore, 2, 0.02);
    // A voice without a level becomes -1 and so counts as not heard, like a level of 0.
    EXPECT_EQ(engine->audio().outputLevel(voice).value_or(-1) > 0, c.soundHeard) << "kept sound " << c.keepSound;
    engine->setInBackground(false);
    engine->advance(0.1);
    EXPECT_GT(engine->clock().time, gameBefore);
    if (!c.soundHeard) {
      EXPECT_FLOAT_EQ(engine->audio().outputLevel(voice).value_or(-1), 0.8f) << "it goes on from there";
    }
  }
  // The voice has by now played 0.1 + 2 + 0.1 + 0.7 = 2.9 seconds, just short of its end. The next
  // 0.2 takes it past 3. Had the first round not held it, it would have ended long before this
  // check.
  engine->advance(0.7);
  EXPECT_TRUE(engine->audio().isPlaying(voice)) << "2.2 of its 3 seconds played, 2 of them kept in the background";
  engine->advance(0.2);
  EXPECT_FALSE(engine->audio().isPlaying(voice));
}

// A file that cannot be opened gives an empty string, which then fails the search in the test.
std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(WindowPrefsFile, TheWindowIsKeptBesideTheFilesOtherSettings) {
  testing::TempDir dir;
  const std::string file = (dir.path() / "platform.toml").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // preferences are written.
  std::ofstream(file) << "language = \"Turkish\"\n";
  Log log(LogOptions{.console = false, .filePath = {}, .capture = 100});
  WindowPrefs prefs;
  prefs.width = 1280;
  prefs.height = 720;
  // A window can stand left of the main screen's origin, so a negative position has to survive the
  // round trip.
  prefs.x = -40;
  prefs.y = 30;
  prefs.fullscreen = true;
  prefs.backgroundSound = true;
  ASSERT_TRUE(prefs.write(file, log));
  // Looks for single quotes although the file was made with double ones: the other setting's value
  // is kept, but the file is written out anew.
  EXPECT_NE(readAll(file).find("language = 'Turkish'"), std::string::npos) << readAll(file);
  const WindowPrefs back = WindowPrefs::read(file, log);
  EXPECT_EQ(back.width, 1280);
  EXPECT_EQ(back.height, 720);
  EXPECT_EQ(back.x, -40);
  EXPECT_EQ(back.y, 30);
  EXPECT_TRUE(back.fullscreen);
  EXPECT_TRUE(back.backgroundSound);
}

// Size and position are judged apart, each as a pair. A width of 99999 drops the size but leaves
// the position 5, 6 standing, while a lone width or a lone x is dropped for want of its partner.
// Text that does not parse gives neither.
TEST(WindowPrefsFile, ADamagedWindowTableOpensAsAFirstStartWould) {
  struct Case {
    const char* text;
    bool sized;
    bool placed;
  };
  testing::TempDir dir;
  const std::string file = (dir.path() / "platform.toml").string();
  for (const Case c :
       {Case{"[window]\nwidth = 0\nheight = 720\n", false, false}, Case{"[window]\nwidth = 1280\n", false, false},
        Case{"[window]\nwidth = 99999\nheight = 720\nx = 5\ny = 6\n", false, true},
        Case{"[window]\nwidth = 'big'\nheight = 720\nx = 5\ny = 9999999\n", false, false},
        Case{"[window]\nwidth = 800\nheight = 600\nx = 5\n", true, false},
        Case{"[window\nwidth = 800\n", false, false}}) {
    // Opening the stream this way empties the file first, so nothing of the previous case remains.
    std::ofstream(file) << c.text;
    Log log(LogOptions{.console = false, .filePath = {}, .capture = 100});
    const WindowPrefs prefs = WindowPrefs::read(file, log);
    EXPECT_EQ(prefs.width.has_value(), c.sized) << c.text;
    EXPECT_EQ(prefs.height.has_value(), c.sized) << c.text;
    EXPECT_EQ(prefs.x.has_value(), c.placed) << c.text;
    EXPECT_FALSE(prefs.fullscreen);
  }
}

}  // namespace
}  // namespace unveil
