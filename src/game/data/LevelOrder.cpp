#include "game/data/LevelOrder.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/log/Log.hpp"
#include "platform/random/Random.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil::game {

LevelOrder::LevelOrder(PlayerStore& store, Random& random, Log& log, Keys keys)
    : store_(store), random_(random), log_(log), keys_(std::move(keys)) {}

std::string LevelOrder::SlotKey(int slot) const { return keys_.slotPrefix + std::to_string(slot); }

int LevelOrder::QuestionAt(int slot) const { return store_.getInt(SlotKey(slot), 0); }

void LevelOrder::SetQuestionAt(int slot, int questionIndex) { store_.setInt(SlotKey(slot), questionIndex); }

void LevelOrder::BuildOrExtend(int N, int firstOpenSlot) {
  if (N < 0) {
    log_.warning("level order: question count " + std::to_string(N) + " is negative; read as 0");
    N = 0;
  }
  if (store_.getInt(keys_.firstGame, 0) == 0) {
    Build(N);
    return;
  }
  // An order built before the count was kept: the build mark holds the count it was built for.
  const bool counted = store_.hasKey(keys_.count);
  const int oldCount = counted ? store_.getInt(keys_.count, 0) : store_.getInt(keys_.firstGame, 0);
  Mend(std::max(oldCount, 0), N, std::max(firstOpenSlot, 0));
  if (!counted || oldCount != N) store_.setInt(keys_.count, N);
}

// Every position swaps with a draw from the whole range (not only the positions after it).
void LevelOrder::Build(int N) {
  std::vector<int> order(static_cast<size_t>(N));
  for (int i = 0; i < N; ++i) order[static_cast<size_t>(i)] = i;
  for (int i = 0; i < N; ++i) {
    const int r = random_.range(0, N);
    std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(r)]);
  }
  for (int i = 0; i < N; ++i) SetQuestionAt(i, order[static_cast<size_t>(i)]);
  store_.setInt(keys_.firstGame, N);
  store_.setInt(keys_.count, N);
}

// Slots before `firstOpen` were played: they keep what was asked there, even a question past
// the new end, so that question is not asked again when the file grows back. Every slot still
// to come must hold its own question below N; one that does not (past the end after a shrink,
// the same question as an earlier slot, or a slot new with growth) gets, in slot order, the
// questions no slot holds, smallest first. So growth by one writes just slot N-1 = N-1, and an
// order that is already sound is not written at all.
void LevelOrder::Mend(int oldCount, int N, int firstOpen) {
  const int written = std::min(oldCount, N);
  std::vector<bool> held(static_cast<size_t>(N), false);
  std::vector<int> toFill;
  for (int slot = 0; slot < written; ++slot) {
    const int q = QuestionAt(slot);
    const bool inRange = q >= 0 && q < N;
    if (slot < firstOpen) {
      if (inRange) held[static_cast<size_t>(q)] = true;
    } else if (inRange && !held[static_cast<size_t>(q)]) {
      held[static_cast<size_t>(q)] = true;
    } else {
      toFill.push_back(slot);
    }
  }
  const size_t mended = toFill.size();
  for (int slot = written; slot < N; ++slot) toFill.push_back(slot);
  size_t next = 0;
  for (int q = 0; q < N && next < toFill.size(); ++q) {
    if (!held[static_cast<size_t>(q)]) SetQuestionAt(toFill[next++], q);
  }
  if (mended > 0) {
    log_.info("level order: " + std::to_string(mended) + " slot(s) still to play held a question past the last (" +
              std::to_string(N) + ") or one held before; given questions no slot held");
  }
}

}  // namespace unveil::game
