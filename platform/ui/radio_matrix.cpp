#include "platform/ui/radio_matrix.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace platform::ui {

RadioMatrix::RadioMatrix(int columns, QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_group.setExclusive(true);
  for (int column = 0; column < columns; ++column) {
    auto* button = new QPushButton(this);
    button->setCheckable(true);
    m_group.addButton(button, column);
    layout->addWidget(button);
  }
  connect(&m_group, &QButtonGroup::idClicked, this, &RadioMatrix::cellClicked);
}

int RadioMatrix::columnCount() const { return static_cast<int>(m_group.buttons().size()); }

int RadioMatrix::selectedColumn() const { return m_group.checkedId(); }

void RadioMatrix::selectCellAtRow_column(int row, int column) {
  if (row != 0) return;
  if (QAbstractButton* button = m_group.button(column)) button->setChecked(true);
}

QPushButton* RadioMatrix::cell(int column) const {
  return qobject_cast<QPushButton*>(m_group.button(column));
}

}  // namespace platform::ui
