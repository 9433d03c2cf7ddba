#include "mainwindow/HighlightFolderTableView.h"

#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <cmath>

#include "platform/ui/named_image.h"

namespace {

class FolderRowDelegate : public QStyledItemDelegate {
 public:
  explicit FolderRowDelegate(HighlightFolderTableView* view)
      : QStyledItemDelegate(view),
        m_view(view),
        m_open(platform::ui::loadNamedImage(QStringLiteral("folder_open.png"))),
        m_closed(platform::ui::loadNamedImage(QStringLiteral("folder_close.png"))) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    painter->save();
    if (option.state & QStyle::State_Selected)
      painter->fillRect(option.rect, m_view->highlightColor());
    const QPixmap& folder = index.row() == m_view->m_selectedRowIndex() ? m_open : m_closed;
    const QRect cell = option.rect;
    const int top = cell.y() + static_cast<int>(std::ceil((cell.height() - folder.height()) / 2.5));
    painter->drawPixmap(cell.x() + 4, top, folder);
    QFont font = option.font;
    font.setPointSize(10);
    painter->setFont(font);
    painter->setPen(Qt::black);
    const QRect textRect(cell.x() + folder.width() + 6, cell.y(), cell.width() - folder.width() - 6,
                         cell.height());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  }

 private:
  HighlightFolderTableView* m_view;
  QPixmap m_open;
  QPixmap m_closed;
};

}  // namespace

HighlightFolderTableView::HighlightFolderTableView(QWidget* parent) : HighlightTableView(parent) {
  setItemDelegate(new FolderRowDelegate(this));
}

void HighlightFolderTableView::setSelectedRow(int row) {
  m_selectedRow = row == 0 || row == 1 ? row : 0;
  viewport()->update();
}
