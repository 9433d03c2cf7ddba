#include "mainwindow/ImageAndTextCell.h"

#include <QPainter>
#include <cmath>

namespace {

QStyleOptionViewItem besideImage(const QStyleOptionViewItem& option, int strip) {
  QStyleOptionViewItem rest(option);
  rest.rect.setLeft(option.rect.left() + strip);
  return rest;
}

}  // namespace

void ImageAndTextCell::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  if (m_image.isNull()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QRect frame = option.rect;
  const QRect strip(frame.x(), frame.y(), imageStripWidth(), frame.height());
  if (option.backgroundBrush.style() != Qt::NoBrush)
    painter->fillRect(strip, option.backgroundBrush);
  const int top =
      frame.y() + static_cast<int>(std::ceil((frame.height() - m_image.height()) / 2.5));
  painter->drawPixmap(strip.x() + 4, top, m_image);
  QStyledItemDelegate::paint(painter, besideImage(option, imageStripWidth()), index);
}

QSize ImageAndTextCell::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.rwidth() += imageStripWidth();
  return size;
}

void ImageAndTextCell::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
  QStyledItemDelegate::updateEditorGeometry(editor, besideImage(option, imageStripWidth()), index);
}
