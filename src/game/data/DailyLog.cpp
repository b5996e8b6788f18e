/*
 * Keeps the daily puzzle's record in memory and turns it into store text and back. Opening a day
 * may spend freezes on the gap before it, solving a day adds it to the record, and both work from
 * the days kept so far instead of a running counter. Nothing here saves a change by itself, so a
 * caller reads the record, opens or solves, and then writes it.
 */
#include "game/data/DailyLog.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/DailyKeys.hpp"
#include "platform/store/PlayerStore.hpp"

namespace unveil::game {

namespace {

// The fields of a record written by write(): entries cut at '/', numbers at ':'. A field that is
// no number (a store edited by hand) drops its entry.
std::vector<std::vector<long long>> entries(std::string_view text) {
  std::vector<std::vector<long long>> out;
  while (!text.empty()) {
    const size_t slash = text.find('/');
    std::string_view entry = text.substr(0, slash);
    text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
    std::vector<long long> fields;
    bool good = !entry.empty();
    while (good && !entry.empty()) {
      const size_t colon = entry.find(':');
      const std::string_view field = entry.substr(0, colon);
      long long v = 0;
      auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
      // The whole field has to be a number: "12x" stops early and drops the entry.
      good = ec == std::errc() && end == field.data() + field.size();
      fields.push_back(v);
      entry = colon == std::string_view::npos ? std::string_view() : entry.substr(colon + 1);
    }
    if (good) out.push_back(std::move(fields));
  }
  return out;
}

// Leaving out both ends keeps kNoDay free as the mark for no day, and lets the day after a stored
// one still fit an int.
bool inDayRange(long long v) { return v > DailyLog::kNoDay && v < 2147483647LL; }

}  // namespace

bool DailyLog::kept(int day) const {
  if (frozen.count(day)) return true;
  auto it = solved.find(day);
  return it != solved.end() && it->second.onTime;
}

int DailyLog::lastKept() const {
  // Both containers are sorted by day, so only the latest on-time day and the latest frozen day
  // can be the answer.
  const auto onTime = std::find_if(solved.rbegin(), solved.rend(), [](const auto& s) { return s.second.onTime; });
  int last = onTime == solved.rend() ? kNoDay : onTime->first;
  if (!frozen.empty()) last = std::max(last, *frozen.rbegin());
  return last;
}

int DailyLog::streak(int today) const {
  const int last = lastKept();
  // With days 10 to 12 kept, today 13 still gives a run of 3 and today 14 gives 0.
  if (last == kNoDay || static_cast<long long>(today) > static_cast<long long>(last) + 1) return 0;
  int run = 0;
  for (int d = last; d > kNoDay && kept(d); --d) ++run;
  return run;
}

int DailyLog::open(int today) {
  if (start == kNoDay || today < start) start = std::min(start == kNoDay ? today : start, today);
  const int last = lastKept();
  if (last == kNoDay) return 0;
  const long long gap = static_cast<long long>(today) - last - 1;
  // Last kept day 10 and today 13 leave a gap of 2, days 11 and 12: two freezes cover it, while a
  // single one stays unspent. A second call on the same day finds no gap and spends nothing.
  if (gap <= 0 || gap > freezes) return 0;
  for (int d = last + 1; d < today; ++d) frozen.insert(d);
  freezes -= static_cast<int>(gap);
  return static_cast<int>(gap);
}

DailyLog::Outcome DailyLog::solve(int day, int today, int covers) {
  if (day > today) return Outcome::NotYet;
  if (isSolved(day)) return Outcome::AlreadySolved;
  const bool onTime = day == today;
  // Must be taken before the day is added, so the two runs can be compared: going from 6 to 7
  // earns a freeze, from 7 to 8 none.
  const int before = streak(today);
  solved[day] = {std::clamp(covers, 0, 4), onTime};
  if (start == kNoDay || day < start) start = day;
  if (!onTime) return Outcome::Late;
  const int after = streak(today);
  const int earned = after / kStreakPerFreeze - before / kStreakPerFreeze;
  if (earned > 0) freezes = std::min(kMaxFreezes, freezes + earned);
  best = std::max(best, after);
  return Outcome::OnTime;
}

DailyLog DailyLog::read(const PlayerStore& store) {
  DailyLog log;
  // A day listed twice keeps its last entry.
  for (const auto& e : entries(store.getString(DailyKeys::Solved)))
    if (e.size() == 3 && inDayRange(e[0]))
      log.solved[static_cast<int>(e[0])] = {static_cast<int>(std::clamp(e[1], 0LL, 4LL)), e[2] != 0};
  for (const auto& e : entries(store.getString(DailyKeys::Frozen)))
    if (e.size() == 1 && inDayRange(e[0])) log.frozen.insert(static_cast<int>(e[0]));
  log.freezes = std::clamp(store.getInt(DailyKeys::Freezes, 0), 0, kMaxFreezes);
  log.best = std::max(0, store.getInt(DailyKeys::BestStreak, 0));
  log.start = store.hasKey(DailyKeys::Start) ? store.getInt(DailyKeys::Start) : kNoDay;
  return log;
}

void DailyLog::write(PlayerStore& store, int today) const {
  std::string s;
  for (const auto& [day, solve] : solved)
    s += std::to_string(day) + ":" + std::to_string(solve.covers) + ":" + (solve.onTime ? "1" : "0") + "/";
  std::string f;
  for (int day : frozen) f += std::to_string(day) + "/";
  store.setString(DailyKeys::Solved, s);
  store.setString(DailyKeys::Frozen, f);
  store.setInt(DailyKeys::Freezes, freezes);
  store.setInt(DailyKeys::BestStreak, best);
  store.setInt(DailyKeys::Streak, streak(today));
  // An unset start is not written, so kNoDay never lands in the store as if it were a day.
  if (start != kNoDay) store.setInt(DailyKeys::Start, start);
}

}  // namespace unveil::game
