#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/data/DataReader.hpp"
#include "game/data/LevelOrder.hpp"

namespace unveil {
class Engine;
class Picture;
}  // namespace unveil

namespace unveil::game {

// The quiz as both lines play it: the shuffled level order of the line's own store keys, the
// question of the level on screen, the next level's picture decoding while this one is played,
// the skip that trades the level for a later one, and the last level passed when its line cannot
// be shown. Levels are counted from 1 (level L is order slot L - 1); N is the line's question
// count. What a line pays, shows and stores around these steps stays with its controller.
class QuizRun {
 public:
  QuizRun(LevelOrder::Keys orderKeys, std::string_view questionFile,
          std::string_view aliasFile = DataReader::kAliasFile)
      : orderKeys_(std::move(orderKeys)), questionFile_(questionFile), aliasFile_(aliasFile) {}

  LevelOrder order(Engine& engine) const;
  // Builds the order on first use or brings it in step with N; the `solved` levels keep theirs.
  void openOrder(Engine& engine, int N, int solved) const;
  // The question of level `level`.
  int questionAt(Engine& engine, int level) const;

  // Reads question `questionIndex` of the question file and makes it the one on screen when it
  // is usable (`shown()`); a bad line is logged by the reader and leaves no question shown.
  DataReader::Question load(Engine& engine, int questionIndex);
  // No question on screen: no answer matches.
  void clear();
  bool shown() const { return shown_; }
  const DataReader::Question& current() const { return current_; }
  // Whether `typed` is one of the accepted names of the question on screen (its ten names and
  // its other names), one edit away from one (almost), or wrong.
  AnswerCheck::Verdict judge(Engine& engine, std::string_view typed) const;
  bool isRight(Engine& engine, std::string_view typed) const {
    return judge(engine, typed) == AnswerCheck::Verdict::Right;
  }
  // The other names of the question on screen.
  const AnswerCheck::Aliases& aliases() const { return aliases_; }

  // The skip: level `level` (1 ≤ level < N) trades its question with a level drawn from
  // level + 1 .. N. Both slots are written in the same frame, so the order stays a permutation
  // and the skipped question waits at the drawn level. Returns the level's new question.
  int swapWithLater(Engine& engine, int level, int N) const;
  // The last level's line cannot be shown and no later level can take its place: the level is
  // to be passed (without pay) so the game can still be finished.
  bool passesUnshownLast(int level, int N) const { return level == N && !shown_; }

  // Starts decoding the picture of level `nextLevel` on a worker, so the level change only swaps
  // it in; nothing past the last level, and nothing where no frame is drawn (it would only take
  // memory). Drops the picture decoded for an earlier level.
  void readAhead(Engine& engine, int nextLevel, int N);
  const std::shared_ptr<Picture>& pictureAhead() const { return pictureAhead_; }

  const std::string& questionFile() const { return questionFile_; }

 private:
  LevelOrder::Keys orderKeys_;
  std::string questionFile_;
  std::string aliasFile_;
  DataReader::Question current_;
  AnswerCheck::Aliases aliases_;
  bool shown_ = false;
  std::shared_ptr<Picture> pictureAhead_;
};

}  // namespace unveil::game
