/*
 * Turns the player store's notices into a band of words over the frame. Each update first runs
 * down the time of the words on show, then takes the store's news, which replaces the old words
 * and sets a new time. Drawing builds the text from the kept notices and reuses the last layout
 * while words and screen width stay the same. Once the loss at closing is shown, later news is
 * still taken from the store but no longer changes the band.
 */
#include "platform/engine/SaveNotice.hpp"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/core/World.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/TextEngine.hpp"
#include "platform/text/Localization.hpp"

namespace unveil {

namespace {

const char* termOf(StoreNotice::Kind kind) {
  switch (kind) {
    case StoreNotice::Kind::MovedAside: return "SAVE_MOVED_ASIDE_TEXT";
    case StoreNotice::Kind::NotOpened: return "SAVE_NOT_OPENED_TEXT";
    case StoreNotice::Kind::ReadOnly: return "SAVE_READ_ONLY_TEXT";
    case StoreNotice::Kind::DiskFull: return "SAVE_DISK_FULL_TEXT";
    case StoreNotice::Kind::CannotSave: return "SAVE_FAILED_TEXT";
    case StoreNotice::Kind::SavingAgain: return "SAVE_WORKS_AGAIN_TEXT";
  }
  // Reached only by a value outside the enumerators; without a default label, compilers can warn
  // when a new kind has no case.
  return "SAVE_FAILED_TEXT";
}

bool savingFails(StoreNotice::Kind kind) {
  return kind == StoreNotice::Kind::ReadOnly || kind == StoreNotice::Kind::DiskFull ||
         kind == StoreNotice::Kind::CannotSave;
}

// The file set aside lies next to the saved game, so its own name says enough on a phone's
// screen; the log has the whole path.
std::string shownName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

constexpr float kMargin = 40;
constexpr float kLongest = 600;  // the band's text, at most: a few lines
const Color kBand{0.08f, 0.08f, 0.1f, 0.88f};
const Color kInk{1, 1, 1, 1};

}  // namespace

SaveNotice::~SaveNotice() = default;

// The old words' time is charged before the news is taken, so new words start with their full
// time. A negative `remaining_` skips the countdown.
void SaveNotice::update(PlayerStore& store, double realSeconds) {
  if (remaining_ > 0 && (remaining_ -= realSeconds) <= 0) notices_.clear();
  std::vector<StoreNotice> news = store.takeNotices();
  if (news.empty() || lostAtClosing_) return;
  // The newest word replaces the one shown: "saved again" ends "cannot be saved".
  notices_ = std::move(news);
  const bool lasting =
      std::any_of(notices_.begin(), notices_.end(), [](const StoreNotice& n) { return savingFails(n.kind); });
  const bool onlyGoodNews = std::all_of(notices_.begin(), notices_.end(),
                                        [](const StoreNotice& n) { return n.kind == StoreNotice::Kind::SavingAgain; });
  // One failure among the notices keeps them all up; MovedAside with SavingAgain gets 10 seconds,
  // SavingAgain alone 4.
  remaining_ = lasting ? -1 : onlyGoodNews ? kSavedAgainSeconds : kOpeningSeconds;
}

double SaveNotice::secondsLeft() const {
  return shown() && remaining_ > 0 ? remaining_ : std::numeric_limits<double>::infinity();
}

// The single notice keeps `shown()` true; its kind is not what is read out, since `text()` checks
// the flag first.
void SaveNotice::showLostAtClosing() {
  lostAtClosing_ = true;
  notices_.assign(1, StoreNotice{StoreNotice::Kind::CannotSave, {}, {}});
  remaining_ = -1;
}

std::string SaveNotice::text() const {
  if (lostAtClosing_) return terms_.term("SAVE_LOST_AT_CLOSING_TEXT");
  std::string out;
  for (const StoreNotice& notice : notices_) {
    if (!out.empty()) out += "\n";
    out += terms_.term(termOf(notice.kind), {shownName(notice.file)});
  }
  return out;
}

void SaveNotice::draw(DrawList& list, TextEngine& engine, float screenWidth) {
  if (shown()) drawBand(list, engine, text(), laidOut_, screenWidth);
}

void SaveNotice::drawBand(DrawList& list, TextEngine& engine, const std::string& words, Band& laidOut,
                          float screenWidth) {
  if (!engine.available()) return;
  const float width = screenWidth - 2 * kMargin;
  if (!laidOut.block || words != laidOut.text || laidOut.width != screenWidth) {
    // Plain text: neither the translation nor the file's name is markup.
    TextStyle style;
    style.fontSize = 40;
    style.alignment = TextAnchor::UpperCenter;
    style.overflow = TextOverflow::Truncate;
    TextSpan span;
    span.text = words;
    laidOut.block = engine.layoutShared({span}, style, {width, kLongest});
    laidOut.text = words;
    laidOut.width = screenWidth;
  }
  // The height follows the text up to the cap: an extent of 120 gives a band of 200, and 900 gives
  // 680.
  list.fillRect({0, 0, screenWidth, std::min(laidOut.block->extent.y, kLongest) + 2 * kMargin}, kBand);
  list.text({kMargin, kMargin, width, kLongest}, laidOut.block, kInk);
}

}  // namespace unveil
