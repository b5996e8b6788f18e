#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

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
};

// The debug log. The game writes its lines exactly as given; the sinks add time and level.
// Every line is also kept in a capture buffer that tests and the automation driver read.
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

  // Lines written since the previous take.
  std::vector<LogLine> takeCaptured();
  // Every line written so far (the capture is never cleared by takeCaptured).
  std::vector<LogLine> allCaptured() const;
  bool contains(std::string_view text) const;

 private:
  std::shared_ptr<spdlog::logger> logger_;
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  size_t taken_ = 0;
};

}  // namespace unveil
