/*
 * Plays a streak of answers against a stepped clock and checks the bonus returned, the picture on
 * the centre image and the clips the audio device played. The fixture wires the banner, its
 * pictures and the announcer clips once; a test then calls Answered or WrongAnswer and moves time
 * with advance. Played clips and log lines are taken away when read, so a read in between decides
 * which answers the next check covers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/SoundBase.hpp"
#include "game/data/TestFiles.hpp"
#include "game/feedback/CorrectAnswerController.hpp"
#include "game/feedback/KillSeriesManager.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/sound/AudioSource.hpp"
#include "platform/ui/Image.hpp"

namespace unveil::game {
namespace {

// The streak with a real banner and effect player; the pictures and clips are named after what
// they announce, so the test reads what was shown and heard.
class KillSeriesManagerTest : public testing::GameTest {
 protected:
  KillSeriesManagerTest() {
    ScreenObject& sound = world().createObject("SoundBase");
    sound.add<AudioSource>();
    sound.add<SoundBase>();
    ScreenObject& window = world().createObject("WinWindow");
    window.add<Image>();
    banner = &window.add<CorrectAnswerController>();
    center = &window.createChild("center").add<Image>();
    banner->center = center;
    const char* names[] = {"wrong", "banner1", "banner2", "banner3", "banner4", "banner5", "banner6"};
    for (const char* n : names) dir.writePicture(n);
    auto pic = [&](const char* n) { return engine->resources().loadPicture(n); };
    banner->wrongAnswer = pic("wrong");
    banner->corretAnswer = pic("banner1");
    banner->doubleKill = pic("banner2");
    banner->tripleKill = pic("banner3");
    banner->quadraKill = pic("banner4");
    banner->pentaKill = pic("banner5");
    banner->hexaKill = pic("banner6");
    series = &world().createObject("KillSeriesManager").add<KillSeriesManager>();
    series->WinWindow = *banner;
    series->doubleKillSound = {clip("double_a"), clip("double_b")};
    series->tripleKillSound = {clip("triple")};
    series->quadraKillSound = {clip("quadra")};
    series->pentaKillSound = {clip("penta")};
    series->hexaKillSound = clip("hexa");
    series->shutDownSound = clip("shutdown");
    frames(1);
    // Empties the list of played clips, so nothing recorded during set-up can turn up in a test's
    // first heard().
    engine->audio().takePlayed();
  }
  static KillSeriesManager::Clip clip(const std::string& path) { return AudioClip::silent(path, 0.5); }
  // Joins the names of the clips played since the last call with blanks, or gives "-" for none, so
  // that silence can be compared like a sound.
  std::string heard() {
    std::string out;
    for (const auto& p : engine->audio().takePlayed()) out += (out.empty() ? "" : " ") + p.clip;
    return out.empty() ? "-" : out;
  }
  std::string shownBanner() const { return center->picture() ? center->picture()->path() : "none"; }

  CorrectAnswerController* banner = nullptr;
  Image* center = nullptr;
  KillSeriesManager* series = nullptr;
};

TEST_F(KillSeriesManagerTest, SixQuickRightAnswersGrowTheBonusAndTheBannersUpToTheHexaKill) {
  struct Step {
    int bonus;
    const char* banner;
    const char* sound;
  };
  // The bonus is one less than the answers in the streak, so the fourth pays 3. The sixth is heard
  // as a hexa kill but expected with the plain right-answer picture, banner1.
  const std::vector<Step> steps = {{0, "banner1", "-"},      {1, "banner2", "double"}, {2, "banner3", "triple"},
                                   {3, "banner4", "quadra"}, {4, "banner5", "penta"},  {5, "banner1", "hexa"}};
  advance(600);  // the first answer never breaks a streak, however late it comes
  for (const Step& s : steps) {
    EXPECT_EQ(series->Answered({}), s.bonus);
    EXPECT_EQ(shownBanner(), s.banner) << s.bonus;
    // Only the start is compared, as doubleKillSound holds two clips: "double" accepts both
    // double_a and double_b.
    EXPECT_EQ(heard().substr(0, std::string(s.sound).size()), s.sound) << s.bonus;
    advance(3);
  }
  advance(3600);
  EXPECT_EQ(series->Answered({}), 1) << "after a hexa kill the window is endless: a double kill";
  EXPECT_EQ(shownBanner(), "banner2");
}

TEST_F(KillSeriesManagerTest, ASlowAnswerBreaksTheStreakWithTheShutDownAndLeavesAnEndlessWindow) {
  // Three different windows tell the stages apart: a wait of 12 s would be in time after the first
  // or second answer and is late only after the third.
  series->DoubleKillTime = 20;
  series->TrippleKillTime = 15;
  series->QuadraKillTime = 12;
  series->Answered({});
  advance(5);
  series->Answered({});
  advance(5);
  series->Answered({});  // a triple kill; the next has 12 s
  heard();
  advance(12);  // exactly the window: too late
  EXPECT_EQ(series->Answered({}), 1);
  EXPECT_EQ(heard(), "shutdown");
  EXPECT_EQ(shownBanner(), "banner1");
  advance(300);
  EXPECT_EQ(series->Answered({}), 1);
  EXPECT_EQ(shownBanner(), "banner2") << "minutes later, still a double kill";
}

TEST_F(KillSeriesManagerTest, AWrongAnswerShowsItsBannerAndLeavesTheStreakAlone) {
  series->Answered({});
  advance(2);
  int done = 0;
  // The callback counts instead of setting a flag, so being called twice would fail the check
  // below.
  series->WrongAnswer([&] { ++done; });
  EXPECT_EQ(shownBanner(), "wrong");
  EXPECT_EQ(heard(), "-");
  advance(3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(series->currentSeries, 1);
  EXPECT_EQ(series->Answered({}), 1) << "the window from the first kill still runs";
}

TEST_F(KillSeriesManagerTest, AnAnnouncerListWithNoClipIsLoggedNotPlayed) {
  series->doubleKillSound.clear();
  series->Answered({});
  // Drops the lines logged so far, because the last check compares the whole log with one line.
  logTexts();
  advance(1);
  EXPECT_EQ(series->Answered({}), 1);
  EXPECT_EQ(heard(), "-");
  EXPECT_EQ(logTexts(), std::vector<std::string>{"Please Put an audio cllip"});
}

}  // namespace
}  // namespace unveil::game
