#include "mainwindow/MyAnimation.h"

#include <algorithm>
#include <cmath>

namespace {

// Frames per second when none is set.
constexpr float kDefaultFrameRate = 60.0f;

// Ease-in-out: slow at both ends, symmetric about the middle.
float easeInOut(double linear) {
  const double t = std::clamp(linear, 0.0, 1.0);
  return static_cast<float>(t * t * (3.0 - 2.0 * t));
}

}  // namespace

MyAnimation::~MyAnimation() { stopAnimation(); }

void MyAnimation::startAnimation() {
  stopAnimation();
  m_loop = &platform::RunLoop::current();
  m_startMs = m_loop->nowMs();
  m_progress = 0.0f;
  const float rate = m_frameRate > 0.0f ? m_frameRate : kDefaultFrameRate;
  const auto intervalMs = std::max<std::int64_t>(1, std::llround(1000.0 / rate));
  m_timer = m_loop->addTimer(intervalMs, true, [this] { step(); });
}

void MyAnimation::stopAnimation() {
  if (m_timer == platform::kNoTimer) return;
  m_loop->cancelTimer(m_timer);
  m_timer = platform::kNoTimer;
}

void MyAnimation::step() {
  const double elapsedSeconds = static_cast<double>(m_loop->nowMs() - m_startMs) / 1000.0;
  const double linear = m_durationSeconds > 0.0 ? elapsedSeconds / m_durationSeconds : 1.0;
  setCurrentProgress(easeInOut(linear));
}

void MyAnimation::setCurrentProgress(float progress) {
  m_progress = progress;
  if (m_progress >= 1.0f) stopAnimation();
  if (m_delegate != nullptr) m_delegate->animation_didReachProgressMark(this, progress);
}
