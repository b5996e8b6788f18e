/*
 * Changes the player's settings and checks the effect where it is seen or heard: source output
 * levels, resolved font sizes, tweens and the draw list. Setters take effect without a frame in
 * between for volumes, text size and contrast, while values written straight to the store are
 * checked after one frame. Two fixture helpers build the playing sources and the boxed labels that
 * the cases measure.
 */
#include "platform/engine/Preferences.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/render/ContrastTheme.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/TextEngine.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiTweens.hpp"
#include "support/EngineFixture.hpp"

namespace unveil {
namespace {

class PreferencesTest : public testing::EngineTest {
 protected:
  Preferences& prefs() { return engine->preferences(); }
  PlayerStore& store() { return engine->store(); }

  // Looping keeps the source playing throughout a test, since the tests dereference its
  // outputLevel() without checking that it holds a value.
  AudioSource& source(const std::string& name, bool music, float volume) {
    AudioSource& s = world().createObject(name).add<AudioSource>();
    s.setMusic(music);
    s.setClip(AudioClip::silent("Sound/" + name, 100));
    s.setLoop(true);
    s.setVolume(volume);
    s.play();
    return s;
  }

  // The box is set on the object itself, because the label's text is fitted to its object's size.
  Text& label(const std::string& name, Vec2 box, const TextStyle& style) {
    ScreenObject& o = world().createObject(name);
    o.transform().size = box;
    Text& t = o.add<Text>("Settings");
    t.setStyle(style);
    return t;
  }
};

// Music and effects are turned down apart, on what plays now and on what starts later; the
// master volume and the source's own volume still count.
TEST_F(PreferencesTest, TheTwoVolumesReachTheirOwnSourcesAtOnce) {
  AudioSource& music = source("Music", true, 0.5f);
  AudioSource& effects = source("Effects", false, 0.2f);
  // Volumes are whole percentages: 40 gives a factor of 0.4, so the music plays at 0.5 * 0.4 = 0.2
  // while the effects stay at their own 0.2. No frame runs before the check, so the setter itself
  // must reach playing sources.
  prefs().setMusicVolume(40);
  EXPECT_NEAR(*music.outputLevel(), 0.5f * 0.4f, 1e-5);
  EXPECT_NEAR(*effects.outputLevel(), 0.2f, 1e-5);
  prefs().setEffectsVolume(0);
  EXPECT_NEAR(*effects.outputLevel(), 0.0f, 1e-5);
  EXPECT_NEAR(*music.outputLevel(), 0.2f, 1e-5);
  // A source created after the change must start with the factor applied: 1.0 * 0.4 = 0.4.
  AudioSource& later = source("Later", true, 1.0f);
  EXPECT_NEAR(*later.outputLevel(), 0.4f, 1e-5);
  EXPECT_EQ(store().getInt(Preferences::kMusicVolumeKey), 40);
  EXPECT_EQ(store().getInt(Preferences::kEffectsVolumeKey), 0);
}

// What reached the store by any other way (a restored save, the driver) is heard by the next frame.
TEST_F(PreferencesTest, AStoredValueIsAppliedInTheNextFrame) {
  AudioSource& music = source("Music", true, 1.0f);
  // These writes go past the setters, so nothing has told the audio or the text engine; the frame
  // below has to notice them. 30 becomes a level of 0.3 and 150 a scale of 1.5.
  store().setInt(Preferences::kMusicVolumeKey, 30);
  store().setInt(Preferences::kTextSizeKey, 150);
  frames(1);
  EXPECT_NEAR(*music.outputLevel(), 0.3f, 1e-5);
  EXPECT_FLOAT_EQ(engine->renderer().text().textScale(), 1.5f);
}

// Volumes are held within 0 to 100, while a text size snaps to the nearest of 100, 125 and 150.
// For example, 130 is 5 away from 125 and 20 away from 150, so it reads as 125; 90 and 900 go to
// the two ends.
TEST_F(PreferencesTest, StoredValuesOutOfRangeReadAsTheNearestAllowed) {
  struct Case {
    std::string_view key;
    int stored;
    int read;
  };
  const Case cases[] = {
      {Preferences::kMusicVolumeKey, 250, 100}, {Preferences::kMusicVolumeKey, -5, 0},
      {Preferences::kEffectsVolumeKey, 55, 55}, {Preferences::kTextSizeKey, 130, 125},
      {Preferences::kTextSizeKey, 90, 100},     {Preferences::kTextSizeKey, 900, 150},
  };
  for (const Case& c : cases) {
    store().setInt(c.key, c.stored);
    // The case's key picks the getter, so the correction is tested on reading: the store was given
    // the raw number.
    const int read = c.key == Preferences::kTextSizeKey      ? prefs().textSize()
                     : c.key == Preferences::kMusicVolumeKey ? prefs().musicVolume()
                                                             : prefs().effectsVolume();
    EXPECT_EQ(read, c.read) << c.key << " " << c.stored;
  }
}

TEST_F(PreferencesTest, TheTextSizeGoesRoundItsThreeSteps) {
  EXPECT_EQ(prefs().textSize(), 100);
  prefs().nextTextSize();
  EXPECT_EQ(prefs().textSize(), 125);
  prefs().nextTextSize();
  EXPECT_EQ(prefs().textSize(), 150);
  prefs().nextTextSize();
  EXPECT_EQ(prefs().textSize(), 100);
}

// A label with room grows by the text size; one whose box is tight grows only as far as it
// still fits, and none is ever smaller than it was at 100 %.
TEST_F(PreferencesTest, LabelsGrowWithTheTextSizeWithinTheirBoxes) {
  // Best fit may choose a size from 20 to 40, and the plain style asks for 40 outright. Wrapping
  // is off in both, so a long word cannot escape a narrow box by taking a second line.
  TextStyle fit;
  fit.bestFit = true;
  fit.minSize = 20;
  fit.maxSize = 40;
  fit.fontSize = 40;
  fit.wrap = false;
  TextStyle plain;
  plain.fontSize = 40;
  plain.wrap = false;
  struct Case {
    const char* name;
    Vec2 box;
    TextStyle style;
  };
  const Case cases[] = {
      {"RoomyBestFit", {1000, 200}, fit},
      {"RoomyPlain", {1000, 200}, plain},
      {"TightBestFit", {200, 60}, fit},
      {"TightPlain", {200, 60}, plain},
  };
  std::vector<Text*> labels;
  std::vector<int> before;
  // Remembers which labels fitted at 100 %. A plain label may already overflow its tight box at
  // size 40, and since no label may shrink below its starting size, it cannot be required to fit
  // later.
  std::vector<bool> fitted;
  for (const Case& c : cases) {
    labels.push_back(&label(c.name, c.box, c.style));
    before.push_back(labels.back()->resolvedFontSize());
    ASSERT_GT(before.back(), 0) << "no fonts";
    // The half unit allows for rounding in the measured width.
    fitted.push_back(labels.back()->layout()->extent.x <= c.box.x + 0.5f);
  }
  prefs().setTextSize(150);
  for (size_t i = 0; i < labels.size(); ++i) {
    const int after = labels[i]->resolvedFontSize();
    const auto block = labels[i]->layout();
    EXPECT_GE(after, before[i]) << cases[i].name;
    // 40 * 1.5 = 60. For the best-fit label this is above its maxSize of 40, so the upper limit
    // has to be scaled along with the text.
    if (cases[i].box.x >= 1000) {
      EXPECT_EQ(after, 60) << cases[i].name << " grows by half";
    } else {
      EXPECT_LT(after, 60) << cases[i].name << " is held by its box";
      if (fitted[i]) {
        EXPECT_LE(block->extent.x, cases[i].box.x + 0.5f) << cases[i].name << " still fits";
      }
    }
  }
  // Going back must give the exact earlier sizes, which shows that the scale is applied to the
  // designed size and not to the last result.
  prefs().setTextSize(100);
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i]->resolvedFontSize(), before[i]) << cases[i].name;
}

// With less motion a growth lands at its end at once; a fade still fades.
TEST_F(PreferencesTest, ReduceMotionMakesScaleTweensJumpButKeepsFades) {
  ScreenObject& badge = world().createObject("Badge");
  Image& image = badge.add<Image>();
  prefs().setReduceMotion(true);
  // Gives the setting a frame to reach the world before the tweens start; the assertion stops the
  // test if it has not.
  frames(1);
  ASSERT_TRUE(world().reduceMotion());
  // Both tweens last a second and only two frames follow. The scale must already be at its end
  // value of 2, while the alpha must still be above one half on its way to 0.
  tweenScale(badge, {2, 2}, 1.0);
  tweenAlpha(image, 0, 1.0);
  frames(2);
  EXPECT_EQ(badge.transform().scale.x, 2);
  EXPECT_GT(image.color().a, 0.5f);
  prefs().setReduceMotion(false);
  // The way back from 2 to 1 must still be above 1.5 after two frames; a jump would show 1 here.
  tweenScale(badge, {1, 1}, 1.0);
  frames(2);
  EXPECT_GT(badge.transform().scale.x, 1.5f) << "motion as designed again";
}

// The high-contrast look: a plate under every text, the text pushed away from it, framed panels
// opaque, a backdrop dimmed, everything else as designed.
TEST_F(PreferencesTest, HighContrastPutsTextOnPlatesAndMakesPanelsOpaque) {
  ScreenObject& panel = world().createObject("Panel");
  panel.transform().size = {600, 300};
  // The panel starts at an alpha of 0.6, so becoming opaque is a visible change. The slice below
  // gives it the borders of a framed panel, the kind of picture that high contrast makes opaque.
  Image& art = panel.add<Image>(Color{1, 1, 1, 0.6f});
  art.setPicture(engine->resources().loadPicture("UI/White"));
  art.setSlice({10, 10, 10, 10});
  ScreenObject& caption = panel.createChild("Caption");
  caption.transform().size = {500, 100};
  caption.add<Text>("Settings").setColor(Color::hex("#b9b4cf"));

  // Kept as the reference for the whole test: the text colour is compared with it, and so is the
  // hash at the end.
  const DrawList designed = engine->screen();
  prefs().setHighContrast(true);
  const DrawList shown = engine->screen();

  // Gives the index of the first command of a kind, or -1 when the list has none, so each result
  // is checked before it is used as an index.
  const auto find = [](const DrawList& list, DrawKind kind) {
    for (size_t i = 0; i < list.commands().size(); ++i)
      if (list.commands()[i].kind == kind) return static_cast<int>(i);
    return -1;
  };
  const int designedText = find(designed, DrawKind::Text);
  const int text = find(shown, DrawKind::Text);
  ASSERT_GE(designedText, 0);
  // The text must be at index 1 or later, because the command before it is read as its plate; at 0
  // that index would fall outside the list.
  ASSERT_GE(text, 1);
  // Commands are painted in list order, so the plate has to come directly before its text to lie
  // under it and above the panel.
  const DrawCommand& plate = shown.commands()[static_cast<size_t>(text - 1)];
  EXPECT_EQ(plate.kind, DrawKind::Rect);
  EXPECT_LT(ContrastTheme::luminance(plate.color), 0.01f) << "light text on a dark plate";
  EXPECT_GE(plate.color.a, 0.8f);
  // The caption's colour is already light, so pushing it away from a dark plate means a higher
  // luminance than designed.
  EXPECT_GT(ContrastTheme::luminance(shown.commands()[static_cast<size_t>(text)].color),
            ContrastTheme::luminance(designed.commands()[static_cast<size_t>(designedText)].color));
  const int picture = find(shown, DrawKind::Picture);
  ASSERT_GE(picture, 0);
  EXPECT_EQ(shown.commands()[static_cast<size_t>(picture)].color.a, 1.0f) << "the panel is opaque";

  prefs().setHighContrast(false);
  // The hash covers the whole list, so a plate or a changed colour left behind would show up here.
  EXPECT_EQ(engine->screen().hash(), designed.hash()) << "back as designed";
}

}  // namespace
}  // namespace unveil
