/*
 * Plays the quiz scene through its buttons, text fields and stored values, and checks the level
 * order, the pay, skips, hints and the end of the game. A test fills the store first and then
 * opens the scene, which picks its level up from there; afterwards it presses, steps time and
 * compares the screen with the store. CurrentData is the slot being played, counted from 0, and
 * the MyNext entry of that slot holds its question, so slot 4 is shown as level 5. Events and log
 * lines are taken away when read, so a check sees those since the last read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/data/DataReader.hpp"
#include "game/feedback/KillSeriesManager.hpp"
#include "game/game_scene/GameSceneRig.hpp"
#include "platform/core/World.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Image.hpp"

namespace unveil::game {
namespace {

using testing::GameSceneTest;

class GamePlayNEWTest : public GameSceneTest {
 protected:
  // Belongs before open(), as the header texts are compared with these balances. The "14" expected
  // in several tests is the default 10 plus 4 for a level solved with no cover bought.
  void player(int ip = 10, int keys = 5) {
    store().setInt("CurrentIP", ip);
    store().setInt("CurrentKeys", keys);
  }
  // One button that is off makes this false, so a false result does not prove that all three are
  // off.
  bool answerButtonsAvailable() {
    return interactable("DoneButton") && interactable("BackButton") && interactable("ReplaceButton");
  }
};

TEST_F(GamePlayNEWTest, AFirstStartShufflesEveryLevelIntoTheOrderAndShowsLevelOne) {
  set("GamePlayNEW.NumberOfTiles=3");
  open();
  std::set<int> held;
  // Three different values from three slots can only be a full shuffle: a repeated question would
  // shrink the set, and an unwritten slot would add -1.
  for (int slot = 0; slot < 3; ++slot) held.insert(store().getInt("MyNext" + std::to_string(slot), -1));
  EXPECT_EQ(held, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(store().getInt("MyFirstUp", 0), 3);
  EXPECT_EQ(store().getInt("NumChamps", 0), 3);
  EXPECT_EQ(text("CurrentLevel"), "1/3");
}

// A champion added to the question file without the scene's count would never be asked.
TEST_F(GamePlayNEWTest, TheShippedSceneCountsEveryQuestionOfTheShippedFile) {
  // No override is set here, so NumberOfTiles is the value in the scene file itself.
  open();
  EXPECT_EQ(static_cast<size_t>(game().NumberOfTiles), DataReader::GetLines(engine->resources(), "MyData").size());
}

TEST_F(GamePlayNEWTest, ALevelResumesWithTheCoversItLeftAndItsOwnFreeSkill) {
  knownOrder();
  player();
  // Stores a level half played: E, number 2, is the free skill already drawn, Q was bought, and
  // UnlockedSkills counts that one purchase without the free cover.
  store().setInt("UnlockRandomSkill", 1);
  store().setInt("UnlockedSkill", 2);
  store().setInt("QUnlocked", 1);
  store().setInt("UnlockedSkills", 1);
  open();
  EXPECT_FALSE(shown("QSkill"));
  EXPECT_TRUE(shown("WSkill"));
  EXPECT_FALSE(shown("ESkill")) << "the stored free skill";
  EXPECT_TRUE(shown("RSkill"));
  EXPECT_EQ(store().getInt("UnlockedSkill", -1), 2) << "no new draw";
  EXPECT_EQ(store().getInt("UnlockedSkills", -1), 1);
}

TEST_F(GamePlayNEWTest, TheHeaderFollowsTheStoredIconAndTheBoosterUnits) {
  knownOrder();
  // A stored 0 has no picture of its own and falls back to the first icon, the same as a stored 1.
  const std::vector<std::pair<int, std::string>> icons = {{0, "Icons/1"}, {1, "Icons/1"}, {7, "Icons/7"}};
  for (const auto& [stored, expected] : icons) {
    store().setInt("CurrentIcon", stored);
    open();
    EXPECT_EQ(picture("PlayerIcon"), expected) << stored;
  }
  const std::vector<std::pair<int, bool>> boosters = {{0, false}, {-2, false}, {1, true}, {3, true}};
  for (const auto& [units, on] : boosters) {
    store().setInt("IPBoosterUnits", units);
    // The scene stays open from row to row, so this shows that one frame is enough for the header
    // and isIPBoostON to follow the store.
    frames(1);
    EXPECT_EQ(shown("IPBoosterIcon"), on) << units;
    EXPECT_EQ(GamePlayNEW::shared(engine->world()).isIPBoostON, on) << units;
  }
}

TEST_F(GamePlayNEWTest, ARightAnswerStoresTheProgressAtOnceAndShowsTheNextLevelTwoSecondsLater) {
  knownOrder();
  player();
  open();
  EXPECT_EQ(picture("MyPictureImage"), "ChampSkills_NEW/1");
  answer("zeus");
  EXPECT_EQ(store().getInt("CurrentData", 0), 1);
  EXPECT_EQ(text("IPPointText"), "14");
  EXPECT_EQ(text("PlayerAnswerText"), "");
  // The event carries the level, the keys and the IP from before the pay: 10, though the header
  // already shows 14.
  EXPECT_EQ(events(), std::vector<std::string>{"design Level Win:1:5:10:ZEUS"});
  EXPECT_FALSE(answerButtonsAvailable());
  // The two waits bracket the change: at 1.9 s level 1 is still up, at 2.1 s level 2 is. The
  // buttons stay off beyond that and are back by 2.6 s.
  advance(1.9);
  EXPECT_EQ(text("CurrentLevel"), "1/178");
  advance(0.2);
  EXPECT_EQ(text("CurrentLevel"), "2/178");
  EXPECT_EQ(picture("MyPictureImage"), "ChampSkills_NEW/2");
  EXPECT_FALSE(answerButtonsAvailable());
  advance(0.5);
  EXPECT_TRUE(answerButtonsAvailable());
}

// A game that draws decodes the next level's picture on a worker while the level is played, and
// the level change shows that very picture (when nothing is decoded ahead: QuizRunTest).
class GamePlayNEWDrawnTest : public GamePlayNEWTest {
 protected:
  // Replaces the engine built by the fixture, with the same settings and seed but rendering
  // switched as asked. Call it before the first open(): the scene file is registered once per
  // fixture, and a new engine would not have it.
  void drawing(bool draws) {
    engine.reset();  // one engine holds the store at a time
    EngineConfig config = dir.engineConfig();
    config.settings = unveil::testing::shippedSettings();
    config.seed = 7;
    config.culture = "en-US";
    config.headlessRenderEveryFrame = draws;
    engine = std::make_unique<Engine>(config);
  }
};

TEST_F(GamePlayNEWDrawnTest, TheNextLevelsPictureIsDecodedWhileTheLevelIsPlayed) {
  drawing(true);
  knownOrder();
  player();
  open();
  const std::shared_ptr<Picture> next = engine->resources().pictureWhenShown("ChampSkills_NEW/2");
  ASSERT_NE(next, nullptr);
  advance(1.0 / 60);  // a driven frame completes the change into the scene
  // The worker runs beside the stepped frames, so the number of frames it needs is not fixed; the
  // loop ends when the picture is ready and gives up after 2000.
  for (int i = 0; i < 2000 && !next->ready(); ++i) frames(1);
  EXPECT_TRUE(next->ready()) << "decoded on a worker while level 1 plays";
  answer("zeus");
  advance(2.1);
  EXPECT_EQ(text("CurrentLevel"), "2/178");
  // Compares the pointers and not the paths, so a second copy of the same picture would fail.
  EXPECT_EQ(object("MyPictureImage").get<Image>()->picture(), next);
}

TEST_F(GamePlayNEWTest, AWrongAnswerShowsTheWrongBannerReportsAndGivesTheButtonsBackAtOnce) {
  knownOrder();
  player();
  open();
  answer("HERMES");
  EXPECT_EQ(events(), std::vector<std::string>{"design Level Fail:1:5:10:ZEUS"});
  // The typed text stays in the field after a wrong answer, whereas a right one clears it.
  EXPECT_EQ(text("PlayerAnswerText"), "HERMES");
  EXPECT_EQ(text("IPPointText"), "10");
  EXPECT_TRUE(answerButtonsAvailable());
  advance(0.3);
  EXPECT_EQ(picture("WinWindowCenter"), "UI/BannerWrong");
  EXPECT_EQ(store().getInt("CurrentData", 0), 0);
}

// Each answer comes 2.5 s after the one before, inside every streak window, so the bonus grows
// 0, 1, 2, ... while the covers, "FirstWin" and the booster change the base.
TEST_F(GamePlayNEWTest, RightAnswersPayTheCoversTheFirstWinTheBoosterAndTheStreakBonus) {
  knownOrder();
  // Starting from 0 IP lets the header be compared with the running sum of the rows: 4, 14, 24,
  // 46, 51. Ten keys are enough for the five covers bought on the way.
  player(0, 10);
  store().setString("TutFirst", "HIDE");
  struct Case {
    const char* name;
    int paidCovers;
    int firstWin;
    int boosterUnits;
    int paid;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"zeus", 0, 0, 0, 4, ""},                                                        // 4 + 0
      {"hera", 2, 0, 1, 10, "You've spent all boosters, you don't have any booster"},  // (2 × 2 + 1) × 2
      {"poseidon", 0, 1, 0, 10, ""},                                                   // 4 × 2 + 2
      {"hades", 0, 0, 3, 22, "You still have 2 Boosters"},                             // (4 × 2 + 3) × 2
      {"athena", 3, 0, 0, 5, ""},                                                      // 1 + 4
  };
  open();
  int ip = 0;
  for (const Case& c : cases) {
    store().setInt("FirstWin", c.firstWin);
    store().setInt("IPBoosterUnits", c.boosterUnits);
    const int free = store().getInt("UnlockedSkill", 0);
    int bought = 0;
    // Buys from R down to Q and steps over the free skill, which is open already and would not
    // count as paid. With E free and two covers wanted, it buys R and then W.
    for (int skill = 3; skill >= 0 && bought < c.paidCovers; --skill) {
      if (skill == free) continue;
      const char* ops[] = {"UnlockQSkill", "UnlockWSkill", "UnlockESkill", "UnlockRSkill"};
      ASSERT_TRUE(press(ops[skill])) << c.name;
      // An opening takes 0.8 s and keeps the cover buttons off until it is done, so a shorter wait
      // would make the next press fail.
      advance(0.85);
      ++bought;
    }
    // The booster flag follows the store on a frame, so the units written above need one before
    // the answer is judged.
    frames(1);
    answer(c.name);
    ip += c.paid;
    EXPECT_EQ(text("IPPointText"), std::to_string(ip)) << c.name;
    EXPECT_EQ(store().getInt("FirstWin", -1), 0) << c.name;
    // A right answer uses up one booster unit, and the count stops at 0 when there was none.
    EXPECT_EQ(store().getInt("IPBoosterUnits", 0), std::max(c.boosterUnits - 1, 0)) << c.name;
    if (c.boosterUnits > 0) {
      EXPECT_EQ(text("messageText"), c.message) << c.name;
    }
    advance(2.5);
  }
}

TEST_F(GamePlayNEWTest, SkipTradesTheLevelForALaterOneForAKeyAndKeepsTheLevelNumber) {
  set("GamePlayNEW.NumberOfTiles=10");
  knownOrder(10);
  player(10, 1);
  store().setInt("CurrentData", 4);
  open();
  ASSERT_EQ(text("CurrentLevel"), "5/10");
  ASSERT_TRUE(press("SkipButton"));
  // In the known order slot and question are the same number, so the question now in slot 4 also
  // tells which slot it came from. If it is 7, slot 7 must hold 4.
  const int now = store().getInt("MyNext4", -1);
  EXPECT_GE(now, 5);
  EXPECT_EQ(store().getInt("MyNext" + std::to_string(now), -1), 4) << "the skipped champion waits at the later slot";
  // Questions count from 0 and pictures from 1, so question 7 shows picture 8.
  EXPECT_EQ(picture("MyPictureImage"), "ChampSkills_NEW/" + std::to_string(now + 1));
  EXPECT_EQ(text("CurrentLevel"), "5/10");
  EXPECT_EQ(text("KeysText"), "0");
  EXPECT_TRUE(shown("errorWindow"));
  EXPECT_FALSE(shown("NoMoreKeysWindow"));

  ASSERT_TRUE(press("SkipButton"));
  EXPECT_TRUE(shown("NoMoreKeysWindow")) << "no key left";
  EXPECT_EQ(store().getInt("MyNext4", -1), now);
  EXPECT_EQ(store().getInt("CurrentKeys", -1), 0);
}

// What the profile shows is counted as it happens: each answer judged, each key paid for a cover
// or a skip, and each champion named, once, in the order named.
TEST_F(GamePlayNEWTest, AnswersKeysAndTheChampionsNamedAreCountedForTheProfile) {
  knownOrder();
  player(10, 5);
  store().setInt("UnlockRandomSkill", 1);
  store().setInt("UnlockedSkill", 2);  // W is free
  open();
  answer("HERMES");
  answer("APOLLO");
  EXPECT_EQ(store().getInt("PP_numberOfLoses", 0), 2);
  EXPECT_EQ(store().getInt("PP_numberOfWins", 0), 0);
  ASSERT_TRUE(press("UnlockQSkill"));
  EXPECT_EQ(store().getInt("PP_KeysUsed", 0), 1);
  advance(1.0);
  answer("zeus");
  EXPECT_EQ(store().getInt("PP_numberOfWins", 0), 1);
  EXPECT_EQ(store().getInt("PP_numberOfAnswers", 0), 3);
  // The list holds the question's number counted from 1, followed by a slash.
  EXPECT_EQ(store().getString("PP_Named", ""), "1/");
  answer("zeus");  // the solved level on its way out is no answer
  EXPECT_EQ(store().getInt("PP_numberOfAnswers", 0), 3);
  // Waits until the next level is up and its buttons take presses again; the skip would be refused
  // before that.
  advance(2.6);
  ASSERT_TRUE(press("SkipButton"));
  EXPECT_EQ(store().getInt("PP_KeysUsed", 0), 2);
  // Five keys less one for the Q cover and one for the skip.
  EXPECT_EQ(store().getInt("CurrentKeys", 0), 3);
  EXPECT_EQ(store().getInt("PP_IPSpent", 0), 0) << "nothing here is paid in IP";
}

// The line beside the banner names the champion just solved or skipped, in the interface
// language, for as long as the banner stays (2.75 s).
TEST_F(GamePlayNEWTest, TheChampionIsNamedAfterARightAnswerAndAfterASkip) {
  struct Case {
    const char* language;
    bool skip;
    const char* line;
  };
  const Case cases[] = {
      {"English (United States)", false, "Yes, it's POSEIDON!"},
      {"Turkish", false, "Evet, bu POSEİDON!"},
      {"English (United States)", true, "It was POSEIDON"},
      {"Turkish", true, "Cevap: POSEİDON"},
  };
  for (const Case& c : cases) {
    // The order, the keys and the level are written anew for each case, because a skip in the case
    // before has traded slot 2 for a later one and spent a key.
    knownOrder(10);
    set("GamePlayNEW.NumberOfTiles=10");
    player(10, 3);
    store().setInt("CurrentData", 2);
    ASSERT_TRUE(engine->localization().setCurrentLanguage(c.language));
    open();
    ASSERT_EQ(text("CurrentLevel"), "3/10");
    if (c.skip)
      ASSERT_TRUE(press("SkipButton"));
    else
      answer("poseidon");
    // The waits add up to 1.0, 2.7 and 2.8 s, the last two lying on either side of the 2.75 s the
    // banner stays.
    advance(1.0);
    EXPECT_TRUE(shown("ChampionPlate")) << c.language;
    EXPECT_EQ(object("ChampionNameText").get<RichText>()->visibleText(), c.line);
    advance(1.7);
    EXPECT_TRUE(shown("ChampionPlate")) << "still there while the banner is";
    advance(0.1);
    EXPECT_FALSE(shown("ChampionPlate"));
  }
}

TEST_F(GamePlayNEWTest, SkipGoesOffWhenTheNextLevelIsTheLastAndStaysOffOnIt) {
  knownOrder();
  player();
  // Slot 176 is level 177, the last one with a later slot to trade with.
  store().setInt("CurrentData", 176);
  open();
  ASSERT_EQ(text("CurrentLevel"), "177/178");
  EXPECT_TRUE(interactable("SkipButton"));
  answer("ishtar");
  EXPECT_FALSE(interactable("SkipButton")) << "at once";
  advance(3);
  EXPECT_EQ(text("CurrentLevel"), "178/178");
  EXPECT_FALSE(interactable("SkipButton"));
  // Called directly, as a press on a button that is off would never reach Skip(); the method has
  // to refuse by itself.
  game().Skip();
  EXPECT_EQ(store().getInt("CurrentKeys", 0), 5) << "nothing to skip to";
}

TEST_F(GamePlayNEWTest, TheLastRightAnswerFinishesTheGameAndNothingIsLoadedOrPaidBehindIt) {
  knownOrder();
  player();
  store().setInt("CurrentData", 177);
  open();
  answer("tiamat");
  EXPECT_TRUE(shown("AboutWindowOBJ"));
  EXPECT_FALSE(shown("FinishedGameOBJDis"));
  EXPECT_TRUE(game().GameISFinished);
  EXPECT_EQ(text("IPPointText"), "14");
  advance(3);
  EXPECT_EQ(picture("MyPictureImage"), "ChampSkills_NEW/178") << "question 0 is not loaded behind the window";
  // The header is CurrentData plus one, and after the last answer CurrentData is 178, one past the
  // last slot.
  EXPECT_EQ(text("CurrentLevel"), "179/178");
  // Drops the events of the winning answer, so the check below sees only what the second
  // OnDoneButton() reports.
  events();
  game().OnDoneButton();
  EXPECT_EQ(text("IPPointText"), "14");
  EXPECT_TRUE(events().empty());

  open();
  EXPECT_TRUE(shown("AboutWindowOBJ")) << "a finished game stays finished";
  EXPECT_FALSE(shown("FinishedGameOBJDis"));
  EXPECT_EQ(picture("MyPictureImage"), "");
  EXPECT_FALSE(interactable("SkipButton"));
}

TEST_F(GamePlayNEWTest, ALineThatCannotBeReadIsNotShownAndCanBeSkippedForFree) {
  // The first line is complete, the second has too few fields, and the third starts with a letter
  // where the number belongs. Level 2 therefore lands on an unreadable line.
  dir.write("MyData.txt", "1/ZEUS/ZEUS/ZEUS/ZEUS/ZEUS/ZEUSZ/Δίας/제우스/宙斯/ゼウス\n2/HERA\nx/A/A/A/A/A/A/A/A/A/A");
  set("GamePlayNEW.NumberOfTiles=3");
  knownOrder(3);
  player(10, 0);
  store().setInt("CurrentData", 1);
  open();
  EXPECT_EQ(picture("MyPictureImage"), "");
  EXPECT_FALSE(shown("Covers")) << "nothing to sell over no picture";
  const auto log = logTexts();
  EXPECT_TRUE(
      std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.find("line 1") != std::string::npos; }));
  answer("hera");
  EXPECT_EQ(store().getInt("CurrentData", 0), 1) << "no answer matches a line that is not shown";
  EXPECT_TRUE(interactable("SkipButton"));
  ASSERT_TRUE(press("SkipButton"));
  EXPECT_FALSE(shown("NoMoreKeysWindow")) << "free, though no key is left";
  // Slot 2 is the only later slot, so the trade needs no luck: slot 1 gets question 2, and slot 2
  // gets question 1.
  EXPECT_EQ(store().getInt("MyNext1", -1), 2);
  EXPECT_EQ(text("CurrentLevel"), "2/3");

  // On the last level there is no later slot to trade with: the level is passed and the game ends.
  store().setInt("CurrentData", 2);
  // After the trade slot 2 holds the short HERA line, so the last level is unreadable as well and
  // its skip is again free of charge.
  open();
  ASSERT_EQ(text("CurrentLevel"), "3/3");
  ASSERT_TRUE(press("SkipButton"));
  EXPECT_TRUE(game().GameISFinished);
  EXPECT_TRUE(shown("AboutWindowOBJ"));
  EXPECT_EQ(store().getInt("CurrentData", 0), 3);
  EXPECT_EQ(store().getInt("CurrentIP", 0), 10) << "a level never seen is not paid";
}

TEST_F(GamePlayNEWTest, TheSolvedLevelTakesNoSkipOrCoverWhileTheNextOneIsOnItsWay) {
  knownOrder();
  player();
  open();
  answer("zeus");
  // Both methods are called directly, past the buttons, so the refusal must come from the methods
  // themselves. Keys and order staying as they were shows that neither took effect.
  game().Skip();
  unlocker().UnlockRSkill();
  EXPECT_EQ(store().getInt("CurrentKeys", 0), 5);
  EXPECT_EQ(store().getInt("MyNext0", -1), 0);
  EXPECT_EQ(store().getInt("MyNext1", -1), 1);
}

TEST_F(GamePlayNEWTest, AGameLeftDuringTheLevelChangeOpensTheNextLevelWithEveryCoverClosed) {
  knownOrder();
  player();
  open();
  ASSERT_TRUE(press("UnlockRSkill"));
  advance(0.85);
  ASSERT_FALSE(shown("RSkill"));
  answer("zeus");
  // Opens the scene within the two seconds before the change. The right answer has already stored
  // the new level, so the scene starts at level 2 and level 1 cannot be paid again.
  open();  // the scene again, as after a restart
  EXPECT_EQ(text("CurrentLevel"), "2/178");
  EXPECT_TRUE(shown("RSkill"));
  EXPECT_EQ(store().getInt("UnlockedSkills", -1), 0);
  EXPECT_EQ(text("IPPointText"), "13") << "paid once, for three covers left";
}

TEST_F(GamePlayNEWTest, BackReportsThePressAndOpensTheMainMenu) {
  knownOrder();
  player(12, 5);
  open();
  events();
  ASSERT_TRUE(press("BackButton"));
  // Here the fields are the keys, the IP, the level and the name.
  EXPECT_EQ(events(), std::vector<std::string>{"design logBackButtonEvent:5:12:1:ZEUS"});
  const auto log = logTexts();
  EXPECT_NE(std::find(log.begin(), log.end(), "GamePlayNEW: there is no scene MainMenu to go back to"), log.end());

  // The first press found no menu and was only logged; once the scene is registered, the same
  // button leads there.
  world().registerScene("MainMenu", [](World& w) { w.createObject("Menu"); });
  ASSERT_TRUE(press("BackButton"));
  frames(1);
  EXPECT_EQ(world().activeScene(), "MainMenu");
}

TEST_F(GamePlayNEWTest, ABannerIsAddedToTheOwnedList) {
  knownOrder();
  store().setString("ProfileBanners", "3/");
  open();
  game().AddToUnlockedBanners(12);
  EXPECT_EQ(store().getString("ProfileBanners", ""), "3/12/");
}

}  // namespace
}  // namespace unveil::game

namespace unveil::game {
namespace {

// The shape is a blank a letter, word by word; blanks, hyphens and apostrophes stay as written,
// and the revealed letters are written in.
TEST(GamePlayNEWShape, ABlankALetterWordByWordWithTheRevealedLettersWrittenIn) {
  // The count shown covers letters only. With 4, SUN WUKONG reveals S, U, N and W, as the blank
  // between the words uses none up; with 5, CHANG'E stops after G although the apostrophe is
  // written too. A letter is a whole character and not a byte, so the Korean name gets three
  // places.
  struct Case {
    std::string name;
    size_t shown;
    std::string shape;
  };
  const Case cases[] = {
      {"ZEUS", 0, "_  _  _  _"},
      {"ZEUS", 2, "Z  E  _  _"},
      {"SUN WUKONG", 4, "S  U  N      W  _  _  _  _  _"},
      {"KAGUYA-HIME", 0, "_  _  _  _  _  _  -  _  _  _  _"},
      {"CHANG'E", 5, "C  H  A  N  G  '  _"},
      {"İASON", 1, "İ  _  _  _  _"},
      {"제우스", 1, "제  _  _"},
  };
  for (const Case& c : cases) EXPECT_EQ(GamePlayNEW::ShapeOf(c.name, c.shown), c.shape) << c.name;
}

// The hints spell the name the interface language accepts: Turkish and Portuguese their own
// columns, English (and German, which has no column) the name as English writes it.
TEST_F(GamePlayNEWTest, HintsSpellTheNameOfTheInterfaceLanguage) {
  struct Case {
    const char* language;
    int question;
    std::string shape;
    std::string revealed;
  };
  const Case cases[] = {
      {"English (United States)", 126, "S  _  _      _  _  _  _  _  _", "S"},
      {"German (Germany)", 126, "S  _  _      _  _  _  _  _  _", "S"},
      {"Portuguese (Brazil)", 26, "J  _  _  _  _", "J"},
      {"Turkish", 26, "İ  _  _  _  _", "İ"},
      {"English (United States)", 26, "J  _  _  _  _", "J"},
  };
  for (const Case& c : cases) {
    knownOrder();
    // Puts the wanted question first and question 0 in the place it left, so the order still holds
    // each question once.
    store().setInt("MyNext0", c.question);
    store().setInt("MyNext" + std::to_string(c.question), 0);
    player(10, 5);
    ASSERT_TRUE(engine->localization().setCurrentLanguage(c.language));
    open();
    press("ShowLength");
    press("RevealLetter");
    frames(1);
    EXPECT_EQ(text("AnswerShapeText"), c.shape) << c.language;
    EXPECT_EQ(text("PlayerAnswerText"), c.revealed) << c.language;
    // Five keys less one for the length and one for the letter.
    EXPECT_EQ(text("KeysText"), "3") << c.language;
    // Clears the hints bought in this case, which the next language would otherwise find in the
    // store.
    store().deleteAll();
  }
}

// A hint with too few keys opens the no-more-keys window and sells nothing; a level's last letter
// is never revealed, so a hint cannot answer for the player.
TEST_F(GamePlayNEWTest, AHintWithoutKeysSellsNothingAndTheLastLetterStaysThePlayers) {
  knownOrder();
  player(10, 0);
  open();
  press("RevealLetter");
  EXPECT_TRUE(shown("NoMoreKeysWindow"));
  EXPECT_EQ(store().getInt("LettersShown", 0), 0);
  EXPECT_EQ(store().getInt("HintsUsed", 0), 0);
  store().setInt("CurrentKeys", 10);
  // Six presses on a name of four letters: the first three reveal Z, E and U for a key each, and
  // the other three are refused without charge, leaving 7 of 10 keys.
  for (int i = 0; i < 6; ++i) press("RevealLetter");
  EXPECT_EQ(text("PlayerAnswerText"), "ZEU");
  EXPECT_EQ(store().getInt("LettersShown", 0), 3);
  EXPECT_EQ(store().getInt("HintsUsed", 0), 3);
  EXPECT_EQ(store().getInt("CurrentKeys", 0), 7);
}

}  // namespace
}  // namespace unveil::game
