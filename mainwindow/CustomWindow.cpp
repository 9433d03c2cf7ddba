#include "mainwindow/CustomWindow.h"

#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "mainwindow/CustomView.h"

CustomWindow::CustomWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  topView = new CustomView(this);
  midlleView = new CustomView(this);
  endView = new CustomView(this);
  layout->addWidget(topView);
  layout->addWidget(midlleView, 1);
  layout->addWidget(endView);
}

void CustomWindow::awakeFromNib() {
  topView->setImageName(QStringLiteral("top"));
  endView->setImageName(QStringLiteral("end"));
  midlleView->setImageName(QStringLiteral("menu"));
}

QPoint CustomWindow::dragOrigin(const QPoint& globalPos, const QRect& screen) const {
  QPoint origin = globalPos - m_initialLocation;
  // Qt's y grows downwards: the top edge stays at or below the screen's top.
  if (origin.y() < screen.top()) origin.setY(screen.top());
  return origin;
}

void CustomWindow::mousePressEvent(QMouseEvent* event) {
  m_initialLocation = event->globalPosition().toPoint() - frameGeometry().topLeft();
  m_mousePositionSaved = true;
}

void CustomWindow::mouseMoveEvent(QMouseEvent* event) {
  if (!m_mousePositionSaved) return;
  const QScreen* current = screen();
  const QRect bounds = current ? current->geometry() : QRect();
  move(dragOrigin(event->globalPosition().toPoint(), bounds));
}

void CustomWindow::mouseReleaseEvent(QMouseEvent*) { m_mousePositionSaved = false; }
