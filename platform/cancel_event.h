// An eventfd that a thread waiting in poll() watches beside its descriptor: signal() wakes it for
// good (the event stays set until reset()).
#pragma once

#include <initializer_list>

#include "platform/unique_fd.h"

namespace platform {

class CancelEvent {
 public:
  CancelEvent();
  int fd() const { return m_fd.get(); }
  void signal();
  void reset();
  bool isSignalled() const;

 private:
  UniqueFd m_fd;
};

// Waits at most timeoutMs (negative: no bound) until fd is readable or hung up, or one of the
// cancel descriptors (entries of -1 are ignored) is readable; a cancel wins over data.
// Interrupted waits resume with the time left.
enum class WaitResult { kReady, kTimeout, kCancelled, kError };
WaitResult waitReadable(int fd, std::initializer_list<int> cancelFds, int timeoutMs);

}  // namespace platform
