// The diagnostic log: syslog(3) under the name "Linkdesk", mirrored to stderr when the
// environment has LINKDESK_LOG_STDERR=1. Every line passes through the secret masker first, so a
// PIN, key or password never reaches the log in the clear.
//
// Threads: any thread; lines are written whole.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Logs one line, formatted as printf does.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs one line as given.
void logText(std::string_view text);

// For tests: while an object lives, every logged line (masked) is also recorded here.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  bool contains(std::string_view text) const;  // some line holds text

  void record(const std::string& line);

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_lines;
};

}  // namespace platform
