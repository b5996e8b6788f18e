#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

class DailyPuzzle;

// The daily puzzle's month view: six weeks of day cells from Monday, each day since the player
// started marked solved (with the covers opened), solved late, frozen or missed, and today
// outlined. A day of the calendar plays it (or shows it once solved); earlier months are reached
// back to the month the player started in.
//
// The cells are the children "Day0" .. "Day41" of `Cells`, each with a "Number" and a "Mark" label.
class DailyCalendar : public Component {
  UNVEIL_COMPONENT(DailyCalendar)

 public:
  static constexpr int kCells = 42;

  Ref<DailyPuzzle> Puzzle;
  Ref<Text> MonthText;
  Ref<ScreenObject> Cells;
  Ref<ScreenObject> PrevMonthButton;
  Ref<ScreenObject> NextMonthButton;

  void PrevMonth();
  void NextMonth();
  void PickCell(int cell);

  // The local day in cell `cell` of the month shown.
  int dayInCell(int cell) const;
  int year() const { return year_; }
  int month() const { return month_; }

 protected:
  void onEnable() override;

 private:
  void show();
  void moveMonth(int by);

  int year_ = 0;
  int month_ = 0;
};

}  // namespace unveil::game
