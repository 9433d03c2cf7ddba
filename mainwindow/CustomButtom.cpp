#include "mainwindow/CustomButtom.h"

#include <QPainter>

namespace {
const QColor kLinkColour(255, 165, 0);
}

void CustomButtom::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFont underlined = font();
  underlined.setUnderline(true);
  painter.setFont(underlined);
  painter.setPen(kLinkColour);
  const QFontMetrics metrics(underlined);
  const int y = (height() - metrics.height()) / 2;
  painter.drawText(QRect(0, y, width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   text());
}
