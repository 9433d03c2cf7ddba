#include "platform/qt/qt_run_loop.h"

#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <thread>

namespace platform {

QtRunLoop::QtRunLoop() = default;

QtRunLoop::~QtRunLoop() {
  for (auto& [id, timer] : m_timers) delete timer.timer;
}

void QtRunLoop::post(std::function<void()> task) {
  QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

TimerId QtRunLoop::addTimer(std::int64_t intervalMs, bool repeating, std::function<void()> fn,
                            TimerMode mode) {
  const TimerId id = m_nextId++;
  auto* timer = new QTimer(this);
  timer->setTimerType(Qt::PreciseTimer);
  timer->setSingleShot(!repeating);
  timer->setInterval(static_cast<int>(std::clamp<std::int64_t>(intervalMs, 0, INT32_MAX)));
  QObject::connect(timer, &QTimer::timeout, this, [this, id] { onTimeout(id); });
  m_timers.emplace(id, Timer{timer, std::move(fn), mode, repeating, false});
  timer->start();
  return id;
}

void QtRunLoop::cancelTimer(TimerId id) {
  const auto it = m_timers.find(id);
  if (it == m_timers.end()) return;
  it->second.timer->stop();
  // The timer may be the one whose timeout is running now.
  it->second.timer->deleteLater();
  m_timers.erase(it);
}

std::int64_t QtRunLoop::nowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               m_start)
      .count();
}

void QtRunLoop::sleepFor(std::int64_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void QtRunLoop::enterModal() { ++m_modalDepth; }

void QtRunLoop::leaveModal() {
  if (m_modalDepth == 0) return;
  if (--m_modalDepth == 0 && !m_heldOrder.empty()) post([this] { releaseHeld(); });
}

void QtRunLoop::onTimeout(TimerId id) {
  const auto it = m_timers.find(id);
  if (it == m_timers.end()) return;
  if (it->second.mode == TimerMode::kDefault && inModal()) {
    // Held timers fire once however often they came due meanwhile.
    if (!it->second.held) m_heldOrder.push_back(id);
    it->second.held = true;
    return;
  }
  fire(id);
}

void QtRunLoop::fire(TimerId id) {
  const auto it = m_timers.find(id);
  if (it == m_timers.end()) return;
  it->second.held = false;
  std::function<void()> fn = it->second.fn;
  if (!it->second.repeating) {
    it->second.timer->deleteLater();
    m_timers.erase(it);
  }
  fn();
}

void QtRunLoop::releaseHeld() {
  if (inModal()) return;  // a new scope opened before the release ran; it releases later
  std::vector<TimerId> held;
  held.swap(m_heldOrder);
  for (const TimerId id : held) {
    const auto it = m_timers.find(id);
    if (it != m_timers.end() && it->second.held) fire(id);
  }
}

}  // namespace platform
