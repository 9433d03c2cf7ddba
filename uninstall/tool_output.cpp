#include "uninstall/tool_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <string>

namespace uninstall {

namespace {

constexpr std::string_view kOkLine = "oK\n";
constexpr std::string_view kFailurePrefix = "FailUrE";
constexpr std::string_view kPidPrefix = "cricket<";
constexpr std::string_view kPidSuffix = ">bat";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// "FailUrE", optional blanks, an integer; the rest of the line does not matter. A number too large
// for an int still reports the failure, with the error number saturated.
std::optional<long> failureCode(std::string_view line) {
  if (!line.starts_with(kFailurePrefix)) return std::nullopt;
  std::string_view rest = line.substr(kFailurePrefix.size());
  while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
  const bool negative = rest.starts_with('-');
  if (negative || rest.starts_with('+')) rest.remove_prefix(1);
  if (rest.empty() || rest.front() < '0' || rest.front() > '9') return std::nullopt;
  long value = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range || value > INT_MAX) value = INT_MAX;
  return negative ? -value : value;
}

// "cricket<digits>bat" and nothing but a line feed after it; the id must name one process.
std::optional<long> processId(std::string_view line) {
  if (!line.starts_with(kPidPrefix)) return std::nullopt;
  std::string_view rest = line.substr(kPidPrefix.size());
  long value = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (ec != std::errc() || end == rest.data()) return std::nullopt;
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  if (rest != kPidSuffix && rest != std::string(kPidSuffix) + "\n") return std::nullopt;
  if (value <= 0 || value > INT_MAX) return std::nullopt;
  return value;
}

}  // namespace

ToolLine parseToolLine(std::string_view line) {
  if (line == kOkLine) return {ToolLine::Kind::Ok, 0};
  if (const auto code = failureCode(line)) return {ToolLine::Kind::Failure, *code};
  if (const auto pid = processId(line)) return {ToolLine::Kind::ProcessId, *pid};
  return {};
}

bool ToolOutputReader::feedLine(std::string_view line) {
  if (m_stopped) return false;
  const ToolLine parsed = parseToolLine(line);
  switch (parsed.kind) {
    case ToolLine::Kind::Ok:
      m_stopped = true;
      break;
    case ToolLine::Kind::Failure:
      m_outcome.failed = true;
      m_outcome.failureCode = static_cast<int>(parsed.value);
      m_stopped = true;
      break;
    case ToolLine::Kind::ProcessId:
      if (!m_outcome.processId) m_outcome.processId = static_cast<pid_t>(parsed.value);
      break;
    case ToolLine::Kind::Other:
      break;
  }
  return !m_stopped;
}

ToolOutcome readToolOutput(int fd) {
  ToolOutputReader reader;
  std::string pending;
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(chunk, static_cast<std::size_t>(n));
    std::size_t start = 0;
    for (;;) {
      const std::size_t limit = std::min(pending.size(), start + ToolOutputReader::kMaxLine);
      const std::size_t feed = pending.find('\n', start);
      std::size_t end;
      if (feed != std::string::npos && feed < limit) {
        end = feed + 1;
      } else if (limit - start == ToolOutputReader::kMaxLine) {
        end = limit;
      } else {
        break;
      }
      if (!reader.feedLine(std::string_view(pending).substr(start, end - start))) {
        return reader.outcome();
      }
      start = end;
    }
    pending.erase(0, start);
  }
  if (!pending.empty()) reader.feedLine(pending);
  return reader.outcome();
}

}  // namespace uninstall
