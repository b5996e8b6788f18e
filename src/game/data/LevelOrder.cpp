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

void LevelOrder::BuildOrExtend(int N) {
  if (N < 0) {
    log_.warning("level order: question count " + std::to_string(N) + " is negative; read as 0");
    N = 0;
  }
  if (store_.getInt(keys_.firstGame, 0) == 0) {
    Build(N);
    return;
  }
  // An order built before the count was kept: the build mark holds the count it was built for.
  const int oldCount = store_.hasKey(keys_.count) ? store_.getInt(keys_.count, 0) : store_.getInt(keys_.firstGame, 0);
  if (!store_.hasKey(keys_.count) || oldCount < N) {
    Grow(oldCount, N);
  } else if (oldCount > N) {
    Shrink(N);
  }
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

// New questions go last, each into its own new slot, so none of them is left unasked.
void LevelOrder::Grow(int oldCount, int N) {
  const int first = std::clamp(oldCount, 0, std::max(N - 1, 0));
  for (int slot = first; slot < N; ++slot) SetQuestionAt(slot, slot);
  store_.setInt(keys_.count, N);
}

// Fewer questions than the order was made for: a slot pointing past the last question gets a
// question no slot holds yet, so every level 1..N still has a question and none is asked twice.
void LevelOrder::Shrink(int N) {
  std::vector<bool> held(static_cast<size_t>(N), false);
  std::vector<int> badSlots;
  for (int slot = 0; slot < N; ++slot) {
    const int q = QuestionAt(slot);
    if (q >= 0 && q < N && !held[static_cast<size_t>(q)]) {
      held[static_cast<size_t>(q)] = true;
    } else if (q < 0 || q >= N) {
      badSlots.push_back(slot);
    }
  }
  size_t next = 0;
  for (int q = 0; q < N && next < badSlots.size(); ++q) {
    if (!held[static_cast<size_t>(q)]) SetQuestionAt(badSlots[next++], q);
  }
  store_.setInt(keys_.count, N);
  if (!badSlots.empty()) {
    log_.info("level order: question count fell to " + std::to_string(N) + "; " + std::to_string(badSlots.size()) +
              " slot(s) given questions below it");
  }
}

}  // namespace unveil::game
