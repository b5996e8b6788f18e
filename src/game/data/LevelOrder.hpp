#pragma once

#include <string>
#include <string_view>

namespace unveil {
class Log;
class PlayerStore;
class Random;
}  // namespace unveil

namespace unveil::game {

// The shuffled, persisted order in which the questions are played: slot s (level s + 1) holds a
// question index (a line number of the question file), one player-store key a slot. Built once,
// then kept in step with the question count N every time a game is opened.
class LevelOrder {
 public:
  // The keys of one order; the single-screen game and the game scene each keep their own
  // (SingleScreenKeys::Order, GameSceneKeys::Order).
  struct Keys {
    std::string firstGame;   // non-zero once built; holds the N it was built for
    std::string count;       // the N it was built or last extended for
    std::string slotPrefix;  // followed by the slot number in decimal
  };
  LevelOrder(PlayerStore& store, Random& random, Log& log, Keys keys);

  // Builds the order on first use (a full shuffle of 0..N-1), or brings it in step with N.
  // Slots before `firstOpenSlot` were played and keep their questions; every slot from there
  // to N-1 ends up with a question of its own below N:
  //  - grown (count below N, or no count): the new slots get the questions no slot holds,
  //    smallest first, so a growth by one writes just slot N-1 = N-1;
  //  - shrunk, or a slot still to play holding a question an earlier slot holds: that slot
  //    gets a question no slot holds, smallest first, in slot order;
  //  - a sound order with the same N: nothing is written.
  // The count becomes N. N = 0 writes both marks as 0, so the order is built again next start.
  void BuildOrExtend(int N, int firstOpenSlot = 0);

  // The question at `slot`; a slot never written reads as question 0.
  int QuestionAt(int slot) const;
  void SetQuestionAt(int slot, int questionIndex);
  std::string SlotKey(int slot) const;
  const Keys& keys() const { return keys_; }

 private:
  void Build(int N);
  void Mend(int oldCount, int N, int firstOpen);

  PlayerStore& store_;
  Random& random_;
  Log& log_;
  Keys keys_;
};

}  // namespace unveil::game
