#include <QLineEdit>
#include <QStandardItemModel>

#include "mainwindow/CustomView.h"
#include "mainwindow/CustomWindow.h"
#include "mainwindow/HighlightFolderTableView.h"
#include "mainwindow/ImageAndTextCell.h"
#include "tests/mainwindow/main_window_fixture.h"

namespace {

class CustomWidgetsTest : public ::testing::Test {
 protected:
  OffscreenApp app;
};

TEST_F(CustomWidgetsTest, DragStopsAtTheScreenTopButNotSideways) {
  CustomWindow window;
  const QRect screen(0, 0, 1000, 800);
  EXPECT_EQ(window.dragOrigin(QPoint(300, -50), screen), QPoint(300, 0));
  EXPECT_EQ(window.dragOrigin(QPoint(-400, 100), screen), QPoint(-400, 100));
  EXPECT_EQ(window.dragOrigin(QPoint(1500, 700), screen), QPoint(1500, 700));
}

TEST_F(CustomWidgetsTest, ViewsRememberTheirImageNames) {
  CustomWindow window;
  window.awakeFromNib();
  EXPECT_EQ(window.topView->m_imageName(), "top");
  EXPECT_EQ(window.endView->m_imageName(), "end");
  EXPECT_EQ(window.midlleView->m_imageName(), "menu");
}

TEST_F(CustomWidgetsTest, OnlyRowsZeroAndOneCanBeTheOpenFolder) {
  HighlightFolderTableView view;
  for (const auto& [row, marked] : {std::pair{1, 1}, {0, 0}, {2, 0}, {-1, 0}}) {
    view.setSelectedRow(row);
    EXPECT_EQ(view.m_selectedRowIndex(), marked) << row;
  }
}

TEST_F(CustomWidgetsTest, ImageCellLeavesRoomForItsImage) {
  QStandardItemModel model(1, 1);
  model.setItem(0, 0, new QStandardItem("text"));
  ImageAndTextCell cell;
  QStyleOptionViewItem option;
  option.rect = QRect(10, 0, 200, 20);
  const QSize plain = QStyledItemDelegate().sizeHint(option, model.index(0, 0));
  EXPECT_EQ(cell.sizeHint(option, model.index(0, 0)).width(), plain.width() + 3);
  QLineEdit editor;
  cell.updateEditorGeometry(&editor, option, model.index(0, 0));
  EXPECT_EQ(editor.geometry().left(), 13);

  cell.setImage(QPixmap(16, 12));
  EXPECT_EQ(cell.sizeHint(option, model.index(0, 0)).width(), plain.width() + 19);
  cell.updateEditorGeometry(&editor, option, model.index(0, 0));
  EXPECT_EQ(editor.geometry().left(), 29);
}

}  // namespace
