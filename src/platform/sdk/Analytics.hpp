#pragma once

#include <string>
#include <vector>

#include "platform/sdk/AnalyticsEvent.hpp"

namespace unveil {

class Log;

// Stand-in for the analytics service: takes the game's design and progression events and
// appends each as one JSON line to a file (in the pref path), and keeps them in memory for
// the automation `events` command. Sending them on to a collector is a setting for later.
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

  // Events since the last take.
  std::vector<AnalyticsEvent> takeEvents();
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  const std::string& filePath() const { return filePath_; }

 private:
  void record(AnalyticsEvent event);
  void append(const AnalyticsEvent& event);

  Log& log_;
  std::string filePath_;
  int initializations_ = 0;
  bool warnedUninitialized_ = false;
  bool warnedFile_ = false;
  std::vector<AnalyticsEvent> events_;
  size_t taken_ = 0;
};

}  // namespace unveil
