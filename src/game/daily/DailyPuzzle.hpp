#pragma once

#include <string>
#include <vector>

#include "game/data/DailyLog.hpp"
#include "game/data/QuizRun.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace unveil {
class Image;
class InputField;
class ScreenObject;
class Text;
}  // namespace unveil

namespace unveil::game {

// The daily puzzle: the champion of the local day (DailyRule), played like a level of the game
// scene, with covers bought with keys and the typed answer judged in any of the ten languages,
// but apart from the level order. A day is solved once; the reward is keys, fewer for each cover
// opened, and a part of it for a missed day played later from the calendar. Every change (a
// cover, a solve, a freeze spent) is written to the store in the frame it happens.
//
// The scene's three panels (the puzzle, the calendar, the statistics) are shown one at a time.
class DailyPuzzle : public Component {
  UNVEIL_COMPONENT(DailyPuzzle)

 public:
  static constexpr int kCovers = 4;
  static constexpr const char* kWrongTerm = "WRONG_ANSWER_TEXT";
  static constexpr const char* kAlmostTerm = "ANSWER_ALMOST_TEXT";
  static constexpr const char* kNoKeysTerm = "NOT_ENOUGH_KEYS_TEXT";

  // Keys for a solve with no cover opened, and how many fewer for each cover opened, never under
  // MinRewardKeys; a missed day played later pays LateRewardPercent of that.
  int RewardKeys = 5;
  int KeysLessPerCover = 1;
  int MinRewardKeys = 1;
  int LateRewardPercent = 50;
  // Keys for one cover.
  int CoverPrice = 1;
  // The scene Back leads to when the puzzle was not opened from a menu.
  std::string BackScene = "MainMenu";

  Ref<Image> MyPictureImage;
  // The four covers over the picture, in the order Q, W, E, R.
  std::vector<Ref<ScreenObject>> Covers;
  Ref<InputField> PlayerAnswerText;
  Ref<ScreenObject> AnswerArea;
  Ref<Text> DayText;
  Ref<Text> StreakText;
  Ref<Text> FreezesText;
  Ref<Text> KeysText;
  Ref<Text> MessageText;
  Ref<ScreenObject> ResultPanel;
  Ref<Text> ResultText;
  Ref<Text> ChampionText;
  Ref<Text> ResultNote;
  Ref<ScreenObject> ShareButton;
  // Left empty here: the place under the result for a line about the champion.
  Ref<ScreenObject> LegendLine;
  Ref<ScreenObject> PuzzlePanel;
  Ref<ScreenObject> CalendarPanel;
  Ref<ScreenObject> StatisticsPanel;

  void OpenCover(int cover);
  void OnDoneButton();
  // Copies the result of the day on screen: its date, the covers opened, the streak; never the
  // answer.
  void Share();
  // Plays (or shows, once solved) local day `day`, from the first day of the calendar to today.
  void PlayDay(int day);
  void ShowPuzzle();
  void ShowCalendar();
  void ShowStatistics();
  void Back();

  // The local day now, by the calendar clock and its zone.
  int today() const;
  int dayOnScreen() const { return day_; }
  int coversOpen() const;
  int rewardFor(int covers, bool onTime) const;
  std::string shareText() const;

 protected:
  void onStart() override;
  void update() override;

 private:
  void openToday();
  void loadDay(int day);
  void showDay();
  void showHeader();
  void showPanel(ScreenObject* panel);
  void say(const std::string& text);

  int day_ = DailyLog::kNoDay;
  int today_ = DailyLog::kNoDay;
  int rosterSize_ = 0;
  int mask_ = 0;
  int freezesSpent_ = 0;
  int lastReward_ = -1;
  QuizRun run_{LevelOrder::Keys{}, DataReader::kQuestionFile};
};

}  // namespace unveil::game
