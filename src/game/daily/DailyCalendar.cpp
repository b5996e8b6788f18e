/*
 * Draws one month of the daily log as a grid of cells and passes a picked day on to DailyPuzzle.
 * The month shown is held in year_ and month_; enabling the view sets it to today's month, the
 * month buttons move it one step, and show redraws everything from a fresh read of the log. Cells
 * and days are tied by dayInCell alone, which drawing and picking share, so a press plays the day
 * that was drawn. Without a linked Puzzle there is no today, and drawing, picking and moving
 * forward do nothing.
 */
#include "game/daily/DailyCalendar.hpp"

#include <string>

#include "game/daily/DailyPuzzle.hpp"
#include "game/data/DailyDate.hpp"
#include "game/data/DailyLog.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Declaration.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

namespace {

// The cell colours: solved on the day, solved late, frozen, missed, outside the calendar.
const Color kSolved = Color::hex("#e9b949");
const Color kLate = Color::hex("#a08a52");
const Color kFrozen = Color::hex("#6fa8dc");
const Color kMissed = Color::hex("#7a3b3b");
const Color kOpen = Color::hex("#3d4a63");
const Color kOutside = Color::hex("#ffffff18");
// The number of a solved day stands dark on its light cell.
const Color kInkOnSolved = Color::hex("#1b1a33");
const Color kInk = Color::hex("#f4efe2");

}  // namespace

// Each enabling returns to today's month, whatever month was left showing, and picks up days
// solved in the meantime.
void DailyCalendar::onEnable() {
  if (!Puzzle) return;
  const DailyDate::Civil now = DailyDate::civilOf(Puzzle->today());
  year_ = now.year;
  month_ = now.month;
  show();
}

int DailyCalendar::dayInCell(int cell) const {
  const int first = DailyDate::dayOf({year_, month_, 1});
  // Steps back from the 1st to the start of its week, then forward by the cell. If weekdayOf gives
  // 3 for the 1st, cell 0 is three days earlier and cell 3 is the 1st itself.
  return first - DailyDate::weekdayOf(first) + cell;
}

// The wrap handles one step across a year's end, so `by` must be -1 or 1: January 2025 with -1
// gives month 0, which becomes December 2024.
void DailyCalendar::moveMonth(int by) {
  int m = month_ + by;
  int y = year_;
  if (m < 1) {
    m = 12;
    --y;
  } else if (m > 12) {
    m = 1;
    ++y;
  }
  year_ = y;
  month_ = m;
  show();
}

// Back to the month the player started in, and on to this month.
void DailyCalendar::PrevMonth() {
  const DailyLog log = DailyLog::read(engine().store());
  // A 1st on or before the start day means the start lies in this month or later. With a start on
  // 10 March, April can go back but March can't.
  if (log.start == DailyLog::kNoDay || DailyDate::dayOf({year_, month_, 1}) <= log.start) return;
  moveMonth(-1);
}

void DailyCalendar::NextMonth() {
  if (!Puzzle) return;
  const DailyDate::Civil now = DailyDate::civilOf(Puzzle->today());
  // Year times 12 plus month gives months in a row across years: December 2024 is 24300 and
  // January 2025 is 24301.
  if (year_ * 12 + month_ >= now.year * 12 + now.month) return;
  moveMonth(1);
}

void DailyCalendar::PickCell(int cell) {
  if (!Puzzle || cell < 0 || cell >= kCells) return;
  const int day = dayInCell(cell);
  const DailyLog log = DailyLog::read(engine().store());
  // The same limits as inCalendar in show, checked again here because the operation can be called
  // without the cell's button.
  if (day > Puzzle->today() || log.start == DailyLog::kNoDay || day < log.start) return;
  Puzzle->PlayDay(day);
}

void DailyCalendar::show() {
  if (!Puzzle) return;
  const DailyLog log = DailyLog::read(engine().store());
  const int today = Puzzle->today();
  Localization& terms = engine().localization();
  if (MonthText)
    MonthText->setText(terms.term("DAILY_MONTH_" + std::to_string(month_) + "_TEXT", {std::to_string(year_)}));
  const DailyDate::Civil now = DailyDate::civilOf(today);
  if (NextMonthButton) NextMonthButton->setActive(year_ * 12 + month_ < now.year * 12 + now.month);
  if (PrevMonthButton)
    PrevMonthButton->setActive(log.start != DailyLog::kNoDay && DailyDate::dayOf({year_, month_, 1}) > log.start);
  if (!Cells) return;
  for (int i = 0; i < kCells; ++i) {
    ScreenObject* cell = Cells->findChild("Day" + std::to_string(i));
    if (!cell) continue;
    const int day = dayInCell(i);
    const DailyDate::Civil c = DailyDate::civilOf(day);
    // The month number alone is enough: 42 days in a row can't reach the same month of another
    // year.
    const bool inMonth = c.month == month_;
    const bool inCalendar = log.start != DailyLog::kNoDay && day >= log.start && day <= today;
    cell->setActive(inMonth);
    auto solved = log.solved.find(day);
    std::string mark;
    Color colour = kOutside;
    bool lit = false;
    if (inCalendar) {
      // Solved is tested before frozen, so a frozen day that was solved later shows as solved.
      if (solved != log.solved.end()) {
        colour = solved->second.onTime ? kSolved : kLate;
        mark = std::to_string(solved->second.covers);
        lit = true;
      } else if (log.frozen.count(day)) {
        colour = kFrozen;
      } else {
        // Today isn't missed yet, so it keeps the open colour until the day turns.
        colour = day == today ? kOpen : kMissed;
      }
    }
    if (Image* image = cell->get<Image>()) image->setColor(colour);
    if (Button* button = cell->get<Button>()) button->setInteractable(inCalendar);
    if (ScreenObject* outline = cell->findChild("Today")) outline->setActive(day == today);
    for (const char* label : {"Number", "Mark"}) {
      ScreenObject* o = cell->findChild(label);
      Text* t = o ? o->get<Text>() : nullptr;
      if (!t) continue;
      t->setText(label[0] == 'N' ? std::to_string(c.day) : mark);
      t->setColor(lit ? kInkOnSolved : kInk);
    }
  }
}

void DailyCalendar::declare(Declaration<DailyCalendar>& d) {
  d.ref(UNVEIL_MEMBER(Puzzle));
  d.ref(UNVEIL_MEMBER(MonthText));
  d.ref(UNVEIL_MEMBER(Cells));
  d.ref(UNVEIL_MEMBER(PrevMonthButton));
  d.ref(UNVEIL_MEMBER(NextMonthButton));
  d.op(UNVEIL_MEMBER(PrevMonth));
  d.op(UNVEIL_MEMBER(NextMonth));
  d.op(UNVEIL_MEMBER(PickCell));
}

UNVEIL_REGISTER_COMPONENT(DailyCalendar)

}  // namespace unveil::game
