#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace uninstall {

// A program started from an argument vector, never through a shell. The object owns the read end
// of the child's standard-output pipe (when one was asked for) and reaps the child: a child that
// was not waited for is waited for when the object goes away, so no zombie is left behind.
// Used from one thread at a time.
class ChildProcess {
 public:
  enum class Output { Inherit, Pipe };

  // argv[0] is `program`'s own name; `args` follow it. Empty when the program cannot be started.
  static std::optional<ChildProcess> start(const std::string& program,
                                           const std::vector<std::string>& args, Output output);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t pid() const { return m_pid; }
  // Read end of the child's standard output, -1 without a pipe or once closed.
  int outputFd() const { return m_outputFd; }
  void closeOutput();
  // Blocks until the child ends; its wait status, or empty when it was already reaped elsewhere.
  std::optional<int> wait();

 private:
  ChildProcess(pid_t pid, int outputFd) : m_pid(pid), m_outputFd(outputFd) {}

  pid_t m_pid;
  int m_outputFd;
  bool m_reaped = false;
};

// Waits for the process `pid` to end, repeating the wait while a signal interrupts it. Returns
// false when there is no such child of ours (nothing to wait for) or `pid` is not a single process.
bool waitForProcess(pid_t pid, int* status = nullptr);

}  // namespace uninstall
