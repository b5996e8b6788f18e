#pragma once

#include <string>
#include <string_view>

namespace unveil {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete", "fail".
const char* progressionStatusName(ProgressionStatus status);

struct AnalyticsEvent {
  enum class Kind { Design, Progression };

  Kind kind = Kind::Design;
  std::string id;                                          // design: the event id; progression: the progression name
  ProgressionStatus status = ProgressionStatus::Complete;  // progression only

  // "design <id>" or "progression <status> <name>".
  std::string describe() const;
  // One JSON object, no line feed; `time` (when given) comes first as "time".
  std::string toJson(std::string_view time = {}) const;

  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

}  // namespace unveil
