// The main thread's run loop: posted tasks, one-shot and repeating timers, a monotonic clock and
// the modal mode in which default-mode timers wait.
//
// Threads: post() and sleepFor() may be called from any thread; everything else on the main
// thread only. A timer callback or posted task runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

using TimerId = std::uint64_t;
inline constexpr TimerId kNoTimer = 0;

enum class TimerMode {
  kDefault,  // held while a ModalScope is open, fired after it closes
  kCommon,   // fires in modal mode too
};

class RunLoop {
 public:
  virtual ~RunLoop() = default;

  // Runs task on the main thread at the loop's next turn, in modal mode too. Thread-safe.
  virtual void post(std::function<void()> task) = 0;

  // Starts a timer firing after intervalMs and, when repeating, every intervalMs after that.
  // Timers with equal deadlines fire in the order they were added.
  virtual TimerId addTimer(std::int64_t intervalMs, bool repeating, std::function<void()> fn,
                           TimerMode mode = TimerMode::kDefault) = 0;

  // Stops a timer; safe for an unknown, fired or already cancelled id, and from inside a callback.
  virtual void cancelTimer(TimerId id) = 0;

  // Monotonic milliseconds since an arbitrary start.
  virtual std::int64_t nowMs() const = 0;

  // Blocks the calling worker thread for ms of this loop's time (virtual time in tests, where
  // the wait ends when the test advances the clock). Never call it on the main thread.
  virtual void sleepFor(std::int64_t ms) = 0;

  // Modal mode, counted: default-mode timers wait while the depth is above zero.
  virtual void enterModal() = 0;
  virtual void leaveModal() = 0;
  virtual bool inModal() const = 0;

  // The process's loop: QtRunLoop in the program, a ManualRunLoop in tests.
  static RunLoop& current();
  static void setCurrent(RunLoop* loop);
};

// Marks a modal alert or session for its lifetime.
class ModalScope {
 public:
  explicit ModalScope(RunLoop& loop = RunLoop::current()) : m_loop(loop) { m_loop.enterModal(); }
  ~ModalScope() { m_loop.leaveModal(); }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  RunLoop& m_loop;
};

}  // namespace platform
