#pragma once

#include <map>
#include <set>

namespace unveil {
class PlayerStore;
}

namespace unveil::game {

// The daily puzzle's record: the days solved, the missed days a freeze covered, the freezes held
// and the best streak. The streak is read from the record, never counted up, so it holds through
// travel and a clock moved back: a day is the player's local date when they solve it, and a day
// once kept (solved on the day, or frozen) stays kept.
//
// The streak is the run of kept days ending at the last kept day, while that day is today or
// yesterday (or later, when the clock was moved back). Every kStreakPerFreeze days of a run earn
// a freeze, at most kMaxFreezes held. Opening the puzzle on a day after a gap of missed days
// spends one freeze per missed day when the freezes cover the whole gap; when they cannot save the
// streak they are kept for the next one. A missed day solved later from the calendar is recorded
// as solved late: it does not mend the streak.
class DailyLog {
 public:
  static constexpr int kStreakPerFreeze = 7;
  static constexpr int kMaxFreezes = 2;
  static constexpr int kNoDay = -2147483647;

  struct Solve {
    int covers = 0;
    bool onTime = false;
  };
  std::map<int, Solve> solved;
  std::set<int> frozen;
  int freezes = 0;
  int best = 0;
  int start = kNoDay;

  enum class Outcome { OnTime, Late, AlreadySolved, NotYet };

  // The player opens the puzzle on local day `today`: the calendar starts, and a gap of missed
  // days since the last kept day takes freezes. Returns how many freezes were spent.
  int open(int today);
  // Day `day` solved on local day `today` with `covers` covers opened.
  Outcome solve(int day, int today, int covers);

  int streak(int today) const;
  bool kept(int day) const;
  bool isSolved(int day) const { return solved.count(day) != 0; }
  int lastKept() const;
  int solvedCount() const { return static_cast<int>(solved.size()); }

  static DailyLog read(const PlayerStore& store);
  // Writes every key of the record and the streak as of `today`.
  void write(PlayerStore& store, int today) const;
};

}  // namespace unveil::game
