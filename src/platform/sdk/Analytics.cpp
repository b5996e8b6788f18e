/*
 * Records design and progression events. Both entry points build an AnalyticsEvent and hand it to
 * record, which appends it to the file and then to the capture buffer. Trouble is logged once and
 * does not stop the recording.
 */
#include "platform/sdk/Analytics.hpp"

#include <SDL.h>

#include <chrono>
#include <ctime>

#include "platform/log/Log.hpp"

namespace unveil {

namespace {

// UTC, to the millisecond: 2026-01-31T12:00:00.250Z.
std::string utcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // What is left of the whole second, 0 to 999.
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  // Adding 1000 and dropping the first digit keeps the leading zeros: 7 becomes "1007", then
  // "007".
  return std::string(text, length) + "." + std::to_string(1000 + millis).substr(1) + "Z";
}

}  // namespace

Analytics::Analytics(Log& log, std::string filePath) : log_(log), filePath_(std::move(filePath)) {}

void Analytics::initialize() {
  if (++initializations_ == 1) log_.info("Analytics: initialised");
}

void Analytics::designEvent(std::string id) {
  record({AnalyticsEvent::Kind::Design, std::move(id), ProgressionStatus::Complete});
}

void Analytics::progressionEvent(ProgressionStatus status, std::string name) {
  record({AnalyticsEvent::Kind::Progression, std::move(name), status});
}

void Analytics::record(AnalyticsEvent event) {
  if (!initialized() && !warnedUninitialized_) {
    warnedUninitialized_ = true;
    log_.warning("Analytics: an event came before initialisation; it is recorded anyway");
  }
  // The file goes first, because the push moves the event away.
  append(event);
  events_.push(std::move(event));
}

// Opened and closed per event: events are rare, and a line is then on disk even if the game
// is killed right after.
void Analytics::append(const AnalyticsEvent& event) {
  if (filePath_.empty()) return;
  const std::string line = event.toJson(utcNow()) + "\n";
  // "ab" creates a missing file, adds at its end and leaves the line feed untranslated.
  SDL_RWops* file = SDL_RWFromFile(filePath_.c_str(), "ab");
  const bool written = file && SDL_RWwrite(file, line.data(), 1, line.size()) == line.size();
  // Buffered bytes may reach the file only on closing, so a failed close counts as a failed write.
  const bool closed = file && SDL_RWclose(file) == 0;
  if ((!written || !closed) && !warnedFile_) {
    warnedFile_ = true;
    log_.warning("Analytics: cannot append to " + filePath_ + " (" + SDL_GetError() + "); the events are not saved");
  }
}

}  // namespace unveil
