// The collapsible grouped list: rows, selection reports, enabling, and reopening after a move.
#include <QItemSelectionModel>
#include <QStringListModel>
#include <QWidget>

#include "mainwindow/FlexGroupCell.h"
#include "tests/mainwindow/settings_pane_fixture.h"

namespace {

class RecordingOwner : public FlexGroupCellOwner {
 public:
  QStringList items{"Title", "First", "Second"};
  std::vector<int> rows;
  int positionChanges = 0;

  void loadStringItems(FlexGroupCell* cell) override { cell->setItems(items); }
  void respondSelectRow_rowIndex(FlexGroupCell*, int row) override { rows.push_back(row); }
  void subGroupPositionChanged(FlexGroupCell*) override { ++positionChanges; }
};

class FlexGroupCellTest : public SettingsPaneTest {
 protected:
  FlexGroupCellTest() { cell.awakeFromNib(); }

  void selectRow(int row) {
    cell.tableView()->selectionModel()->select(
        cell.tableView()->model()->index(row, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }

  QWidget page;
  RecordingOwner owner;
  FlexGroupCell cell{&page, QRectF(10, 40, 160, 100), &owner};
};

TEST_F(FlexGroupCellTest, TitleAboveTheRowsAndSelectionReportsTheRow) {
  EXPECT_EQ(cell.label()->text(), "Title");
  EXPECT_EQ(cell.numberOfRowsInTableView(), 2);
  EXPECT_EQ(cell.tableView()->model()->data(cell.tableView()->model()->index(1, 0)).toString(),
            "Second");
  selectRow(1);
  EXPECT_EQ(owner.rows, (std::vector<int>{1}));
}

TEST_F(FlexGroupCellTest, DisabledItemsCannotBeChosenByTheUser) {
  cell.setDisableAllItems();
  EXPECT_EQ(cell.tableView()->selectionMode(), QAbstractItemView::NoSelection);
  cell.setEnableAllItems();
  EXPECT_EQ(cell.tableView()->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(FlexGroupCellTest, ReopeningAfterAMoveLandsAtTheMovedPlace) {
  const QRect first = cell.scrollView()->geometry();
  cell.clickButton();
  EXPECT_TRUE(cell.isClosed());
  EXPECT_EQ(cell.scrollView()->geometry().size(), QSize(0, 0));
  cell.setPositon(40);
  cell.setTableViewRect(40);
  cell.clickButton();
  EXPECT_FALSE(cell.isClosed());
  EXPECT_EQ(cell.scrollView()->geometry(), first.translated(0, 40));
  EXPECT_EQ(owner.positionChanges, 2);
  // Without "LumentaChangeImage" the button keeps its first image.
  EXPECT_TRUE(cell.buttonImageName().isEmpty());
}

TEST_F(FlexGroupCellTest, ImageFollowsTheStateWhenTheEditionAsks) {
  writeSettings("<key>LumentaChangeImage</key><true/>");
  cell.clickButton();
  EXPECT_EQ(cell.buttonImageName(), "arrow_down");
  cell.clickButton();
  EXPECT_EQ(cell.buttonImageName(), "arrow_up");
}

TEST_F(FlexGroupCellTest, EmptyItemListHasNoRowsAndKeepsTheTitle) {
  cell.setItems({});
  cell.reloadData();
  cell.setTitleName(QStringLiteral("Other"));
  EXPECT_EQ(cell.numberOfRowsInTableView(), 0);
  EXPECT_EQ(cell.label()->text(), "Title");
}

}  // namespace
