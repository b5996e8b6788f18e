/*
 * Tests how the game sets itself up from the store and the question file: onboarding or menu, tile
 * order, the picture, letters and covers of a level, and the balances. A test starts the rig with
 * its options, often writes store keys by hand to stand for an earlier session, then calls
 * LoadGame or LoadLevel and compares the screen, the store, the log and the reported events.
 * LoadGame picks the question through the stored order, where level L reads slot L - 1, while
 * LoadLevel takes a question index directly. Because the order is random, tests either write the
 * slots themselves or derive what they expect from ChampionIndex.
 */
#include <algorithm>
#include <climits>

#include "game/single_screen/SingleScreenRig.hpp"

namespace unveil::game {
namespace {

using testing::RigOptions;
using testing::SingleScreenTest;

class LevelLoadingTest : public SingleScreenTest {};

// Matches a whole log line, not a part of one.
bool contains(const std::vector<std::string>& lines, const std::string& wanted) {
  return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

TEST_F(LevelLoadingTest, AFirstStartShowsOnboardingAndWritesNoBalance) {
  RigOptions options;
  options.onboarded = false;
  start(options);
  EXPECT_TRUE(gc->OnBoardingCanvas->activeSelf());
  EXPECT_FALSE(gc->MenuCanvas->activeSelf());
  EXPECT_TRUE(gc->ShopCanvas->activeSelf()) << "shown, so that its shop builds itself";
  EXPECT_FALSE(store().hasKey("CurrentIP"));
  EXPECT_FALSE(store().hasKey("CurrentKeys"));
  EXPECT_EQ(engine->clock().targetFrameRate, 60);
}

TEST_F(LevelLoadingTest, AKnownPlayerGetsTheMenuWithTheStartingBalancesStored) {
  start();
  EXPECT_TRUE(gc->MenuCanvas->activeSelf());
  EXPECT_TRUE(gc->ShopCanvas->activeSelf());
  EXPECT_FALSE(gc->OnBoardingCanvas->activeSelf());
  EXPECT_EQ(gc->MenuIPText->text(), "10");
  EXPECT_EQ(gc->GameKeysText->text(), "5");
  EXPECT_EQ(store().getInt("CurrentIP"), 10);
  EXPECT_EQ(store().getInt("CurrentKeys"), 5);
  EXPECT_EQ(gc->TypeButtons.size(), 18u);
}

TEST_F(LevelLoadingTest, RemoveAllWipesTheStoreAndStartsOnboardingAgain) {
  start();
  store().setInt("CurrentIP", 99);
  store().setString("PlayerName", "Ayla");
  gc->RemoveAll = true;
  // Closed first, so that finding it open afterwards can be put down to InitPlayer.
  gc->OnBoardingCanvas->setActive(false);
  gc->InitPlayer();
  EXPECT_TRUE(gc->OnBoardingCanvas->activeSelf());
  EXPECT_FALSE(store().hasKey("CurrentIP"));
  EXPECT_FALSE(store().hasKey("PlayerName"));
  // Adding nothing still writes the balance. With the key wiped it begins again from the starting
  // 10, not from the 99 stored above.
  gc->ChangeIP(0);
  EXPECT_EQ(store().getInt("CurrentIP"), 10);
}

TEST_F(LevelLoadingTest, TheTileOrderIsShuffledOnceAndKept) {
  start();
  std::vector<std::string> childOrder;
  for (ScreenObject* child : gc->ControlsHolder->children()) childOrder.push_back(child->name());
  std::vector<std::string> tileOrder;
  for (const auto& tile : gc->TypeButtons) tileOrder.push_back(tile->object().name());
  // The two checks belong together: the order must differ from that of the child objects, yet hold
  // the same tiles, none lost or doubled. With 18 tiles, a shuffle that happens to change nothing
  // is practically ruled out.
  EXPECT_NE(tileOrder, childOrder);
  EXPECT_TRUE(std::is_permutation(tileOrder.begin(), tileOrder.end(), childOrder.begin(), childOrder.end()));
  gc->LoadGame();
  gc->LoadGame();
  std::vector<std::string> after;
  for (const auto& tile : gc->TypeButtons) after.push_back(tile->object().name());
  EXPECT_EQ(after, tileOrder);
}

TEST_F(LevelLoadingTest, OpeningOnAFreshStoreBuildsTheOrderAndShowsLevelOneWithOneFreeCover) {
  start();
  // Drained between start and LoadGame, so that the exact event list at the end holds just what
  // opening the level reported.
  drain();
  gc->LoadGame();
  EXPECT_EQ(store().getInt("FirstGame"), 3);
  EXPECT_EQ(store().getInt("ChampionsCount"), 3);
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 1");
  EXPECT_EQ(gc->ChampionIndex, store().getInt("ChampionIndex_0"));
  EXPECT_EQ(coversRemoved(), 1);
  EXPECT_EQ(store().getInt("TotalUnlockedSkills"), 1);
  EXPECT_EQ(store().getInt("isFirstUnlock"), 1);
  EXPECT_TRUE(gc->levelShown());
  const std::string ids[] = {"7", "12", "30"};
  const std::string names[] = {"ZEUS", "HERA", "ODIN"};
  // The first question is drawn at random, so the expected event is put together from its index.
  // Index 1, for example, gives "design Level Start:12:5:10:HERA": picture id, 5 keys, 10 IP,
  // name.
  const auto q = static_cast<size_t>(gc->ChampionIndex);
  EXPECT_EQ(gc->CurrentLevelImage->picturePath().empty(), false) << "the shipped picture of id " << ids[q];
  EXPECT_EQ(events(), std::vector<std::string>{"design Level Start:" + ids[q] + ":5:10:" + names[q]});
}

TEST_F(LevelLoadingTest, ReopeningTheSameLevelDrawsNoSecondFreeCover) {
  start();
  gc->LoadGame();
  store().setInt("CurrentKeys", 3);
  // The size serves as "none found". The free cover may be any of them, so the loop buys the first
  // one still on, and the assertion below stops the test before the index is used if there was
  // none.
  size_t bought = gc->Skills.size();
  for (size_t i = 0; i < gc->Skills.size(); ++i) {
    if (!coverRemoved(i)) {
      gc->HideSkill(*gc->Skills[i]);
      bought = i;
      break;
    }
  }
  ASSERT_LT(bought, gc->Skills.size());
  // What is shown comes from the store, not from what the covers showed before.
  for (const auto& cover : gc->Skills) {
    cover->get<CanvasGroup>()->setAlpha(1);
    cover->get<CanvasGroup>()->setInteractable(true);
  }
  gc->LoadGame();
  // Two are off: the free cover and the bought one. A second free draw would make three, and a
  // count of one would mean the purchase was lost.
  EXPECT_EQ(coversRemoved(), 2);
  EXPECT_TRUE(coverRemoved(bought));
  EXPECT_EQ(gc->TotalUnlockedSkills, 2);
  EXPECT_EQ(store().getInt("TotalUnlockedSkills"), 2);
}

TEST_F(LevelLoadingTest, TheNameFillsTheFirstTilesOfTheRandomOrderAndFillersTheRest) {
  struct Case {
    int tiles;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {7, {"Z", "E", "U", "S", "A", "B", "C"}},
      {3, {"Z", "E", "U"}},  // a name longer than the tiles: only its first letters
  };
  for (const Case& c : cases) {
    RigOptions options;
    options.tiles = c.tiles;
    options.questionCount = 1;
    start(options);
    // With 7 tiles the four letters of ZEUS leave three places, filled with A, B and C; with 3
    // tiles the S has no place and no filler is used.
    gc->LoadLevel(0, false);
    EXPECT_EQ(lettersInTileOrder(), c.want) << c.tiles << " tiles";
    EXPECT_EQ(gc->TypeButtons.front()->LetterText->text(), "Z");
  }
}

TEST_F(LevelLoadingTest, MoreTilesThanNameAndFillersStartTheFillerAlphabetAgain) {
  RigOptions options;
  options.tiles = 28;
  options.questions = "1/AB/AB/AB/AB/AB/AB/AB/AB/AB/AB";
  options.questionCount = 1;
  start(options);
  gc->LoadLevel(0, false);
  const std::vector<std::string> letters = lettersInTileOrder();
  // The name AB takes tiles 0 and 1, and the fillers start at A even though the name already has
  // one. Tile 23 is the 22nd filler, V, and tile 24 is A again, so the filler alphabet ends at V
  // after 22 letters.
  EXPECT_EQ(letters[2], "A");
  EXPECT_EQ(letters[23], "V");
  EXPECT_EQ(letters[24], "A");
}

TEST_F(LevelLoadingTest, ABadQuestionLineIsNotShownAndItsIndexIsLogged) {
  struct Case {
    const char* what;
    std::string questions;
    int index;
    int goodIndex;       // a good line to show first; -1: none
    const char* report;  // the level start still goes out, 0 in place of the image id
  };
  const Case cases[] = {
      {"missing", testing::kThreeQuestions, 5, 0, "design Level Start:0:5:10:"},
      {"short", "7/ZEUS/ZEUS\n12/HERA/HERA/HERA/HERA/HERA/HÉRA/Ήρα/헤라/赫拉/ヘラ", 0, 1,
       "design Level Start:0:5:10:ZEUS"},
      {"not decimal", "x7/ZEUS/ZEUS/ZEUS/ZEUS/ZEUS/ZEUSZ/Δίας/제우스/宙斯/ゼウス", 0, -1,
       "design Level Start:0:5:10:ZEUS"},
      {"empty id", "/ZEUS/ZEUS/ZEUS/ZEUS/ZEUS/ZEUSZ/Δίας/제우스/宙斯/ゼウス", 0, -1, "design Level Start:0:5:10:ZEUS"},
  };
  for (const Case& c : cases) {
    RigOptions options;
    options.questions = c.questions;
    start(options);
    // Showing a good level first leaves a picture and letters on screen, so the checks below prove
    // that the bad line clears them and not merely that nothing was ever set.
    if (c.goodIndex >= 0) gc->LoadLevel(c.goodIndex, false);
    drain();
    gc->LoadLevel(c.index, true);
    // Taking the lines here also removes them, which is why the later log check can expect exactly
    // two "Wrong" entries.
    const auto lines = engine->log().takeCaptured();
    const std::string where = "question line " + std::to_string(c.index);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
      return l.level == LogLevel::Error && l.text.find(where) != std::string::npos;
    })) << c.what;
    EXPECT_FALSE(gc->levelShown()) << c.what;
    EXPECT_FALSE(gc->CurrentLevelImage->enabled()) << c.what;
    EXPECT_TRUE(gc->CurrentLevelImage->picturePath().empty()) << c.what;
    for (const auto& letter : lettersInTileOrder()) EXPECT_EQ(letter, "") << c.what;
    EXPECT_EQ(events(), std::vector<std::string>{c.report}) << c.what;
    answer("");  // nothing can be right on a level that is not shown
    answer("ZEUS");
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"Wrong", "Wrong"})) << c.what;
    EXPECT_EQ(store().getInt("CurrentIP"), 10) << c.what;
    // Looks for the first cover still on, because a cover that is already off would prove nothing
    // about the price.
    size_t on = 0;
    while (coverRemoved(on)) ++on;
    gc->HideSkill(*gc->Skills[on]);
    EXPECT_EQ(store().getInt("CurrentKeys"), 5) << c.what << ": no key is spent on a level that is not shown";
  }
}

TEST_F(LevelLoadingTest, AMissingPictureLeavesTheImageEmpty) {
  RigOptions options;
  // The line itself is well formed and just its picture is absent, so unlike a bad line this costs
  // one warning, not an error, and the level can still be answered.
  options.questions = "999999/ZEUS/ZEUS/ZEUS/ZEUS/ZEUS/ZEUSZ/Δίας/제우스/宙斯/ゼウス";
  options.questionCount = 1;
  start(options);
  drain();
  gc->LoadGame();
  EXPECT_FALSE(gc->CurrentLevelImage->enabled());
  EXPECT_TRUE(gc->levelShown()) << "the names still count";
  const auto lines = engine->log().takeCaptured();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const LogLine& l) { return l.level == LogLevel::Warning; }),
            1);
}

TEST_F(LevelLoadingTest, ReopeningAFinishedGameShowsTheEndInsteadOfAnExtraLevel) {
  start();
  // Levels count from 1, so with three questions a stored level of 4 means that all are passed.
  // Level 4 would read slot 3, and the check on ChampionIndex_3 makes sure that no such slot is
  // created.
  store().setInt("CurrentLevel", 4);
  store().setInt("FirstGame", 3);
  store().setInt("ChampionsCount", 3);
  drain();
  gc->LoadGame();
  EXPECT_EQ(gc->currentLevelText->text(), "LEVEL 4");
  EXPECT_TRUE(contains(logTexts(), "Game Is Done"));
  EXPECT_TRUE(gc->isGameFinished);
  EXPECT_FALSE(gc->levelShown());
  EXPECT_TRUE(events().empty());
  EXPECT_FALSE(store().hasKey("ChampionIndex_3"));
  answer("ZEUS");
  EXPECT_EQ(store().getInt("CurrentIP"), 10);
}

// A game finished by an earlier version kept the last level's covers in the store. When new
// questions arrive, the first new level starts like every new level: one free cover off.
TEST_F(LevelLoadingTest, TheFirstLevelAfterGrowthStartsWithFreshCovers) {
  RigOptions options;
  options.questionCount = 2;
  start(options);
  store().setInt("FirstGame", 2);
  store().setInt("ChampionsCount", 2);
  store().setInt("ChampionIndex_0", 1);
  store().setInt("ChampionIndex_1", 0);
  store().setInt("CurrentLevel", 3);
  store().setInt("isGameFinished", 1);
  store().setInt("isFirstUnlock", 0);
  for (int c = 0; c < 4; ++c) store().setInt("Skill_" + std::to_string(c), 1);
  store().setInt("TotalUnlockedSkills", 4);
  // NumberOfTiles holds the number of questions here, not of letter tiles. Slots 0 and 1 already
  // hold questions 1 and 0, so the new slot 2 can hold nothing but question 2, ODIN.
  gc->NumberOfTiles = 3;
  gc->LoadGame();
  ASSERT_TRUE(gc->levelShown());
  EXPECT_EQ(gc->ChampionIndex, 2);
  EXPECT_EQ(coversRemoved(), 1);
  EXPECT_EQ(store().getInt("TotalUnlockedSkills"), 1);
  const int ip = store().getInt("CurrentIP");
  answer("odin");
  // One cover off pays 3. Had the four old covers still counted, the answer would have paid
  // nothing.
  EXPECT_EQ(store().getInt("CurrentIP") - ip, 3);
}

// Six questions, two answered, then the file (and the count) shrinks to four and later grows
// back to six: every question is asked exactly once over the whole game.
TEST_F(LevelLoadingTest, ShrinkingAndGrowingTheQuestionsAsksEachQuestionOnce) {
  const char* names[] = {"ZEUS", "HERA", "ODIN", "THOR", "LOKI", "FREYA"};
  std::string six;
  for (int i = 0; i < 6; ++i) six += std::to_string(i + 1) + "/" + names[i] + "/A/A/A/A/A/Ω/가/中/あ\n";
  RigOptions options;
  options.questions = six;
  options.questionCount = 6;
  start(options);
  // A fixed order makes the case a hard one: question 5, answered first, and question 4, next in
  // line after two answers, both lie outside 0 to 3 once the count drops to four.
  const std::vector<int> order = {5, 0, 4, 1, 3, 2};
  for (int s = 0; s < 6; ++s) store().setInt("ChampionIndex_" + std::to_string(s), order[static_cast<size_t>(s)]);
  store().setInt("FirstGame", 6);
  store().setInt("ChampionsCount", 6);
  std::vector<int> asked;
  auto play = [&](int levels) {
    for (int i = 0; i < levels; ++i) {
      // A failed ASSERT leaves just this lambda, not the test. The list then stays short, and the
      // comparison at the end fails as well.
      ASSERT_TRUE(gc->levelShown());
      asked.push_back(gc->ChampionIndex);
      // Entry 0 is the picture id and entry 1 the first name, so this answers whichever question
      // is shown.
      answer(gc->CurrentAnswer[1]);
      // The next level comes two seconds after a right answer and the controls half a second
      // later; 2.6 covers both.
      engine->advance(2.6);
    }
  };
  gc->LoadGame();
  play(2);
  gc->NumberOfTiles = 4;
  gc->LoadGame();
  play(2);
  EXPECT_TRUE(gc->isGameFinished);
  gc->NumberOfTiles = 6;
  gc->LoadGame();
  play(2);
  EXPECT_TRUE(gc->isGameFinished);
  // Sorted because the order after a resize is not fixed; what counts is that no question is
  // missing or repeated.
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(LevelLoadingTest, BalancesShowWhatIsStoredAndStopAtTheIntRange) {
  start();
  store().setInt("CurrentIP", -3);
  gc->ChangeIP(0);
  EXPECT_EQ(gc->GameIPText->text(), "-3");
  store().setInt("CurrentIP", INT_MAX - 1);
  // INT_MAX - 1 plus 4 would overflow an int, so the sum has to stop at INT_MAX instead of
  // wrapping to a negative balance.
  gc->ChangeIP(4);
  EXPECT_EQ(store().getInt("CurrentIP"), INT_MAX);
  // The 42 is set in the field and not in the store, so seeing it on the label shows that
  // RefreshPoints reads the field.
  gc->playerKeys = 42;
  gc->RefreshPoints();
  EXPECT_EQ(gc->MenuKeysText->text(), "42");
}

}  // namespace
}  // namespace unveil::game
