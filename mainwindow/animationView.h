// A looping four-frame image animation, the messaging page's new-message indicator: shown and
// running after startAnimation, hidden and stopped after stopAnimation or a click. A click also
// runs the inbox action (the messaging page brings up its inbox).
//
// Frames are the images named by the base name ("NewSms_1") and by the base with its last
// character replaced by 2, 3 and 4, each with ".png". Steps come at 2 frames per second, so one
// cycle of four frames takes 2 seconds.
//
// Threads: main thread only; the animation's steps are delivered there too.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "mainwindow/MyAnimation.h"

class animationView : public QWidget, public MyAnimationDelegate {
  Q_OBJECT

 public:
  explicit animationView(QWidget* parent = nullptr);
  ~animationView() override;

  // Creates the animation: it runs in effect until stopped, with 20 progress marks.
  void awakeFromNib();
  // A different base name builds the four frames; the same name or an empty one does nothing.
  void setImagePath(const QString& path);
  void startAnimation();
  void stopAnimation();
  void setInboxAction(std::function<void()> action) { m_inboxAction = std::move(action); }

  void animation_didReachProgressMark(MyAnimation* animation, float progress) override;

  // The image name of the frame shown (1 to 4), for tests: they check names, not pixels.
  QString currentFrameName() const { return m_frameNames[static_cast<std::size_t>(m_index)]; }
  int index() const { return m_index; }
  MyAnimation* animation() const { return m_animation.get(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void buildImages();

  std::unique_ptr<MyAnimation> m_animation;
  QString m_imagePath;
  std::array<QString, 4> m_frameNames;
  std::array<QPixmap, 4> m_frames;  // m_image1 to m_image4
  int m_index = 0;
  std::function<void()> m_inboxAction;
};
