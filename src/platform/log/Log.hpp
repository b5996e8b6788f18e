#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/CaptureBuffer.hpp"

namespace spdlog {
class logger;
}

namespace unveil {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

struct LogOptions {
  bool console = true;   // standard error
  std::string filePath;  // rotating file; empty for none
  size_t capture = 0;    // the newest lines kept for tests and the automation driver; 0 for none
};

// The debug log. The game writes its lines exactly as given; the sinks add time and level.
// A caller that asks for it (tests, the automation driver) also finds the newest lines in a
// bounded capture buffer.
class Log {
 public:
  explicit Log(const LogOptions& options = {});
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  // The newest lines kept (0: none, and what was kept is forgotten).
  void setCapture(size_t lines);
  // Lines written since the previous take; `dropped`, when given, is told how many lines of that
  // stretch were let go unread because the buffer was full.
  std::vector<LogLine> takeCaptured(size_t* dropped = nullptr);
  // Every line still kept (takeCaptured does not clear them).
  std::vector<LogLine> allCaptured() const;
  bool contains(std::string_view text) const;

 private:
  std::shared_ptr<spdlog::logger> logger_;
  mutable std::mutex mutex_;
  CaptureBuffer<LogLine> lines_;
};

}  // namespace unveil
