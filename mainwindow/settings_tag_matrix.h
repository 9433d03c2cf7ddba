// A column of exclusive radio cells, each with a tag, in the shape of the settings window's
// matrices (operator selection, preferred mode, delivery report, channel). Rows can be removed;
// the tags stay with their cells.
//
// Threads: main thread only.
#pragma once

#include <QButtonGroup>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class QRadioButton;
class QVBoxLayout;

class SettingsTagMatrix : public QWidget {
  Q_OBJECT

 public:
  // One row per title; tags are the row numbers unless tags gives one per title.
  explicit SettingsTagMatrix(const QStringList& titles, const std::vector<int>& tags = {},
                             QWidget* parent = nullptr);

  // Appends a row with its tag.
  void addCell(const QString& title, int tag);

  int numberOfRows() const { return static_cast<int>(m_cells.size()); }
  QRadioButton* cellAtRow(int row) const;
  // The tag of row's cell; -1 when there is no such row.
  int tagOfRow(int row) const;
  void removeRow(int row);
  // Selects row; out of range changes nothing.
  void selectCellAtRow_column(int row, int column);
  // Selects the cell with tag; false (selection unchanged) when there is none.
  bool selectCellWithTag(int tag);
  // The selected cell's tag, none when nothing is selected.
  std::optional<int> selectedTag() const;
  std::optional<int> selectedRow() const;
  void deselectAllCells();
  void setRowTitle(int row, const QString& title);

 signals:
  void cellClicked(int tag);

 private:
  QButtonGroup m_group;
  QVBoxLayout* m_layout;
  std::vector<QRadioButton*> m_cells;
};
