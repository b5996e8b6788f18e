/*
 * Checks the quiz core that turns a level into a question, judges answers, swaps a skipped
 * question and decodes the next picture early. Levels count from 1 while slots and file lines
 * count from 0, so level L is stored in slot L - 1, whose value is the line to load. The tests run
 * once for each set of store keys, because the order must be written under the keys the run was
 * given. Openings of the order come before any lookup by level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/GameSceneKeys.hpp"
#include "game/data/QuizRun.hpp"
#include "game/data/SingleScreenKeys.hpp"
#include "game/data/TestFiles.hpp"
#include "platform/resources/Picture.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil::game {
namespace {

// The quiz core as each line plays it, over that line's own store keys.
struct Line {
  const char* name;
  LevelOrder::Keys keys;
  // GoogleTest finds this by its name and prints the short name for a failing parameter.
  friend void PrintTo(const Line& line, std::ostream* out) { *out << line.name; }
};

// The id and ten names make the 11 fields that a valid question line needs.
std::string questionLine(int id, const std::string& name) {
  std::string line = std::to_string(id);
  for (int i = 0; i < 10; ++i) line += "/" + name;
  return line;
}

class QuizRunTest : public ::testing::TestWithParam<Line> {
 protected:
  // The engine member is already built when this body runs, so the files are there only because
  // the tests read them later, when they load a question or look ahead.
  QuizRunTest() { writeQuestions(kN); }

  // N questions: line q is "<10 + q>/Q<q>/…", with the picture of every line.
  void writeQuestions(int n) {
    std::string text;
    for (int q = 0; q < n; ++q) {
      // Ids start at 10 so that an image id cannot be mistaken for a line number. The final line
      // feed adds an empty line, so line n exists but is no valid question.
      text += questionLine(10 + q, "Q" + std::to_string(q)) + "\n";
      dir.writePicture("ChampSkills_NEW/" + std::to_string(10 + q));
    }
    dir.write("MyData.txt", text);
  }
  // Engines made here share the fixture's resource directory; the flag decides whether frames are
  // drawn without a window, on which decoding ahead depends.
  std::unique_ptr<Engine> makeEngine(bool drawsFrames) {
    EngineConfig config = dir.engineConfig();
    config.headlessRenderEveryFrame = drawsFrames;
    return std::make_unique<Engine>(std::move(config));
  }
  std::string slotKey(int slot) const { return GetParam().keys.slotPrefix + std::to_string(slot); }
  std::vector<int> slots(Engine& e) const {
    std::vector<int> out;
    // The default of -1 makes an unwritten slot fail the permutation check, where a default of 0
    // would look like question 0.
    for (int s = 0; s < kN; ++s) out.push_back(e.store().getInt(slotKey(s), -1));
    return out;
  }
  // Takes a copy, because sorting must not disturb the order the caller goes on to compare. Once
  // sorted, a permutation of 0 to n - 1 holds i at position i, so a repeat or a gap shows at once.
  static bool isPermutation(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] != static_cast<int>(i)) return false;
    return true;
  }

  static constexpr int kN = 6;
  // The directory has to come before the engine, which is configured from it while the members are
  // being built.
  testing::ResourceDir dir;
  std::unique_ptr<Engine> engine = makeEngine(false);
  QuizRun run{GetParam().keys, "MyData"};
};

TEST_P(QuizRunTest, TheOrderIsBuiltUnderTheLinesKeysAndLevelsCountFromOne) {
  run.openOrder(*engine, kN, 0);
  EXPECT_EQ(engine->store().getInt(GetParam().keys.firstGame, 0), kN);
  EXPECT_EQ(engine->store().getInt(GetParam().keys.count, 0), kN);
  const std::vector<int> order = slots(*engine);
  EXPECT_TRUE(isPermutation(order));
  for (int level = 1; level <= kN; ++level)
    EXPECT_EQ(run.questionAt(*engine, level), order[static_cast<size_t>(level - 1)]);
}

TEST_P(QuizRunTest, ALoadedQuestionIsShownAndJudgedAndABadLineIsNot) {
  run.load(*engine, 2);
  EXPECT_TRUE(run.shown());
  EXPECT_EQ(run.current().imageId, 12);
  EXPECT_TRUE(run.isRight(*engine, "q2"));
  EXPECT_FALSE(run.isRight(*engine, "Q3"));

  // The load must replace the current question even when it fails; otherwise an answer to the
  // question before would still be accepted.
  const DataReader::Question missing = run.load(*engine, kN + 3);
  EXPECT_FALSE(missing.valid);
  EXPECT_FALSE(run.shown());
  EXPECT_FALSE(run.isRight(*engine, "Q2")) << "the earlier question is gone with the bad line";

  run.load(*engine, 1);
  run.clear();
  EXPECT_FALSE(run.shown());
  EXPECT_FALSE(run.isRight(*engine, "Q1"));
}

// Skip trades the level's question with a later level's, and only with a later one: over many
// draws the order stays a permutation, the solved levels keep theirs, and every later level is
// drawn at some point.
TEST_P(QuizRunTest, SkipSwapsWithALaterLevelOnlyAndKeepsAPermutation) {
  run.openOrder(*engine, kN, 0);
  const int level = 3;
  // Indexed by level, so it has one place more than there are levels and place 0 is not used.
  std::vector<bool> drawn(kN + 1, false);
  for (int i = 0; i < 200; ++i) {
    const std::vector<int> before = slots(*engine);
    const int brought = run.swapWithLater(*engine, level, kN);
    const std::vector<int> after = slots(*engine);
    ASSERT_TRUE(isPermutation(after));
    EXPECT_EQ(after[level - 1], brought);
    for (int s = 0; s < level - 1; ++s) EXPECT_EQ(after[static_cast<size_t>(s)], before[static_cast<size_t>(s)]);
    // Finds the slot that held the incoming question before the swap. For level 3 the slot must be
    // 3 or more, since slot 3 belongs to level 4, and the same slot must afterwards hold the
    // question that was skipped.
    const auto from = std::find(before.begin(), before.end(), brought) - before.begin();
    ASSERT_GE(from, level) << "the question came from a later level";
    EXPECT_EQ(after[static_cast<size_t>(from)], before[level - 1]) << "the skipped question waits there";
    drawn[static_cast<size_t>(from + 1)] = true;
  }
  for (int later = level + 1; later <= kN; ++later) EXPECT_TRUE(drawn[static_cast<size_t>(later)]) << later;
}

TEST_P(QuizRunTest, OnlyTheLastLevelUnshownIsPassed) {
  // Both conditions are needed: the level is the last one and its question could not be shown. An
  // earlier level still has later ones to swap with, so it is not passed.
  run.load(*engine, kN + 1);  // a line that cannot be shown
  EXPECT_TRUE(run.passesUnshownLast(kN, kN));
  EXPECT_FALSE(run.passesUnshownLast(kN - 1, kN)) << "an earlier level is skipped by a swap instead";
  run.load(*engine, 0);
  EXPECT_FALSE(run.passesUnshownLast(kN, kN)) << "a shown last level is answered";
}

// The picture of the next level decodes ahead only where frames are drawn, and never past the last.
TEST_P(QuizRunTest, TheNextLevelsPictureIsDecodedAheadWhereFramesAreDrawn) {
  run.openOrder(*engine, kN, 0);
  run.readAhead(*engine, 2, kN);
  EXPECT_EQ(run.pictureAhead(), nullptr) << "headless without frames, it would only take memory";

  auto drawing = makeEngine(true);
  // The second engine gets a run of its own with its own opened order, so the picture expected
  // below is worked out from this engine's store.
  QuizRun drawn{GetParam().keys, "MyData"};
  drawn.openOrder(*drawing, kN, 0);
  drawn.readAhead(*drawing, 2, kN);
  ASSERT_NE(drawn.pictureAhead(), nullptr);
  EXPECT_EQ(drawn.pictureAhead()->path(), "ChampSkills_NEW/" + std::to_string(10 + drawn.questionAt(*drawing, 2)));
  // Looking past the last level also lets go of the picture held from the call before.
  drawn.readAhead(*drawing, kN + 1, kN);
  EXPECT_EQ(drawn.pictureAhead(), nullptr) << "no level after the last";
}

// The last argument names each instance by its parameter; GoogleTest needs those names to be
// unique and made of plain letters and digits.
INSTANTIATE_TEST_SUITE_P(BothLines, QuizRunTest,
                         ::testing::Values(Line{"SingleScreen", SingleScreenKeys::Order()},
                                           Line{"GameScene", GameSceneKeys::Order()}),
                         [](const ::testing::TestParamInfo<Line>& line) { return std::string(line.param.name); });

}  // namespace
}  // namespace unveil::game
