/*
 * Sends each line two ways: into a capture buffer under the mutex, then to a spdlog logger whose
 * sinks are fixed in the constructor. The capture calls read only the buffer, so they work the
 * same with no sink at all. Info lines may wait in a sink until a warning, an error or the
 * destructor flushes them.
 */
#include "platform/log/Log.hpp"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace unveil {

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

namespace {

spdlog::level::level_enum toSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

Log::Log(const LogOptions& options) : lines_(options.capture) {
  std::vector<spdlog::sink_ptr> sinks;
  if (options.console) sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
  if (!options.filePath.empty()) {
    try {
      constexpr size_t kFileSize = 1024 * 1024;
      // spdlog counts the rotated files here, so the current one comes on top: up to four files of
      // about 1 MiB each.
      constexpr size_t kFiles = 3;
      sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(options.filePath, kFileSize, kFiles));
    } catch (const spdlog::spdlog_ex& e) {
      // The log file is a convenience: without it the game still runs and says why.
      if (!sinks.empty())
        sinks.front()->log(
            spdlog::details::log_msg("unveil", spdlog::level::warn, std::string("log file unavailable: ") + e.what()));
    }
  }
  logger_ = std::make_shared<spdlog::logger>("unveil", sinks.begin(), sinks.end());
  logger_->set_pattern("%H:%M:%S.%e %l: %v");
  logger_->set_level(spdlog::level::info);
  logger_->flush_on(spdlog::level::warn);
}

Log::~Log() {
  if (logger_) logger_->flush();
}

void Log::write(LogLevel level, std::string_view text) {
  {
    std::lock_guard lock(mutex_);
    lines_.push({level, std::string(text)});
  }
  // The text is an argument, not the format, so braces in it are printed as they are. The lock is
  // already released: with several threads, sink order may differ from capture order.
  logger_->log(toSpd(level), "{}", text);
}

void Log::setCapture(size_t lines) {
  std::lock_guard lock(mutex_);
  lines_.setLimit(lines);
}

std::vector<LogLine> Log::takeCaptured(size_t* dropped) {
  std::lock_guard lock(mutex_);
  return lines_.take(dropped);
}

std::vector<LogLine> Log::allCaptured() const {
  std::lock_guard lock(mutex_);
  return lines_.all();
}

bool Log::contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  // Compares the whole line: "load" does not match a line "load done".
  return std::any_of(lines_.items().begin(), lines_.items().end(), [&](const LogLine& l) { return l.text == text; });
}

}  // namespace unveil
