#include "mainwindow/settings_tag_matrix.h"

#include <QRadioButton>
#include <QVBoxLayout>

SettingsTagMatrix::SettingsTagMatrix(const QStringList& titles, const std::vector<int>& tags,
                                     QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)) {
  m_layout->setContentsMargins(0, 0, 0, 0);
  for (int row = 0; row < titles.size(); ++row) {
    const auto index = static_cast<std::size_t>(row);
    addCell(titles[row], index < tags.size() ? tags[index] : row);
  }
  connect(&m_group, &QButtonGroup::idClicked, this, &SettingsTagMatrix::cellClicked);
}

void SettingsTagMatrix::addCell(const QString& title, int tag) {
  auto* cell = new QRadioButton(title, this);
  m_group.addButton(cell, tag);
  m_layout->addWidget(cell);
  m_cells.push_back(cell);
}

QRadioButton* SettingsTagMatrix::cellAtRow(int row) const {
  if (row < 0 || row >= numberOfRows()) return nullptr;
  return m_cells[static_cast<std::size_t>(row)];
}

int SettingsTagMatrix::tagOfRow(int row) const {
  QRadioButton* cell = cellAtRow(row);
  return cell != nullptr ? m_group.id(cell) : -1;
}

void SettingsTagMatrix::removeRow(int row) {
  QRadioButton* cell = cellAtRow(row);
  if (cell == nullptr) return;
  m_group.removeButton(cell);
  m_cells.erase(m_cells.begin() + row);
  delete cell;
}

void SettingsTagMatrix::selectCellAtRow_column(int row, int column) {
  if (column != 0) return;
  if (QRadioButton* cell = cellAtRow(row)) cell->setChecked(true);
}

bool SettingsTagMatrix::selectCellWithTag(int tag) {
  QAbstractButton* cell = m_group.button(tag);
  if (cell == nullptr) return false;
  cell->setChecked(true);
  return true;
}

std::optional<int> SettingsTagMatrix::selectedTag() const {
  const int tag = m_group.checkedId();
  if (tag < 0) return std::nullopt;
  return tag;
}

std::optional<int> SettingsTagMatrix::selectedRow() const {
  for (int row = 0; row < numberOfRows(); ++row) {
    if (m_cells[static_cast<std::size_t>(row)]->isChecked()) return row;
  }
  return std::nullopt;
}

void SettingsTagMatrix::deselectAllCells() {
  m_group.setExclusive(false);
  for (QRadioButton* cell : m_cells) cell->setChecked(false);
  m_group.setExclusive(true);
}

void SettingsTagMatrix::setRowTitle(int row, const QString& title) {
  if (QRadioButton* cell = cellAtRow(row)) cell->setText(title);
}
