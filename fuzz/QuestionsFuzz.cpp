// The question file as the game reads it, and the level order built over it: the first bytes
// choose the question count N, the first slot still to play and what the store held before (a
// sound earlier order or arbitrary slot values, as a damaged or edited store would), the rest is
// the file. Whatever they hold, the open slots must end up a permutation of unplayed questions.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.hpp"
#include "game/data/AnswerCheck.hpp"
#include "game/data/DataReader.hpp"
#include "game/data/LevelOrder.hpp"
#include "game/data/SingleScreenKeys.hpp"
#include "platform/log/Log.hpp"
#include "platform/random/Random.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Culture.hpp"

using namespace unveil;
using game::DataReader;
using game::LevelOrder;

namespace {

struct Bytes {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  unsigned next() { return at < size ? data[at++] : 0; }
  unsigned next16() { return next() | (next() << 8); }
};

void checkOpenSlots(const LevelOrder& order, int n, int firstOpen) {
  std::set<int> played;
  for (int s = 0; s < std::min(firstOpen, n); ++s) played.insert(order.QuestionAt(s));
  std::set<int> open;
  for (int s = std::max(firstOpen, 0); s < n; ++s) {
    const int q = order.QuestionAt(s);
    if (q < 0 || q >= n) fuzz::broken("an open slot holds a question outside the file's count");
    if (!open.insert(q).second) fuzz::broken("two open slots hold the same question");
    if (played.count(q)) fuzz::broken("an open slot holds a question already played");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in{data, size};
  const int n = static_cast<int>(in.next16() % 2048);
  const int firstOpen = static_cast<int>(in.next16() % 2100);
  const unsigned before = in.next();
  const int earlierN = static_cast<int>(in.next16() % 2048);
  std::vector<int> slots;
  if (before & 1) {
    for (unsigned k = 0, count = in.next() % 32; k < count; ++k) slots.push_back(static_cast<int>(in.next16()) - 4);
  }
  const std::string_view file = fuzz::text(data + in.at, size - in.at);
  fuzz::writeFile(fuzz::scratchDir() + "/MyData.txt", file);
  // The same bytes as the other names' file: its lines are cut the same way.
  fuzz::writeFile(fuzz::scratchDir() + "/Aliases.txt", file);

  Log log(LogOptions{false, ""});
  Resources resources({fuzz::scratchDir()}, log);
  auto store = PlayerStore::inMemory(log);
  Random random(size);
  LevelOrder order(*store, random, log, game::SingleScreenKeys::Order());
  if (before & 2) order.BuildOrExtend(earlierN);
  if (before & 1) {
    store->setInt("FirstGame", static_cast<int>(in.next16()) - 2);
    if (before & 4) store->setInt("ChampionsCount", static_cast<int>(in.next16()) - 2);
    for (size_t s = 0; s < slots.size(); ++s) order.SetQuestionAt(static_cast<int>(s), slots[s]);
  }
  order.BuildOrExtend(n, firstOpen);
  checkOpenSlots(order, n, firstOpen);

  const Culture culture(before & 8 ? "tr-TR" : "en-US");
  for (const auto& line : DataReader::Lines(file)) DataReader::GetLineStr(line);
  for (int s = 0; s < std::min(n, 8); ++s) {
    const DataReader::Question q =
        DataReader::ReadQuestion(resources, log, DataReader::kQuestionFile, order.QuestionAt(s));
    if (!q.valid) continue;
    game::AnswerCheck::Names names;
    for (size_t i = 0; i < names.size(); ++i) names[i] = q.field(i + 1);
    for (size_t i = 0; i < names.size(); ++i) game::AnswerCheck::IsRight(culture, q.field(i + 1), names);
    game::AnswerCheck::IsRight(culture, q.field(0), names);
    const game::AnswerCheck::Aliases aliases =
        DataReader::ReadAliases(resources, log, DataReader::kAliasFile, q.imageId);
    game::AnswerCheck::Judge(culture, q.field(0), names, aliases);
    for (const game::AnswerCheck::Alias& alias : aliases) game::AnswerCheck::Judge(culture, alias.name, names, aliases);
    // Edits are counted the same both ways, and a text is no edit from itself.
    const std::string& a = q.field(1);
    const std::string& b = q.field(2);
    if (game::AnswerCheck::EditDistance(a, b, 2) != game::AnswerCheck::EditDistance(b, a, 2))
      fuzz::broken("the edit distance differs by the order of its texts");
    if (game::AnswerCheck::EditDistance(a, a, 1) != 0) fuzz::broken("a text is an edit away from itself");
  }
  return 0;
}
