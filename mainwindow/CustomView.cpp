#include "mainwindow/CustomView.h"

#include <QPainter>

#include "platform/ui/named_image.h"

CustomView::CustomView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void CustomView::setImageName(const QString& name) {
  m_name = name;
  awakeFromNib();
}

void CustomView::awakeFromNib() {
  m_circleImage = m_name.isEmpty() ? QPixmap() : platform::ui::loadNamedImage(m_name);
  update();
}

void CustomView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect(), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (!m_circleImage.isNull()) painter.drawPixmap(0, 0, m_circleImage);
}
