#pragma once

#include <string>
#include <vector>

#include "platform/log/CaptureBuffer.hpp"
#include "platform/sdk/AnalyticsEvent.hpp"

namespace unveil {

class Log;

// Stand-in for the analytics service: takes the game's design and progression events and
// appends each as one JSON line to a file (in the pref path), and keeps the newest in memory
// when a caller asks (the automation `events` command, tests). Sending them on to a collector
// is a setting for later.
class Analytics {
 public:
  // `filePath` empty: memory only.
  Analytics(Log& log, std::string filePath);

  // May be called many times (every reporter does); counted.
  void initialize();
  bool initialized() const { return initializations_ > 0; }
  int initializations() const { return initializations_; }

  void designEvent(std::string id);
  void progressionEvent(ProgressionStatus status, std::string name);

  // The newest events kept in memory (0, the default: none).
  void setCapture(size_t events) { events_.setLimit(events); }
  // Events since the last take; `dropped`, when given, is told how many of that stretch were let
  // go unread because the buffer was full.
  std::vector<AnalyticsEvent> takeEvents(size_t* dropped = nullptr) { return events_.take(dropped); }
  // Every event still kept.
  std::vector<AnalyticsEvent> events() const { return events_.all(); }
  const std::string& filePath() const { return filePath_; }

 private:
  void record(AnalyticsEvent event);
  void append(const AnalyticsEvent& event);

  Log& log_;
  std::string filePath_;
  int initializations_ = 0;
  bool warnedUninitialized_ = false;
  bool warnedFile_ = false;
  CaptureBuffer<AnalyticsEvent> events_;
};

}  // namespace unveil
