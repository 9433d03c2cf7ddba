#include "platform/log.h"

#include <syslog.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/secret_masker.h"

namespace platform {

namespace {

std::mutex g_logMutex;  // orders syslog, the mirror and the capture
LogCapture* g_capture = nullptr;
bool g_opened = false;

bool mirrorToStderr() {
  const char* value = std::getenv("LINKDESK_LOG_STDERR");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

void logText(std::string_view text) {
  const std::string line = SecretMasker::maskText(text);
  std::lock_guard<std::mutex> lock(g_logMutex);
  if (!g_opened) {
    openlog("Linkdesk", LOG_PID, LOG_USER);
    g_opened = true;
  }
  syslog(LOG_NOTICE, "%s", line.c_str());
  if (mirrorToStderr()) std::fprintf(stderr, "%s\n", line.c_str());
  if (g_capture != nullptr) g_capture->record(line);
}

void logLine(const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(small, sizeof(small), format, args);
  va_end(args);
  std::string text;
  if (length < 0) {
    text = format;  // a broken format still leaves a trace
  } else if (static_cast<std::size_t>(length) < sizeof(small)) {
    text.assign(small, static_cast<std::size_t>(length));
  } else {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
  logText(text);
}

LogCapture::LogCapture() {
  std::lock_guard<std::mutex> lock(g_logMutex);
  g_capture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard<std::mutex> lock(g_logMutex);
  if (g_capture == this) g_capture = nullptr;
}

void LogCapture::record(const std::string& line) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lines.push_back(line);
}

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lines;
}

bool LogCapture::contains(std::string_view text) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const std::string& line : m_lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform
