// A text cell with an image drawn left of the text; editing and the text start the image's
// width plus 3 pixels further right (3 without an image).
#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

class ImageAndTextCell : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void setImage(const QPixmap& image) { m_image = image; }
  const QPixmap& image() const { return m_image; }

  // The strip cut off the left of rect for the image.
  int imageStripWidth() const { return m_image.width() + 3; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 private:
  QPixmap m_image;
};
