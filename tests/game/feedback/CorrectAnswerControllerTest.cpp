/*
 * Checks the banner shown after an answer: which picture and word it picks, how they fade, when
 * touches are blocked and when the caller is called back. The fixture puts the backdrop and the
 * controller on one object, with the picture, its word and an extra effect below it. A banner runs
 * for just under 2.8 s on the game clock, and runningBanner is zero when none is running. Much of
 * the file is about overlaps, because a new request replaces the running banner but inherits some
 * of its state, namely the effect and the touch setting.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/data/TestFiles.hpp"
#include "game/feedback/CorrectAnswerController.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LocalizedText.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kClear{0, 0, 0, 0};

class CorrectAnswerControllerTest : public testing::GameTest {
 protected:
  CorrectAnswerControllerTest() {
    // The pictures have to be in the folder before loadPicture asks for them further down.
    for (const char* name : {"Right", "Wrong", "Double", "Triple"}) dir.writePicture(std::string("Banners/") + name);
    ScreenObject& window = world().createObject("WinWindow");
    backdrop = &window.add<Image>(Color{0, 0, 0, 0.6f});
    banner = &window.add<CorrectAnswerController>();
    center = &window.createChild("center").add<Image>();
    effect = &window.createChild("effect");
    word = &center->object().createChild("word").add<Text>();
    // The label's translation comes from this component on the same object, which lets the word
    // follow a change of language while it shows.
    word->object().add<LocalizedText>();
    banner->center = center;
    banner->effect = effect;
    banner->centerText = word;
    banner->corretAnswer = engine->resources().loadPicture("Banners/Right");
    banner->wrongAnswer = engine->resources().loadPicture("Banners/Wrong");
    banner->doubleKill = engine->resources().loadPicture("Banners/Double");
    banner->tripleKill = engine->resources().loadPicture("Banners/Triple");
    // The backdrop was built enabled and the picture active; after this frame the tests expect
    // both to be idle.
    frames(1);
  }

  bool centerShown() const { return center->object().activeSelf(); }
  // Blocking needs both flags, and the controller uses them separately: a wrong-answer banner is
  // enabled without being a touch target, while an idle backdrop is disabled but stays a target,
  // ready for the next banner.
  bool takesTouches() const { return backdrop->enabled() && backdrop->raycastTarget(); }

  Image* backdrop = nullptr;
  CorrectAnswerController* banner = nullptr;
  Image* center = nullptr;
  ScreenObject* effect = nullptr;
  Text* word = nullptr;
  int done = 0;
  // Captures the fixture, so it is valid only as long as the test runs. Tests pass it as the
  // callback and read the count in done.
  std::function<void()> countDone = [this] { ++done; };
};

TEST_F(CorrectAnswerControllerTest, StartsIdleAndHidden) {
  EXPECT_FALSE(backdrop->enabled());
  EXPECT_FALSE(centerShown());
  EXPECT_EQ(center->color(), kClear);
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_EQ(banner->runningBanner, 0u);
}

TEST_F(CorrectAnswerControllerTest, ARightAnswerFadesInHoldsFadesOutAndCallsBackOnce) {
  // The moments checked are running totals: nothing at 0.2 s, fading in at 0.3 s, opaque from 0.8
  // s to 2.2 s, fading out at 2.35 s and gone at 2.8 s. Touches are blocked from the call itself,
  // before the picture appears.
  banner->PlayAnimation(1, countDone);
  EXPECT_EQ(center->picture(), banner->corretAnswer);
  EXPECT_TRUE(takesTouches()) << "the backdrop blocks the game from the start";
  EXPECT_FALSE(centerShown());
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_NE(banner->runningBanner, 0u);

  advance(0.2);
  EXPECT_FALSE(centerShown());
  advance(0.1);  // 0.3 s
  EXPECT_TRUE(centerShown());
  EXPECT_LT(center->color().a, 1.0f);
  advance(0.5);  // 0.8 s: faded in
  EXPECT_EQ(center->color(), kWhite);
  advance(1.4);  // 2.2 s: still held
  EXPECT_EQ(center->color(), kWhite);
  EXPECT_TRUE(takesTouches());
  advance(0.15);  // 2.35 s: fading out, the game usable again
  // The game is given back when the fade out begins, well before the callback, so a player can
  // already act while done is still 0.
  EXPECT_FALSE(backdrop->enabled());
  EXPECT_GT(center->color().a, 0.0f);
  EXPECT_LT(center->color().a, 1.0f);
  EXPECT_EQ(done, 0);
  advance(0.45);  // 2.8 s
  EXPECT_FALSE(centerShown());
  EXPECT_EQ(center->color(), kClear);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(banner->runningBanner, 0u);
  // The backdrop is disabled by now, but its target flag must be on again for the next right
  // answer to block touches.
  EXPECT_TRUE(backdrop->raycastTarget());
  // A second callback would have to come within this time, as it is longer than a whole banner.
  advance(3);
  EXPECT_EQ(done, 1);
}

// The banner's word: each request shows its own term on the word label, which fades in and out
// with the picture and follows a change of language while it shows.
TEST_F(CorrectAnswerControllerTest, EachBannerShowsItsWordInTheLanguageAndFadesItWithThePicture) {
  engine->localization().loadTerms(
      "Term,English (United States),Portuguese (Brazil),German (Germany),Turkish\n"
      "RIGHT_TEXT,Right,Certo,Richtig,Doğru\n"
      "WRONG_TEXT,Wrong,Errado,Falsch,Yanlış\n"
      "DOUBLE_TEXT,Double,Duplo,Doppel,Çifte\n",
      "Terms.csv");
  engine->localization().setCurrentLanguage("Turkish");
  const ScreenObject& wordObject = word->object();
  banner->corretAnswerTerm = "RIGHT_TEXT";
  banner->wrongAnswerTerm = "WRONG_TEXT";
  banner->doubleKillTerm = "DOUBLE_TEXT";
  EXPECT_EQ(word->color(), kClear);

  struct Case {
    int kills;  // 0: a wrong answer
    const char* word;
  };
  // The last two have no word: no term is set for a triple in this test, and 7 is not a known
  // step. They come after banners that had one, so an empty text shows that the old word was
  // cleared.
  const Case cases[] = {{1, "Doğru"}, {2, "Çifte"}, {0, "Yanlış"}, {7, ""}, {3, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kills);
    if (c.kills == 0)
      banner->PlayWAnswerAnimation_new();
    else
      banner->PlayAnimation_New(c.kills);
    advance(0.3);
    EXPECT_EQ(word->text(), c.word);
    EXPECT_TRUE(wordObject.activeInHierarchy());
    // Compared in the middle of the fade, where two separate fades that had drifted apart would
    // differ.
    EXPECT_EQ(word->color(), center->color()) << "fading in with the picture";
    EXPECT_LT(word->color().a, 1.0f);
    advance(0.5);
    EXPECT_EQ(word->color(), kWhite);
    advance(2.0);
    EXPECT_EQ(word->color(), kClear);
    EXPECT_FALSE(wordObject.activeInHierarchy());
  }

  banner->PlayAnimation_New(2);
  // The language changes while the word is on show, and one frame is enough for the label to take
  // it up without a new request.
  advance(0.5);
  engine->localization().setCurrentLanguage("German (Germany)");
  frames(1);
  EXPECT_EQ(word->text(), "Doppel");
}

TEST_F(CorrectAnswerControllerTest, ANewRequestCutsTheRunningBannerShortAndItsCallbackIsLost) {
  int first = 0;
  banner->PlayAnimation(1, [&] { ++first; });
  advance(1.0);
  // Replaces the first banner 1 s after its start. The effect appears at once, and the full time
  // counts from here: the picture is still up 2.7 s later and gone at 2.8 s. The first callback is
  // dropped, not postponed, so code that waits for it must allow for that.
  banner->PlayAnimation(2, countDone);
  EXPECT_EQ(center->picture(), banner->doubleKill);
  EXPECT_TRUE(effect->activeSelf());
  advance(2.7);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(centerShown());
  advance(0.1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(first, 0);
  EXPECT_FALSE(effect->activeSelf());
}

TEST_F(CorrectAnswerControllerTest, StreakStepsPickTheirPictureAndOtherCountsKeepTheLastEffectSetting) {
  banner->PlayAnimation_New(3);
  EXPECT_EQ(center->picture(), banner->tripleKill);
  EXPECT_TRUE(banner->showExtraEffects);
  advance(3);
  // A count without a picture of its own clears the picture but leaves showExtraEffects as the
  // streak of 3 set it. Only after a banner for 1 has turned the setting off does the 0 below run
  // without the effect.
  banner->PlayAnimation_New(7);
  EXPECT_EQ(center->picture(), nullptr);
  EXPECT_TRUE(banner->showExtraEffects);
  EXPECT_TRUE(effect->activeSelf()) << "the effect setting of the streak before is kept";
  advance(3);
  banner->PlayAnimation_New(1);
  advance(3);
  banner->PlayAnimation_New(0);
  EXPECT_FALSE(banner->showExtraEffects);
  EXPECT_FALSE(effect->activeSelf());
}

TEST_F(CorrectAnswerControllerTest, AWrongAnswerBannerNeverBlocksTouches) {
  banner->PlayAnimation_New(2);
  advance(3);
  ASSERT_TRUE(banner->showExtraEffects);
  banner->PlayWAnswerAnimation(countDone);
  EXPECT_EQ(center->picture(), banner->wrongAnswer);
  EXPECT_TRUE(backdrop->enabled());
  EXPECT_FALSE(takesTouches());
  // The setting is still on, but a wrong answer does not act on it: the effect went down when the
  // streak's banner ended and is not raised again.
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_TRUE(banner->showExtraEffects) << "a wrong answer leaves the effect setting";
  advance(2.8);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(backdrop->raycastTarget());
}

TEST_F(CorrectAnswerControllerTest, AWrongBannerCuttingAStreakLeavesItsEffectUpUntilItEnds) {
  banner->PlayAnimation_New(2);
  advance(1.0);
  // The wrong banner neither raises nor lowers the effect at its start. What the cut streak left
  // up stays until the clean-up at the end of this banner, between 2.7 s and 2.8 s after the
  // request.
  banner->PlayWAnswerAnimation_new();
  advance(2.7);
  EXPECT_TRUE(effect->activeSelf());
  advance(0.1);
  EXPECT_FALSE(effect->activeSelf());
}

TEST_F(CorrectAnswerControllerTest, ARightBannerCuttingAWrongOneDoesNotBlockTouchesEither) {
  banner->PlayWAnswerAnimation_new();
  advance(1.0);
  // A right banner enables the backdrop but does not set its target flag; it relies on the
  // previous banner's end having restored it. Here that end never came, so touches stay free until
  // this banner finishes 2.8 s after its own start.
  banner->PlayAnimation_New(1);
  advance(1.0);
  EXPECT_TRUE(backdrop->enabled());
  EXPECT_FALSE(takesTouches());
  advance(1.8);
  EXPECT_TRUE(backdrop->raycastTarget());
}

TEST_F(CorrectAnswerControllerTest, ABannerStartedFromACallbackRunsOnUntouched) {
  // The finished banner has to complete its own clean-up before it calls back. If it reset
  // runningBanner or the target flag afterwards, it would undo what the banner started inside the
  // callback had just set.
  banner->PlayAnimation(1, [this] { banner->PlayWAnswerAnimation(countDone); });
  advance(2.8);
  EXPECT_NE(banner->runningBanner, 0u);
  EXPECT_EQ(center->picture(), banner->wrongAnswer);
  EXPECT_FALSE(backdrop->raycastTarget()) << "the wrong-answer banner keeps the touches free";
  advance(2.8);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(banner->runningBanner, 0u);
  EXPECT_TRUE(backdrop->raycastTarget());
}

TEST_F(CorrectAnswerControllerTest, HidingTheBannerMidwayLeavesItIdleWithoutCallingBack) {
  banner->PlayAnimation(1, countDone);
  advance(0.4);  // fading in
  ASSERT_TRUE(centerShown());
  // Switching the object off must stop both the banner and the fade of the picture. Switching it
  // on again does not resume them, and the callback is dropped as it is when another request cuts
  // in.
  banner->object().setActive(false);
  banner->object().setActive(true);
  advance(1);
  EXPECT_FALSE(centerShown());
  EXPECT_EQ(center->color(), kClear) << "the fade in stopped too";
  EXPECT_FALSE(backdrop->enabled());
  EXPECT_TRUE(backdrop->raycastTarget());
  EXPECT_EQ(banner->runningBanner, 0u);
  // With the second before it, this goes well past the time at which the stopped banner would have
  // called back.
  advance(3);
  EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace unveil::game
