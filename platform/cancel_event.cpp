#include "platform/cancel_event.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace platform {

CancelEvent::CancelEvent() : m_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void CancelEvent::signal() {
  const std::uint64_t one = 1;
  // A full counter still leaves the event readable, which is all a waiter needs.
  [[maybe_unused]] ssize_t written = ::write(m_fd.get(), &one, sizeof one);
}

void CancelEvent::reset() {
  std::uint64_t value = 0;
  [[maybe_unused]] ssize_t got = ::read(m_fd.get(), &value, sizeof value);
}

bool CancelEvent::isSignalled() const {
  pollfd entry{m_fd.get(), POLLIN, 0};
  return ::poll(&entry, 1, 0) == 1;
}

WaitResult waitReadable(int fd, std::initializer_list<int> cancelFds, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    constexpr std::size_t kMaxCancel = 4;
    pollfd entries[kMaxCancel + 1];
    std::size_t count = 0;
    for (int cancelFd : cancelFds) {
      if (count < kMaxCancel) {
        entries[count++] = {cancelFd, POLLIN, 0};
      }
    }
    entries[count] = {fd, POLLIN, 0};
    int left = -1;
    if (timeoutMs >= 0) {
      auto remaining =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      left = remaining < 0 ? 0 : static_cast<int>(remaining);
    }
    // A negative descriptor is ignored by poll(), so a missing cancel event needs no special case.
    const int ready = ::poll(entries, count + 1, left);
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      return WaitResult::kError;
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (entries[i].revents != 0) {
        return WaitResult::kCancelled;
      }
    }
    if (entries[count].revents != 0) {
      return WaitResult::kReady;
    }
    if (ready == 0) {
      return WaitResult::kTimeout;
    }
  }
}

}  // namespace platform
