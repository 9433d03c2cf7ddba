#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string_view>

namespace uninstall {

// The privileged tool reports on its standard output, one line at a time:
//   "oK\n"              finished successfully (the whole line, line feed included)
//   "FailUrE <n>\n"     failed with error number n
//   "cricket<pid>bat\n" its own process id, for the caller to wait on
// Any other line is progress text and is ignored.
struct ToolLine {
  enum class Kind { Other, Ok, Failure, ProcessId };
  Kind kind = Kind::Other;
  long value = 0;  // the error number or the process id
};

// `line` is one line as read, with its line feed when it had one.
ToolLine parseToolLine(std::string_view line);

// What a whole output said.
struct ToolOutcome {
  bool failed = false;
  int failureCode = 0;
  std::optional<pid_t> processId;  // the first process-id line only
};

// Follows the protocol line by line; stops at "oK", at a failure line or at the end of the output.
class ToolOutputReader {
 public:
  // Lines longer than this are taken in pieces of this many characters, each read as a line.
  static constexpr std::size_t kMaxLine = 1023;

  // Returns false once the reading has stopped.
  bool feedLine(std::string_view line);
  const ToolOutcome& outcome() const { return m_outcome; }

 private:
  ToolOutcome m_outcome;
  bool m_stopped = false;
};

// Reads `fd` to the protocol's end (blocking, repeating reads a signal interrupts); an error of the
// descriptor counts as the end of the output.
ToolOutcome readToolOutput(int fd);

}  // namespace uninstall
