// A one-row matrix of exclusive push-button cells, the module selector's shape: clicking a cell
// selects it and reports its column.
//
// Threads: main thread only.
#pragma once

#include <QButtonGroup>
#include <QString>
#include <QWidget>

class QPushButton;

namespace platform::ui {

class RadioMatrix : public QWidget {
  Q_OBJECT

 public:
  explicit RadioMatrix(int columns, QWidget* parent = nullptr);

  int columnCount() const;
  // The selected column, -1 when none is.
  int selectedColumn() const;
  // Selects the cell of (row 0, column); other rows and out-of-range columns change nothing.
  void selectCellAtRow_column(int row, int column);
  QPushButton* cell(int column) const;

 signals:
  void cellClicked(int column);

 private:
  QButtonGroup m_group;
};

}  // namespace platform::ui
