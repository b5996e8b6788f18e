/*
 * Runs one day's puzzle: picks the question, sells covers for keys, judges the typed answer and
 * pays the reward. The player store carries the lasting state, and methods read a fresh DailyLog
 * from it when they need one; day_, mask_ and lastReward_ describe the puzzle on screen. openToday
 * settles the log for a new day, loadDay sets up the question and showDay draws it; buying a cover
 * or solving ends in showDay again. rosterSize_ has to be set before the first loadDay, since the
 * question is derived from it.
 */
#include "game/daily/DailyPuzzle.hpp"

#include <algorithm>
#include <optional>

#include "game/data/Balances.hpp"
#include "game/data/ChampionName.hpp"
#include "game/data/DailyDate.hpp"
#include "game/data/DailyKeys.hpp"
#include "game/data/DailyRule.hpp"
#include "game/data/LegendTable.hpp"
#include "game/data/PlayerStats.hpp"
#include "platform/core/ScreenObject.hpp"
#include "platform/engine/Clipboard.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/log/Log.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Declaration.hpp"
#include "platform/store/PlayerStore.hpp"
#include "platform/text/Localization.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace unveil::game {

namespace {

void setText(const Ref<Text>& label, const std::string& text) {
  if (label && label->text() != text) label->setText(text);
}

void show(const Ref<ScreenObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

int DailyPuzzle::today() const {
  const Clock& clock = engine().clock();
  return DailyDate::localDay(clock.wallTime(), clock.utcOffset);
}

void DailyPuzzle::onStart() {
  if (auto text = engine().resources().loadText(DataReader::kQuestionFile)) rosterSize_ = DailyRule::rosterOf(*text);
  openToday();
  showPanel(PuzzlePanel.get());
}

// The day turns while the game is open: today's puzzle becomes the new day's.
void DailyPuzzle::update() {
  // today_ is the day last opened; openToday moves it on, so each change of day is handled once.
  if (today() == today_) return;
  const bool wasToday = day_ == today_;
  openToday();
  if (!wasToday) showDay();
}

void DailyPuzzle::openToday() {
  today_ = today();
  PlayerStore& store = engine().store();
  DailyLog log = DailyLog::read(store);
  freezesSpent_ = log.open(today_);
  if (freezesSpent_ > 0)
    engine().log().info("DailyPuzzle: " + std::to_string(freezesSpent_) +
                        " freeze(s) kept the streak over missed days");
  // Saved before loadDay, because the drawing at its end reads the log from the store again and
  // would miss what open changed.
  log.write(store, today_);
  loadDay(today_);
}

void DailyPuzzle::loadDay(int day) {
  day_ = day;
  // -1 means no reward was paid in this view, and showDay then picks the result text without keys.
  // Zero can't mark this, since a reward of 0 is possible.
  lastReward_ = -1;
  PlayerStore& store = engine().store();
  // The covers bought on this day stay open across a restart; another day's are forgotten.
  if (store.getInt(DailyKeys::PlayDay, DailyLog::kNoDay) == day) {
    // One bit for each open cover, cut to the low four: a stored 5 (binary 0101) means covers 0
    // and 2 are open, and a stray 21 (10101) is read as 5 too.
    mask_ = store.getInt(DailyKeys::Covers, 0) & 0xF;
  } else {
    mask_ = 0;
    store.setInt(DailyKeys::PlayDay, day);
    store.setInt(DailyKeys::Covers, 0);
  }
  const int question = DailyRule::questionOf(day, rosterSize_);
  const DataReader::Question q = run_.load(engine(), question);
  if (MyPictureImage) {
    const bool found =
        q.valid && MyPictureImage->setPicturePath(std::string(DataReader::kSkillsPicturePrefix) + q.field(0));
    // Switched off when the question is invalid or its picture isn't found, so the picture of the
    // day shown before doesn't stay under the covers.
    MyPictureImage->setEnabled(found);
  }
  if (PlayerAnswerText) PlayerAnswerText->setText("");
  say("");
  showDay();
}

int DailyPuzzle::coversOpen() const {
  int n = 0;
  // Adds up the bits: a mask of 11 (binary 1011) gives 3.
  for (int i = 0; i < kCovers; ++i) n += (mask_ >> i) & 1;
  return n;
}

int DailyPuzzle::rewardFor(int covers, bool onTime) const {
  // The minimum applies before the late cut, so a late reward can fall below it. With RewardKeys
  // 50, KeysLessPerCover 10, MinRewardKeys 15 and LateRewardPercent 50, four covers give 15 on
  // time (50 - 40 is under the minimum) and 7 late, as the division drops the half. The long long
  // keeps the products from overflowing an int.
  const long long full = std::max<long long>(
      MinRewardKeys, static_cast<long long>(RewardKeys) - static_cast<long long>(KeysLessPerCover) * covers);
  return static_cast<int>(onTime ? full : full * LateRewardPercent / 100);
}

void DailyPuzzle::showDay() {
  const DailyLog log = DailyLog::read(engine().store());
  const auto solved = log.solved.find(day_);
  const bool done = solved != log.solved.end();
  Localization& terms = engine().localization();
  setText(DayText, terms.term(day_ == today_ ? "DAILY_TODAY_TEXT" : "DAILY_PAST_DAY_TEXT", {DailyDate::format(day_)}));
  // A solved day shows its whole picture.
  for (size_t i = 0; i < Covers.size(); ++i) show(Covers[i], !done && !((mask_ >> i) & 1));
  show(AnswerArea, !done);
  show(ResultPanel, done);
  show(ShareButton, done);
  // The champion's legend, in the interface language; none (the file or the text missing) hides it.
  std::optional<std::string> legend;
  // Looked up for a solved day only, so the legend can't give the champion away while the answer
  // is still open.
  if (done) {
    legend = LegendTable::Of(engine().resources(), engine().log(), LegendTable::kLegendFile, run_.current().imageId,
                             terms.currentLanguage());
  }
  if (Text* line = LegendLine ? LegendLine->get<Text>() : nullptr; line && legend) line->setPlainText(*legend);
  show(LegendLine, legend.has_value());
  if (done) {
    const int covers = solved->second.covers;
    setText(ResultText, lastReward_ >= 0 ? terms.term("DAILY_SOLVED_REWARD_TEXT",
                                                      {std::to_string(covers), std::to_string(lastReward_)})
                                         : terms.term("DAILY_SOLVED_TEXT", {std::to_string(covers)}));
    // Escaped so that markup characters in a name are shown as text instead of being read as tags.
    setText(ChampionText, RichText::escape(ChampionName::in(run_.current().fields, terms.currentLanguage())));
    setText(ResultNote, terms.term(solved->second.onTime ? "DAILY_COME_BACK_TEXT" : "DAILY_LATE_NOTE_TEXT"));
  }
  showHeader();
}

void DailyPuzzle::showHeader() {
  PlayerStore& store = engine().store();
  const DailyLog log = DailyLog::read(store);
  Localization& terms = engine().localization();
  // Counted up to today_, not day_, so the header stays the same while a past day is on screen.
  setText(StreakText, terms.term("DAILY_STREAK_TEXT", {std::to_string(log.streak(today_))}));
  setText(FreezesText,
          terms.term("DAILY_FREEZES_TEXT", {std::to_string(log.freezes), std::to_string(DailyLog::kMaxFreezes)}));
  setText(KeysText, std::to_string(store.getInt(Balances::kKeys, 0)));
}

void DailyPuzzle::say(const std::string& text) { setText(MessageText, text); }

void DailyPuzzle::OpenCover(int cover) {
  // A cover that is already open is refused here, before the price, so it can't be paid for twice.
  if (cover < 0 || cover >= kCovers || ((mask_ >> cover) & 1)) return;
  PlayerStore& store = engine().store();
  if (DailyLog::read(store).isSolved(day_)) return;
  const int keys = store.getInt(Balances::kKeys, 0);
  if (keys < CoverPrice) {
    say(engine().localization().term(kNoKeysTerm));
    return;
  }
  Balances::spend(store, Balances::kKeys, CoverPrice);
  PlayerStats::keysUsed(store, CoverPrice);
  mask_ |= 1 << cover;
  // Saved at once, so a paid cover survives a restart. The day goes with the mask because loadDay
  // takes the stored covers only when PlayDay matches.
  store.setInt(DailyKeys::PlayDay, day_);
  store.setInt(DailyKeys::Covers, mask_);
  say("");
  showDay();
}

void DailyPuzzle::OnDoneButton() {
  PlayerStore& store = engine().store();
  DailyLog log = DailyLog::read(store);
  // A solved day stops here, so its reward is paid once; without a shown question there is nothing
  // to judge.
  if (log.isSolved(day_) || !run_.shown()) return;
  const std::string typed = PlayerAnswerText ? PlayerAnswerText->text() : std::string();
  const AnswerCheck::Verdict verdict = run_.judge(engine(), typed);
  // A near miss gets its own message and isn't counted as a wrong answer in the statistics.
  if (verdict == AnswerCheck::Verdict::Almost) {
    say(engine().localization().term(kAlmostTerm));
    return;
  }
  if (verdict == AnswerCheck::Verdict::Wrong) {
    PlayerStats::wrongAnswer(store);
    say(engine().localization().term(kWrongTerm));
    return;
  }
  const int covers = coversOpen();
  const DailyLog::Outcome outcome = log.solve(day_, today_, covers);
  // For other outcomes the log isn't written, and no statistics or keys are added.
  if (outcome != DailyLog::Outcome::OnTime && outcome != DailyLog::Outcome::Late) return;
  // The log must be in the store before showDay runs, as it reads the log again to see whether the
  // day is solved.
  log.write(store, today_);
  PlayerStats::rightAnswer(store, run_.current().imageId);
  PlayerStats::solvedWithCovers(store, covers);
  // Set before showDay, which shows the amount in the result text.
  lastReward_ = rewardFor(covers, outcome == DailyLog::Outcome::OnTime);
  Balances::add(store, Balances::kKeys, lastReward_);
  engine().log().info("DailyPuzzle: " + DailyDate::format(day_) + " solved" +
                      (outcome == DailyLog::Outcome::Late ? " late" : "") + " with " + std::to_string(covers) +
                      " covers, " + std::to_string(lastReward_) + " keys");
  say("");
  showDay();
}

std::string DailyPuzzle::shareText() const {
  const DailyLog log = DailyLog::read(engine().store());
  const auto solved = log.solved.find(day_);
  if (solved == log.solved.end()) return {};
  Localization& terms = engine().localization();
  std::string row;
  // The squares tell how many covers were opened, not which: with 2 covers the first two are
  // orange and the rest black.
  for (int i = 0; i < kCovers; ++i) row += i < solved->second.covers ? "\U0001F7E7" : "\u2B1B";
  row += " \u2705";
  return terms.term("DAILY_SHARE_TEXT", {DailyDate::format(day_)}) + "\n" + row + "\n" +
         terms.term("DAILY_STREAK_TEXT", {std::to_string(log.streak(today_))});
}

void DailyPuzzle::Share() {
  const std::string text = shareText();
  if (text.empty()) return;
  engine().clipboard().copy(text);
  say(engine().localization().term("DAILY_COPIED_TEXT"));
}

void DailyPuzzle::PlayDay(int day) {
  const DailyLog log = DailyLog::read(engine().store());
  // With no start day in the log only the upper limit holds; days after today_ are refused either
  // way.
  if (day > today_ || (log.start != DailyLog::kNoDay && day < log.start)) {
    engine().log().warning("DailyPuzzle: " + DailyDate::format(day) + " is not a day of the calendar");
    return;
  }
  loadDay(day);
  showPanel(PuzzlePanel.get());
}

void DailyPuzzle::showPanel(ScreenObject* panel) {
  // The panels exclude each other: the one given is shown and the others are hidden. A null panel
  // hides them all.
  for (ScreenObject* p : {PuzzlePanel.get(), CalendarPanel.get(), StatisticsPanel.get()})
    if (p) p->setActive(p == panel);
}

void DailyPuzzle::ShowPuzzle() {
  // Today's puzzle isn't loaded again when it is already the current one, since loadDay would
  // clear the typed answer and the message.
  if (day_ != today_) loadDay(today_);
  showPanel(PuzzlePanel.get());
}

void DailyPuzzle::ShowCalendar() { showPanel(CalendarPanel.get()); }
void DailyPuzzle::ShowStatistics() { showPanel(StatisticsPanel.get()); }

void DailyPuzzle::Back() {
  std::string scene = engine().store().getString(DailyKeys::ReturnScene, BackScene);
  // A stored "Daily" would lead back into this same scene, so it falls back to BackScene just as
  // an empty name does.
  if (scene.empty() || scene == "Daily") scene = BackScene;
  if (!engine().world().loadScene(scene))
    engine().log().warning("DailyPuzzle: there is no scene " + scene + " to go back to");
}

void DailyPuzzle::declare(Declaration<DailyPuzzle>& d) {
  d.field(UNVEIL_MEMBER(RewardKeys)).range(0, 1000);
  d.field(UNVEIL_MEMBER(KeysLessPerCover)).range(0, 1000);
  d.field(UNVEIL_MEMBER(MinRewardKeys)).range(0, 1000);
  // At 100 or less, a late solve can't pay more than one on the day with the same covers.
  d.field(UNVEIL_MEMBER(LateRewardPercent)).range(0, 100);
  d.field(UNVEIL_MEMBER(CoverPrice)).range(0, 1000);
  d.field(UNVEIL_MEMBER(BackScene));
  d.ref(UNVEIL_MEMBER(MyPictureImage));
  d.ref(UNVEIL_MEMBER(Covers));
  d.ref(UNVEIL_MEMBER(PlayerAnswerText));
  d.ref(UNVEIL_MEMBER(AnswerArea));
  d.ref(UNVEIL_MEMBER(DayText));
  d.ref(UNVEIL_MEMBER(StreakText));
  d.ref(UNVEIL_MEMBER(FreezesText));
  d.ref(UNVEIL_MEMBER(KeysText));
  d.ref(UNVEIL_MEMBER(MessageText));
  d.ref(UNVEIL_MEMBER(ResultPanel));
  d.ref(UNVEIL_MEMBER(ResultText));
  d.ref(UNVEIL_MEMBER(ChampionText));
  d.ref(UNVEIL_MEMBER(ResultNote));
  d.ref(UNVEIL_MEMBER(ShareButton));
  d.ref(UNVEIL_MEMBER(LegendLine));
  d.ref(UNVEIL_MEMBER(PuzzlePanel));
  d.ref(UNVEIL_MEMBER(CalendarPanel));
  d.ref(UNVEIL_MEMBER(StatisticsPanel));
  d.op(UNVEIL_MEMBER(OpenCover));
  d.op(UNVEIL_MEMBER(OnDoneButton));
  d.op(UNVEIL_MEMBER(Share));
  d.op(UNVEIL_MEMBER(PlayDay));
  d.op(UNVEIL_MEMBER(ShowPuzzle));
  d.op(UNVEIL_MEMBER(ShowCalendar));
  d.op(UNVEIL_MEMBER(ShowStatistics));
  d.op(UNVEIL_MEMBER(Back));
}

UNVEIL_REGISTER_COMPONENT(DailyPuzzle)

}  // namespace unveil::game
