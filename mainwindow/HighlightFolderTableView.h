// The folder list of the phonebook and message pages: a highlight table whose rows start with a
// folder image, open for the row marked selected and closed for the others.
#pragma once

#include "mainwindow/HighlightTableView.h"

class HighlightFolderTableView : public HighlightTableView {
  Q_OBJECT

 public:
  explicit HighlightFolderTableView(QWidget* parent = nullptr);

  // Marks row 0 or 1 as the open folder; any other value marks row 0.
  void setSelectedRow(int row);
  int m_selectedRowIndex() const { return m_selectedRow; }

 private:
  int m_selectedRow = 0;
};
