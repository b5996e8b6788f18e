/*
 * Checks the access choices from both ends: the settings page that stores them, and the parts of
 * the game that obey them. The first test presses the page's controls and reads the store, the
 * labels, the world and the audio. The others set a choice directly in the store or the
 * preferences, then run frames to see how the streak countdown, the wrong-answer shake and a
 * floating power-up behave. Game time moves only through frames and advance, so the checks depend
 * on the order of those calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/data/AccessKeys.hpp"
#include "game/data/TestFiles.hpp"
#include "game/feedback/CorrectAnswerController.hpp"
#include "game/feedback/KillSeriesManager.hpp"
#include "game/feedback/StreakTimer.hpp"
#include "game/feedback/WrongAnswerShake.hpp"
#include "game/ui/AccessPanel.hpp"
#include "game/ui/WispFloater.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {
namespace {

class AccessSettingsTest : public testing::GameTest {
 protected:
  PlayerStore& store() { return engine->store(); }
  // The frame after the change lets the running components meet the new setting before a test
  // looks at them.
  void reduceMotion() {
    engine->preferences().setReduceMotion(true);
    frames(1);
  }
};

// The page's controls store each choice and show it on their labels at once.
TEST_F(AccessSettingsTest, ThePageStoresEachChoiceAndShowsIt) {
  ScreenObject& page = world().createObject("AccessPage");
  // The page stays inactive until its three labels are connected, so the panel has them when it
  // first runs.
  page.setActive(false);
  AccessPanel& panel = page.add<AccessPanel>();
  Text& music = page.createChild("MusicValue").add<Text>();
  Text& size = page.createChild("TextSizeValue").add<Text>();
  Text& timer = page.createChild("StreakTimerValue").add<Text>();
  panel.MusicValue = music;
  panel.TextSizeValue = size;
  panel.StreakTimerValue = timer;
  page.setActive(true);
  frames(1);
  // The texts before any press are kept for comparison, so the test need not know their wording.
  const std::string full = music.text();
  const std::string timerOn = timer.text();
  ASSERT_FALSE(full.empty());

  struct Step {
    void (AccessPanel::*press)();
    std::string_view key;
    int stored;
  };
  // The steps share one store, so their order matters: music goes from 100 to 90, 80 and back to
  // 90. NoStreakTimer is stored the other way round, with 1 meaning the countdown is off, and its
  // second press brings back 0.
  const Step steps[] = {
      {&AccessPanel::MusicDown, Preferences::kMusicVolumeKey, 90},
      {&AccessPanel::MusicDown, Preferences::kMusicVolumeKey, 80},
      {&AccessPanel::MusicUp, Preferences::kMusicVolumeKey, 90},
      {&AccessPanel::EffectsDown, Preferences::kEffectsVolumeKey, 90},
      {&AccessPanel::NextTextSize, Preferences::kTextSizeKey, 125},
      {&AccessPanel::ToggleContrast, Preferences::kHighContrastKey, 1},
      {&AccessPanel::ToggleReduceMotion, Preferences::kReduceMotionKey, 1},
      {&AccessPanel::ToggleColourBlind, AccessKeys::ColourBlind, 1},
      {&AccessPanel::ToggleStreakTimer, AccessKeys::NoStreakTimer, 1},
      {&AccessPanel::ToggleStreakTimer, AccessKeys::NoStreakTimer, 0},
  };
  for (const Step& s : steps) {
    (panel.*s.press)();
    // The fallback of -1 keeps a key that was never written from passing as a stored 0.
    EXPECT_EQ(store().getInt(s.key, -1), s.stored) << s.key;
  }
  EXPECT_NE(music.text(), full);
  EXPECT_NE(music.text().find("90"), std::string::npos) << music.text();
  EXPECT_NE(size.text().find("125"), std::string::npos) << size.text();
  EXPECT_EQ(timer.text(), timerOn);
  // The third press switches the countdown off again, so the label must now differ from its first
  // text.
  panel.ToggleStreakTimer();
  EXPECT_NE(timer.text(), timerOn);
  // Storing is not enough: the choice must have reached the world, and 90 must have reached the
  // music group as 0.9.
  EXPECT_TRUE(world().reduceMotion());
  EXPECT_FLOAT_EQ(engine->audio().groupVolume(SoundGroup::Music), 0.9f);
}

class StreakTimerTest : public AccessSettingsTest {
 protected:
  // The label has an object of its own below the timer's, so it can be switched off while the
  // timer goes on running and can bring it back.
  StreakTimerTest() {
    series = &world().createObject("KillSeriesManager").add<KillSeriesManager>();
    ScreenObject& holder = world().createObject("StreakTimer");
    timer = &holder.add<StreakTimer>();
    label = &holder.createChild("StreakTimerText").add<Text>();
    timer->series = *series;
    timer->label = *label;
    frames(1);
  }
  KillSeriesManager* series = nullptr;
  StreakTimer* timer = nullptr;
  Text* label = nullptr;
};

TEST_F(StreakTimerTest, TheCountdownRunsWhileAStreakWaitsForItsNextKill) {
  EXPECT_FALSE(timer->showing()) << "no streak yet";
  series->Answered(nullptr);
  frames(1);
  ASSERT_TRUE(timer->showing());
  EXPECT_NE(label->text().find("20"), std::string::npos) << label->text();
  // The window is 20 s: 5 s leave 15, and another 15.5 s make 20.5, just past its end.
  advance(5);
  EXPECT_NE(label->text().find("15"), std::string::npos) << label->text();
  advance(15.5);
  EXPECT_FALSE(timer->showing()) << "the window has gone by";
}

// Calm play: no countdown is shown, but a quick answer still makes a double kill.
TEST_F(StreakTimerTest, WithTheTimerOffNoCountdownShowsButTheStreakStillCounts) {
  store().setInt(AccessKeys::NoStreakTimer, 1);
  series->Answered(nullptr);
  frames(1);
  EXPECT_FALSE(timer->showing());
  EXPECT_FALSE(label->object().activeSelf());
  // Well within the 20 s window, so the next answer continues the streak although no countdown was
  // visible.
  advance(3);
  EXPECT_EQ(series->Answered(nullptr), 1) << "a double kill's bonus";
  EXPECT_EQ(series->currentSeries, 2);
  frames(1);
  EXPECT_FALSE(timer->showing());
  // Switching the timer on in the middle of a streak shows the countdown without waiting for
  // another answer.
  store().setInt(AccessKeys::NoStreakTimer, 0);
  frames(1);
  EXPECT_TRUE(timer->showing());
}

class MotionAndColourTest : public AccessSettingsTest {
 protected:
  // The field rests at x = 40, the point watch() measures the swing from. The tint and the mark
  // both start fully transparent, so whatever shows later comes from the shake.
  MotionAndColourTest() {
    ScreenObject& field = world().createObject("PlayerAnswerText");
    field.transform().position = {40, 745};
    shake = &field.add<WrongAnswerShake>();
    flash = &field.createChild("PlayerAnswerFlash").add<Image>(kRed);
    shake->flash = flash;
    mark = &field.createChild("PlayerAnswerMark").add<Text>();
    mark->setAlpha(0);
    shake->mark = *mark;
    frames(1);
  }
  // The widest swing and the strongest tint over the shake.
  std::pair<float, float> watch() {
    float widest = 0;
    float strongest = 0;
    // Counts 60 frames to the second, with six more to get past the end: a shake of 0.5 s would be
    // watched for 36 frames.
    for (int i = 0; i < static_cast<int>(shake->seconds * 60) + 6; ++i) {
      frames(1);
      widest = std::max(widest, std::abs(shake->object().transform().position.x - 40));
      strongest = std::max(strongest, flash->color().a);
    }
    return {widest, strongest};
  }
  static constexpr Color kRed{0.88f, 0.28f, 0.23f, 0};
  WrongAnswerShake* shake = nullptr;
  Image* flash = nullptr;
  Text* mark = nullptr;
};

TEST_F(MotionAndColourTest, WithLessMotionTheFieldStaysAndOnlyTheTintTells) {
  reduceMotion();
  shake->Play();
  const auto [widest, strongest] = watch();
  EXPECT_EQ(widest, 0);
  // The tint is sampled once a frame and may miss its exact peak, so 80 percent of it is enough.
  EXPECT_GT(strongest, shake->flashAlpha * 0.8f);
}

TEST_F(MotionAndColourTest, ColourBlindColoursTurnTheWrongFlashOrangeWithAMarkAndBack) {
  store().setInt(AccessKeys::ColourBlind, 1);
  shake->Play();
  // At 60 frames a second this is 0.2 s into the shake, while the mark is still up.
  frames(12);
  EXPECT_GT(mark->color().a, 0.9f) << "a mark as well as a colour";
  EXPECT_EQ(mark->text(), CorrectAnswerController::kWrongMark);
  EXPECT_EQ(flash->color().r, shake->colourBlindFlash.r);
  EXPECT_EQ(flash->color().g, shake->colourBlindFlash.g);
  EXPECT_EQ(flash->color().b, shake->colourBlindFlash.b);
  // The designed red has only 0.28 - 0.23 = 0.05 between green and blue, so it could not pass
  // here.
  EXPECT_GT(flash->color().g, flash->color().b + 0.3f) << "orange, not red";
  // Called only to let the shake run out; the 60 frames after it leave time for the mark to go.
  watch();
  frames(60);
  EXPECT_EQ(mark->color().a, 0) << "gone with the shake";
  store().setInt(AccessKeys::ColourBlind, 0);
  shake->Play();
  // Read before any frame runs: Play itself has to put the designed colour back.
  EXPECT_EQ(flash->color().r, kRed.r);
  EXPECT_EQ(flash->color().g, kRed.g);
  frames(12);
  EXPECT_EQ(mark->color().a, 0) << "no mark with the designed colours";
}

TEST_F(MotionAndColourTest, WithLessMotionAFloatingPowerUpRestsAtTheCentreOfItsSwing) {
  ScreenObject& wisp = world().createObject("PowerUp");
  wisp.transform().position = {300, 500};
  WispFloater& floater = wisp.add<WispFloater>();
  floater.floatRangeX = 30;
  floater.floatRangeY = 30;
  frames(20);
  const Vec2 centre = floater.startingPosition;
  // Makes sure the power-up has really left its centre, or the checks for rest below would prove
  // nothing.
  EXPECT_GT(std::abs(wisp.worldPosition().x - centre.x) + std::abs(wisp.worldPosition().y - centre.y), 1.0f);
  reduceMotion();
  // Looks at every frame, since a swing that still ran could cross the centre on a single one.
  for (int i = 0; i < 30; ++i) {
    frames(1);
    EXPECT_EQ(wisp.worldPosition().x, centre.x);
    EXPECT_EQ(wisp.worldPosition().y, centre.y);
    EXPECT_EQ(wisp.transform().rotation, 0);
  }
}

}  // namespace
}  // namespace unveil::game
