/*
 * Joins the stored level order, the question file and the answer check into the steps of one
 * level. The order is made afresh for a call, since its slots live in the store. load sets the
 * question, its aliases and the shown flag together, and judge depends on all three.
 */
#include "game/data/QuizRun.hpp"

#include "game/data/AnswerCheck.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/resources/Resources.hpp"

namespace unveil::game {

LevelOrder QuizRun::order(Engine& engine) const {
  return LevelOrder(engine.store(), engine.random(), engine.log(), orderKeys_);
}

void QuizRun::openOrder(Engine& engine, int N, int solved) const { order(engine).BuildOrExtend(N, solved); }

int QuizRun::questionAt(Engine& engine, int level) const { return order(engine).QuestionAt(level - 1); }

DataReader::Question QuizRun::load(Engine& engine, int questionIndex) {
  DataReader::Question question =
      DataReader::ReadQuestion(engine.resources(), engine.log(), questionFile_, questionIndex);
  if (question.valid) {
    current_ = question;
    aliases_ = DataReader::ReadAliases(engine.resources(), engine.log(), aliasFile_, question.imageId);
    shown_ = true;
  } else {
    clear();
  }
  return question;
}

void QuizRun::clear() {
  current_ = {};
  aliases_.clear();
  shown_ = false;
}

AnswerCheck::Verdict QuizRun::judge(Engine& engine, std::string_view typed) const {
  if (!shown_) return AnswerCheck::Verdict::Wrong;
  return AnswerCheck::Judge(engine.culture(), typed, current_.names(), aliases_);
}

// The draw excludes N: at level 3 of 10 the level's own slot is 2 and the draw is 3 to 9, so
// levels 4 to 10. At level N that range would be empty. The question on screen stays until the
// caller loads the returned one.
int QuizRun::swapWithLater(Engine& engine, int level, int N) const {
  LevelOrder slots = order(engine);
  const int here = slots.QuestionAt(level - 1);
  const int drawn = engine.random().range(level, N);
  const int later = slots.QuestionAt(drawn);
  slots.SetQuestionAt(level - 1, later);
  slots.SetQuestionAt(drawn, here);
  return later;
}

void QuizRun::readAhead(Engine& engine, int nextLevel, int N) {
  // Dropped before the early return, so that past the last level no old picture is left.
  pictureAhead_.reset();
  if (nextLevel > N || !engine.renderer().drawsFrames()) return;
  if (auto path = DataReader::SkillsPictureOf(engine.resources(), questionFile_, questionAt(engine, nextLevel)))
    pictureAhead_ = engine.resources().decodeAhead(*path);
}

}  // namespace unveil::game
