#include <algorithm>

#include "game/single_screen/SingleScreenRig.hpp"
#include "platform/text/Localization.hpp"

namespace unveil::game {
namespace {

using testing::Overlay;
using testing::RigOptions;
using testing::SingleScreenTest;

class AnswerJudgingTest : public SingleScreenTest {
 protected:
  // Opens the game on the question at `index` (the order is rewritten so level 1 holds it).
  void openOn(int index, const RigOptions& options = {}) {
    start(options);
    gc->LoadGame();
    store().setInt("ChampionIndex_0", index);
    for (int slot = 1; slot < gc->NumberOfTiles; ++slot) {
      store().setInt("ChampionIndex_" + std::to_string(slot), slot == index ? 0 : slot);
    }
    gc->LoadGame();
    drain();
  }
  bool judgedRight(const std::string& typed) {
    const int before = store().getInt("CurrentIP");
    answer(typed);
    return store().getInt("CurrentIP") != before || gc->levelChangePending();
  }
};

// Decomposed forms an input method may deliver: Hangul as conjoining jamo, É as E + U+0301.
const std::string kZeusKoreanJamo = "\xE1\x84\x8C\xE1\x85\xA6\xE1\x84\x8B\xE1\x85\xAE\xE1\x84\x89\xE1\x85\xB3";
// The escape \x81 ends at the R because R is not a hexadecimal digit; a letter from A to F there
// would be read as part of it.
const std::string kHeraHungarianDecomposed = "HE\xCC\x81RA";

TEST_F(AnswerJudgingTest, AnAnswerIsRightInAnyOfTheTenLanguagesAndNothingIsTrimmed) {
  struct Case {
    int question;
    std::string typed;
    bool right;
  };
  const Case cases[] = {
      {0, "zeus", true},
      {0, "Zeus", true},
      {0, "ZEUS ", false},
      {0, " ZEUS", false},
      {0, "ZEU", false},
      {0, "", false},
      {0, "zeusz", true},
      {0, "ΔΊΑΣ", true},
      {0, "δίας", true},
      {0, "δΊαΣ", true},
      {0, "제우스", true},
      {0, kZeusKoreanJamo, true},
      {0, "宙斯", true},
      {0, "ゼウス", true},
      {0, "ゼウス ", false},
      {1, "héra", true},
      {1, kHeraHungarianDecomposed, true},
      {2, "odyn", true},
      {2, "Όντιν", true},
      {2, "オーディン", true},
      {2, "ZEUS", false},
  };
  for (const Case& c : cases) {
    openOn(c.question);
    EXPECT_EQ(judgedRight(c.typed), c.right) << "question " << c.question << ": \"" << c.typed << "\"";
  }
}

// The device's culture upper-cases the answer, and so do the rules of each name's language:
// on a Turkish device "odin" becomes ODİN by the device's rules, yet the English ODIN is
// upper-cased by the common rules, so it is right there too.
TEST_F(AnswerJudgingTest, UpperCasingFollowsTheCurrentCultureAndTheNamesOwnLanguage) {
  RigOptions options;
  options.questions = "30/ODIN/ODIN/ODIN/ODIN/ODIN/ODIN/Όντιν/오딘/奥丁/オーディン";
  options.questionCount = 1;
  openOn(0, options);
  EXPECT_TRUE(judgedRight("odin"));
  // Under Turkish rules i becomes İ and the dotless ı becomes I. So "odin" matches only by the
  // common rules, while "odın" gives ODIN by the device's rules.
  options.culture = "tr-TR";
  openOn(0, options);
  EXPECT_TRUE(judgedRight("odin"));
  openOn(0, options);
  EXPECT_TRUE(judgedRight("odın"));
}

TEST_F(AnswerJudgingTest, AnEmptyNameInTheFileAcceptsNoEmptyAnswer) {
  RigOptions options;
  // The Greek, Chinese and Japanese names are empty here. Without special care an empty answer
  // would equal one of them and be judged right.
  options.questions = "5/ZEUS/ZEUS/ZEUS/ZEUS/ZEUS/ZEUSZ//제우스//";
  options.questionCount = 1;
  openOn(0, options);
  EXPECT_FALSE(judgedRight(""));
  EXPECT_TRUE(judgedRight("zeus"));
}

// The answer stays in the field for the player to mend; nothing is paid, reported or revealed.
TEST_F(AnswerJudgingTest, AWrongAnswerShakesTheFieldAndPlaysTheLoseSound) {
  openOn(0);
  answer("HERMES");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"Typing", "Lose"}));
  EXPECT_TRUE(gc->answerShake->playing());
  EXPECT_EQ(logTexts(), std::vector<std::string>{"Wrong"});
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(gc->PlayerAnswerText->text(), "HERMES");
  EXPECT_EQ(gc->WinWindow->runningBanner, 0u);
  EXPECT_EQ(store().getInt("CurrentIP"), 10);
  engine->advance(1.0);
  EXPECT_FALSE(gc->answerShake->playing());
  EXPECT_EQ(gc->championReveal->shownText(), "");
}

// Once the level is solved its answer is no longer judged: Done during the level change, or on a
// level that could not be shown, brings no wrong-answer feedback.
TEST_F(AnswerJudgingTest, NoWrongAnswerFeedbackWithoutALevelToAnswer) {
  openOn(0);
  answer("zeus");
  drain();
  answer("HERMES");
  EXPECT_EQ(sounds(), std::vector<std::string>{"Typing"});
  EXPECT_FALSE(gc->answerShake->playing());

  RigOptions broken;
  broken.questions = "x/ZEUS\n12/HERA/HERA/HERA/HERA/HERA/HÉRA/Ήρα/헤라/赫拉/ヘラ\n";
  broken.questionCount = 2;
  openOn(0, broken);
  ASSERT_FALSE(gc->levelShown());
  answer("ZEUS");
  EXPECT_EQ(sounds(), std::vector<std::string>{"Typing"});
  EXPECT_FALSE(gc->answerShake->playing());
}

// After a right answer and after a skip, the line under the banner says who the champion was, in
// the interface language, for the banner's 2.75 s.
TEST_F(AnswerJudgingTest, TheChampionIsNamedAfterARightAnswerAndAfterASkip) {
  struct Case {
    const char* language;
    bool skip;
    const char* line;
  };
  const Case cases[] = {
      {"English (United States)", false, "Yes, it's ODIN!"},
      {"Turkish", false, "Evet, bu ODİN!"},
      {"English (United States)", true, "It was ODIN"},
      {"Turkish", true, "Cevap: ODİN"},
      {"German (Germany)", true, "Das war ODIN"},
  };
  for (const Case& c : cases) {
    openOn(2);
    ASSERT_TRUE(engine->localization().setCurrentLanguage(c.language));
    if (c.skip) {
      gc->Skip();
      ASSERT_NE(gc->CurrentAnswer[0], "30") << "the skip brought another question";
    } else {
      answer("odin");
    }
    engine->advance(1.0);
    EXPECT_EQ(gc->championReveal->shownText(), c.line) << c.language << (c.skip ? " skip" : "");
    engine->advance(1.7);
    EXPECT_NE(gc->championReveal->shownText(), "") << "still there while the banner is";
    engine->advance(0.1);
    EXPECT_EQ(gc->championReveal->shownText(), "");
  }
}

// What the profile shows is counted in this line too: each answer judged, each key paid for a
// cover, each IP paid, and the champion named.
TEST_F(AnswerJudgingTest, AnswersCoversAndIPAreCountedForTheProfile) {
  openOn(0);
  answer("HERMES");
  EXPECT_EQ(store().getInt("PP_numberOfLoses", 0), 1);
  buyCoversUpTo(3);
  EXPECT_EQ(store().getInt("PP_KeysUsed", 0), 2 * gc->SkillUnlockPrice) << "the free cover costs nothing";
  answer("zeus");
  EXPECT_EQ(store().getInt("PP_numberOfWins", 0), 1);
  EXPECT_EQ(store().getString("PP_Named", ""), "7/");
  answer("zeus");  // paid already: the level is on its way out
  answer("HERMES");
  EXPECT_EQ(store().getInt("PP_numberOfAnswers", 0), 2);
  gc->SpendIP(4);
  EXPECT_EQ(store().getInt("PP_IPSpent", 0), 4);
}

TEST_F(AnswerJudgingTest, ARightAnswerReportsShowsTheBannerPaysAndMovesOnTwoSecondsLater) {
  openOn(0);
  answer("zeus");
  // The win event carries the amount held before payment: it says 10, although the store holds 13
  // right after.
  EXPECT_EQ(events(), (std::vector<std::string>{"progression complete 1", "design Level Win:7:5:10:ZEUS"}));
  EXPECT_NE(gc->WinWindow->runningBanner, 0u);
  EXPECT_EQ(store().getInt("CurrentIP"), 13);
  EXPECT_EQ(gc->MenuIPText->text(), "13");
  EXPECT_EQ(gc->PlayerAnswerText->text(), "");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"Typing", "Win"}));

  // The two advances, 1.9 and then 0.2 seconds, put the two-second moment between the checks:
  // still level 1 before it, level 2 after.
  engine->advance(1.9);
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 1");
  engine->advance(0.2);
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 2");
  EXPECT_EQ(store().getInt("CurrentLevel"), 2);
  EXPECT_EQ(store().getInt("isFirstUnlock"), 1) << "the new level drew its free cover";
  EXPECT_EQ(store().getInt("TotalUnlockedSkills"), 1);
  EXPECT_EQ(coversRemoved(), 1);
  EXPECT_EQ(gc->ChampionIndex, store().getInt("ChampionIndex_1"));
  // Reading events() also empties the list, so the win events checked above do not appear again.
  EXPECT_EQ(events(), std::vector<std::string>{"design Level Start:12:5:13:HERA"});
}

// The payment and the progress to the next level are stored in the frame of the right answer,
// so a game closed while the next level is still two seconds away neither replays the solved
// level nor pays it again.
TEST_F(AnswerJudgingTest, ClosingTheGameDuringTheLevelChangeKeepsThePaymentAndTheProgress) {
  Overlay storeDir("");
  RigOptions options;
  // Both starts below use this one store file, which is how the second finds what the first left
  // behind.
  options.storeFile = storeDir.file("player.db");
  openOn(0, options);
  // Two covers are removed so that the resets checked below start from values other than zero.
  buyCoversUpTo(2);
  answer("zeus");
  EXPECT_EQ(store().getInt("CurrentLevel"), 2);
  EXPECT_EQ(store().getInt("isFirstUnlock"), 0);
  EXPECT_EQ(store().getInt("TotalUnlockedSkills"), 0);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(store().getInt("Skill_" + std::to_string(c)), 0) << "cover " << c;
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 1") << "the screen still shows the solved level";
  // The store already describes the next level, while the screen keeps both removed covers until
  // the change.
  EXPECT_EQ(coversRemoved(), 2);
  const int paid = store().getInt("CurrentIP");
  engine->advance(1.0);

  start(options);  // closed one second into the level change, and started again
  gc->LoadGame();
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 2");
  EXPECT_EQ(gc->ChampionIndex, store().getInt("ChampionIndex_1"));
  EXPECT_EQ(store().getInt("CurrentIP"), paid);
  EXPECT_EQ(coversRemoved(), 1) << "the new level starts with its free cover only";
  EXPECT_EQ(store().getInt("TotalUnlockedSkills"), 1);
}

// While the next level is on its way, the solved level takes no second answer, skip or purchase.
TEST_F(AnswerJudgingTest, TheSolvedLevelTakesNothingMoreDuringTheLevelChange) {
  openOn(0);
  answer("zeus");
  const int ip = store().getInt("CurrentIP");
  // Plenty of keys, so that a refused purchase cannot be put down to a lack of them.
  store().setInt("CurrentKeys", 5);
  answer("zeus");
  gc->Skip();
  for (const auto& cover : gc->Skills) gc->HideSkill(*cover);
  EXPECT_EQ(store().getInt("CurrentIP"), ip);
  EXPECT_EQ(store().getInt("CurrentKeys"), 5);
  EXPECT_EQ(store().getInt("TotalUnlockedSkills"), 0);
  // Slot 0 still holds question 0, so Skip() swapped nothing.
  EXPECT_EQ(store().getInt("ChampionIndex_0"), 0);
  engine->advance(2.1);
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 2");
  EXPECT_EQ(store().getInt("CurrentLevel"), 2);
  EXPECT_EQ(store().getInt("TotalUnlockedSkills"), 1);
}

TEST_F(AnswerJudgingTest, OpeningTheGameDuringTheLevelChangeMovesOnOnce) {
  openOn(0);
  answer("zeus");
  engine->advance(1.0);
  gc->BackButton();
  // Opening the game one second into the wait completes the change at once. The two seconds that
  // follow pass the moment when it was first due, and the level must not move on again.
  gc->LoadGame();
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 2");
  engine->advance(2.0);
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 2");
  EXPECT_EQ(store().getInt("CurrentLevel"), 2);
  EXPECT_TRUE(judgedRight("hera"));
}

TEST_F(AnswerJudgingTest, ThePayDependsOnTheCoversRemovedAndTheBooster) {
  struct Case {
    int covers;
    bool booster;
    int counter;
    int paid;
    bool badge;
    int counterAfter;
  };
  // In these rows the pay is 4 minus the covers removed: 3, 2 or 0. An active booster with a
  // counter above 0 doubles it, so one cover pays 6, and uses up one count even when the pay is 0.
  // With the counter at 0 the pay is not doubled and the badge goes off.
  const Case cases[] = {
      {1, false, 2, 3, false, 2}, {4, false, 2, 0, false, 2}, {2, false, 2, 2, false, 2},
      {1, true, 2, 6, true, 1},   {4, true, 1, 0, true, 0},   {1, true, 0, 3, false, 0},
  };
  for (const Case& c : cases) {
    openOn(0);
    buyCoversUpTo(c.covers);
    ASSERT_EQ(gc->TotalUnlockedSkills, c.covers);
    gc->isIPBooster = c.booster;
    gc->BoosterCounter = c.counter;
    // Starts the badge in the opposite state to the expected one, so the check passes only if the
    // answer really switches it.
    gc->BoosterIcon->setActive(!c.badge);
    const int before = store().getInt("CurrentIP");
    const int keys = store().getInt("CurrentKeys");
    answer("ZEUS");
    EXPECT_EQ(store().getInt("CurrentIP") - before, c.paid) << c.covers << " covers, booster " << c.booster;
    EXPECT_EQ(store().getInt("CurrentKeys"), keys) << "no keys are paid";
    EXPECT_EQ(gc->BoosterIcon->activeSelf(), c.badge);
    EXPECT_EQ(gc->BoosterCounter, c.counterAfter);
  }
}

// Each letter hint lowers the pay like one more cover, the booster doubling what is left, and
// never below nothing.
TEST_F(AnswerJudgingTest, LetterHintsLowerThePayLikeCovers) {
  struct Case {
    int covers;
    bool removed;
    int revealed;
    bool booster;
    int paid;
  };
  const Case cases[] = {
      {1, true, 0, false, 2}, {1, false, 2, false, 1}, {1, true, 2, false, 0},
      {3, true, 1, false, 0}, {1, false, 1, true, 4},  {2, true, 1, true, 0},
  };
  for (const Case& c : cases) {
    openOn(0);
    store().setInt("CurrentKeys", 20);
    buyCoversUpTo(c.covers);
    if (c.removed) gc->RemoveLetters();
    for (int i = 0; i < c.revealed; ++i) gc->RevealLetter();
    ASSERT_EQ(store().getInt("LettersRevealed"), c.revealed);
    gc->isIPBooster = c.booster;
    gc->BoosterCounter = 2;
    const int before = store().getInt("CurrentIP");
    answer("ZEUS");
    EXPECT_EQ(store().getInt("CurrentIP") - before, c.paid)
        << c.covers << " covers, removed " << c.removed << ", revealed " << c.revealed << ", booster " << c.booster;
    EXPECT_EQ(store().getInt("LettersRemoved"), 0);
    EXPECT_EQ(store().getInt("LettersRevealed"), 0);
  }
}

TEST_F(AnswerJudgingTest, TheLevelChangeGivesTheControlsBackButKeepsSkipOffAtTheEnd) {
  RigOptions options;
  openOn(0, options);  // N = 3
  for (const auto& button : gc->GameButtons) button->setInteractable(false);
  answer("ZEUS");
  engine->advance(2.1);
  EXPECT_FALSE(gc->GameButtons[0]->interactable()) << "not before half a second after the change";
  // Brings the total to 2.6 seconds: two for the level change and a further half second before the
  // controls return.
  engine->advance(0.5);
  EXPECT_TRUE(gc->GameButtons[0]->interactable());
  EXPECT_TRUE(gc->GameButtons[2]->interactable());
  EXPECT_FALSE(gc->GameButtons[1]->interactable()) << "level 2 of 3 is N - 1: skip stays off";
}

TEST_F(AnswerJudgingTest, PassingTheLastLevelFinishesTheGame) {
  RigOptions options;
  options.questionCount = 1;
  openOn(0, options);
  answer("ZEUS");
  engine->advance(2.1);
  EXPECT_EQ(store().getInt("isGameFinished"), 1);
  EXPECT_TRUE(gc->isGameFinished);
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 2");
  // A finished game stores a level one past the last, which is 2 when there is one question.
  EXPECT_EQ(store().getInt("CurrentLevel"), 2);
  drain();
  answer("ZEUS");
  EXPECT_EQ(logTexts(), std::vector<std::string>{"Wrong"}) << "the last answer cannot be paid twice";
  EXPECT_TRUE(events().empty());
}

TEST_F(AnswerJudgingTest, SkipSwapsTheCurrentQuestionWithALaterOneAndKeepsTheLevelNumber) {
  openOn(0);
  const int a = store().getInt("ChampionIndex_0");
  std::vector<int> before = {store().getInt("ChampionIndex_1"), store().getInt("ChampionIndex_2")};
  gc->PlayerAnswerText->setText("ZE");
  gc->Skip();
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 1");
  // Which later slot the skip swaps with is not fixed, so the test finds it by looking for the
  // slot that now holds the old question.
  const int p = store().getInt("ChampionIndex_1") == a ? 1 : 2;
  EXPECT_EQ(store().getInt("ChampionIndex_" + std::to_string(p)), a);
  // The list starts at slot 1, hence the shift by one: slot 2 is entry 1.
  const int b = before[static_cast<size_t>(p - 1)];
  EXPECT_EQ(store().getInt("ChampionIndex_0"), b) << "the slot of level 1 holds the question the skip brought";
  EXPECT_EQ(gc->ChampionIndex, b);
  // 7, 12 and 30 are the leading numbers of questions 0, 1 and 2, so this checks that the
  // question's content was loaded along with its index.
  EXPECT_EQ(gc->CurrentAnswer[0], std::to_string(std::vector<int>{7, 12, 30}[static_cast<size_t>(b)]));
  EXPECT_EQ(coversRemoved(), 1) << "the old covers are back and a new free one is off";
  EXPECT_EQ(store().getInt("TotalUnlockedSkills"), 1);
  EXPECT_EQ(messageShown(), engine->localization().term("SKIP_MSG_TEXT"));
  engine->advance(2.2);
  EXPECT_EQ(messageShown(), "");

  // Reopened before answering, level 1 still shows the question the skip brought.
  gc->LoadGame();
  EXPECT_EQ(gc->ChampionIndex, b);
}

// However often the player skips, every question keeps exactly one slot.
TEST_F(AnswerJudgingTest, ManySkipsKeepTheOrderAPermutation) {
  RigOptions options;
  options.questions.clear();
  for (int i = 0; i < 8; ++i)
    options.questions += std::to_string(i + 1) + "/Q" + std::to_string(i) + "/A/A/A/A/A/Ω/가/中/あ\n";
  options.questionCount = 8;
  start(options);
  gc->LoadGame();
  for (int i = 0; i < 6; ++i) gc->Skip();
  std::vector<int> slots;
  for (int s = 0; s < 8; ++s) slots.push_back(store().getInt("ChampionIndex_" + std::to_string(s)));
  std::vector<int> sorted = slots;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(gc->ChampionIndex, slots[0]);
}

TEST_F(AnswerJudgingTest, SkipOnTheLastLevelOnlyLogs) {
  openOn(0);
  // Level n reads slot n - 1, so level 3 of 3 uses slot 2 and no slot follows it.
  store().setInt("CurrentLevel", 3);
  gc->LoadGame();
  drain();
  const int slot2 = store().getInt("ChampionIndex_2");
  const int ip = store().getInt("CurrentIP");
  gc->Skip();
  EXPECT_EQ(logTexts(), std::vector<std::string>{"Skip: level 3 has no later level to swap with"});
  // Guards against a swap that writes a slot past the end of the order.
  EXPECT_FALSE(store().hasKey("ChampionIndex_3"));
  EXPECT_EQ(store().getInt("ChampionIndex_2"), slot2);
  EXPECT_EQ(store().getInt("isFirstUnlock"), 1);
  EXPECT_EQ(store().getInt("CurrentIP"), ip);
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(messageShown(), "");
}

// A question line that cannot be shown must not leave the game impossible to finish: its level
// keeps the skip control on, even where skipping is normally over, and skipping the last level
// counts it as passed (without pay).
TEST_F(AnswerJudgingTest, ALevelThatCannotBeShownCanBeSkippedEvenAtTheEnd) {
  RigOptions options;
  options.questions =
      "7/ZEUS/ZEUS/ZEUS/ZEUS/ZEUS/ZEUSZ/Δίας/제우스/宙斯/ゼウス\n"
      "12/HERA/HERA/HERA/HERA/HERA/HÉRA/Ήρα/헤라/赫拉/ヘラ\n"
      "30/ODIN/ODIN";
  Overlay storeDir("");
  options.storeFile = storeDir.file("player.db");
  openOn(0, options);  // slots 0, 1, 2 hold questions 0, 1, 2: the short line is the last level
  Button& skip = *gc->GameButtons[1];
  answer("zeus");
  engine->advance(2.6);
  EXPECT_FALSE(skip.interactable()) << "level 2 of 3 has skipping over";
  answer("hera");
  engine->advance(2.6);
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 3");
  ASSERT_FALSE(gc->levelShown());
  EXPECT_TRUE(skip.interactable());
  const int ip = store().getInt("CurrentIP");
  gc->Skip();
  EXPECT_TRUE(gc->isGameFinished);
  EXPECT_EQ(store().getInt("isGameFinished"), 1);
  EXPECT_EQ(store().getInt("CurrentLevel"), 4);
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 4");
  EXPECT_EQ(store().getInt("CurrentIP"), ip);

  start(options);  // and the game stays finished
  gc->LoadGame();
  EXPECT_TRUE(gc->isGameFinished);
}

TEST_F(AnswerJudgingTest, TilesAppendTheirLettersAndClearEmptiesTheField) {
  openOn(0);
  // The rig's first four tiles carry Z, E, U and S, and pressing a tile twice adds its letter
  // twice.
  auto& tiles = gc->TypeButtons;
  tiles[0]->ButtonClick();
  tiles[1]->ButtonClick();
  tiles[1]->ButtonClick();
  EXPECT_EQ(gc->PlayerAnswerText->text(), "ZEE");
  gc->RemoveButton();
  EXPECT_EQ(gc->PlayerAnswerText->text(), "");
  for (size_t i = 0; i < 4; ++i) tiles[i]->ButtonClick();
  gc->DoneButton();
  EXPECT_TRUE(gc->levelChangePending()) << "the tiles typed ZEUS";
}

TEST_F(AnswerJudgingTest, BackReturnsToTheMenuAndTheLevelStaysStored) {
  openOn(0);
  // The canvases are set by hand so that BackButton() has to change both of them.
  gc->GameCanvas->setActive(true);
  gc->MenuCanvas->setActive(false);
  gc->BackButton();
  EXPECT_FALSE(gc->GameCanvas->activeSelf());
  EXPECT_TRUE(gc->MenuCanvas->activeSelf());
  gc->LoadGame();
  EXPECT_EQ(gc->ChampionIndex, 0);
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 1");
}

TEST_F(AnswerJudgingTest, HideSkipMakesSkipTransparentButLeavesItUsable) {
  openOn(0);
  Button& skip = *gc->GameButtons[1];
  // Set to true first, so that the final check shows HideSkip() cleared it.
  gc->SkipEnabled = true;
  gc->HideSkip();
  EXPECT_EQ(skip.object().get<Image>()->color().a, 0);
  EXPECT_TRUE(skip.interactable());
  EXPECT_FALSE(gc->SkipEnabled);
}

}  // namespace
}  // namespace unveil::game
