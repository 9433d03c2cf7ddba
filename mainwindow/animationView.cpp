#include "mainwindow/animationView.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/log.h"
#include "platform/ui/named_image.h"

namespace {

// In effect the animation runs until it is stopped.
constexpr double kDurationSeconds = 10000000.0;
constexpr float kFramesPerSecond = 2.0f;
constexpr int kProgressMarks = 20;

}  // namespace

animationView::animationView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("animationView"));
}

animationView::~animationView() {
  if (m_animation) m_animation->stopAnimation();
}

void animationView::awakeFromNib() {
  m_animation = std::make_unique<MyAnimation>();
  m_animation->setDuration(kDurationSeconds);
  m_animation->setFrameRate(kFramesPerSecond);
  m_animation->setDelegate(this);
  for (int mark = 1; mark <= kProgressMarks; ++mark) {
    m_animation->addProgressMark(static_cast<float>(mark) / kProgressMarks);
  }
}

void animationView::setImagePath(const QString& path) {
  if (path == m_imagePath) return;
  m_imagePath = path;
  buildImages();
}

void animationView::buildImages() {
  if (m_imagePath.isEmpty()) return;
  const QString stem = m_imagePath.left(m_imagePath.size() - 1);
  const QString names[4] = {m_imagePath, stem + QLatin1Char('2'), stem + QLatin1Char('3'),
                            stem + QLatin1Char('4')};
  for (std::size_t i = 0; i < m_frames.size(); ++i) {
    m_frameNames[i] = names[i] + QStringLiteral(".png");
    m_frames[i] = platform::ui::loadNamedImage(m_frameNames[i]);
  }
}

void animationView::startAnimation() {
  // The first step advances to frame 1.
  m_index = 3;
  show();
  if (m_animation) m_animation->startAnimation();
}

void animationView::stopAnimation() {
  if (m_animation) m_animation->stopAnimation();
  hide();
}

void animationView::animation_didReachProgressMark(MyAnimation*, float progress) {
  m_index = (m_index + 1) % 4;
  repaint();
  platform::logLine("mark : %f, index : %d", static_cast<double>(progress), m_index);
}

void animationView::paintEvent(QPaintEvent* event) {
  platform::logText("animationView:drawRect");
  const QPixmap& frame = m_frames[static_cast<std::size_t>(m_index)];
  if (frame.isNull()) return;
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setOpacity(1.0);
  painter.drawPixmap(event->rect(), frame);
}

void animationView::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  stopAnimation();
  if (m_inboxAction) m_inboxAction();
}
