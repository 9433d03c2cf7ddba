// The program's RunLoop over Qt's event loop: posted tasks are queued calls on the main thread,
// timers are QTimers. A default-mode timer that comes due while a ModalScope is open (a modal
// alert runs its own nested event loop, where Qt timers still fire) is held and fires once, in
// the order it came due, right after the last scope closes.
//
// Threads: build it on the main thread after the QApplication; post() and sleepFor() from any
// thread, the rest on the main thread.
#pragma once

#include <QObject>
#include <chrono>
#include <map>
#include <vector>

#include "platform/run_loop.h"

class QTimer;

namespace platform {

class QtRunLoop : public QObject, public RunLoop {
 public:
  QtRunLoop();
  ~QtRunLoop() override;

  void post(std::function<void()> task) override;
  TimerId addTimer(std::int64_t intervalMs, bool repeating, std::function<void()> fn,
                   TimerMode mode = TimerMode::kDefault) override;
  void cancelTimer(TimerId id) override;
  std::int64_t nowMs() const override;
  void sleepFor(std::int64_t ms) override;
  void enterModal() override;
  void leaveModal() override;
  bool inModal() const override { return m_modalDepth > 0; }

 private:
  struct Timer {
    QTimer* timer;
    std::function<void()> fn;
    TimerMode mode;
    bool repeating;
    bool held;
  };

  void onTimeout(TimerId id);
  void fire(TimerId id);
  void releaseHeld();

  std::map<TimerId, Timer> m_timers;
  std::vector<TimerId> m_heldOrder;
  TimerId m_nextId = 1;
  int m_modalDepth = 0;
  const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

}  // namespace platform
