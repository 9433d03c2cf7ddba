// An animation that tells its delegate of every step, not only of its progress marks: the frame
// animation view changes its frame at each one.
//
// Steps come from a repeating timer of the current run loop at the frame rate, so they arrive on
// the main thread, where the delegate may repaint its widget.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/run_loop.h"

class MyAnimation;

class MyAnimationDelegate {
 public:
  virtual ~MyAnimationDelegate() = default;
  virtual void animation_didReachProgressMark(MyAnimation* animation, float progress) = 0;
};

class MyAnimation {
 public:
  MyAnimation() = default;
  ~MyAnimation();
  MyAnimation(const MyAnimation&) = delete;
  MyAnimation& operator=(const MyAnimation&) = delete;

  void setDuration(double seconds) { m_durationSeconds = seconds; }
  void setFrameRate(float framesPerSecond) { m_frameRate = framesPerSecond; }
  void setDelegate(MyAnimationDelegate* delegate) { m_delegate = delegate; }
  void addProgressMark(float progress) { m_progressMarks.push_back(progress); }
  const std::vector<float>& progressMarks() const { return m_progressMarks; }

  // Starts from progress 0; a running animation restarts.
  void startAnimation();
  void stopAnimation();
  bool isAnimating() const { return m_timer != platform::kNoTimer; }

  // Records the progress and hands it to the delegate; the timer calls it at every frame. The
  // animation stops once progress reaches 1.
  void setCurrentProgress(float progress);
  float currentProgress() const { return m_progress; }

 private:
  void step();

  double m_durationSeconds = 1.0;
  float m_frameRate = 0.0f;
  MyAnimationDelegate* m_delegate = nullptr;
  std::vector<float> m_progressMarks;
  platform::RunLoop* m_loop = nullptr;  // the loop of the running timer
  platform::TimerId m_timer = platform::kNoTimer;
  std::int64_t m_startMs = 0;
  float m_progress = 0.0f;
};
