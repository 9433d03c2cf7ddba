// The sheets attached to one window, in the order they were begun. A sheet is a window-modal
// QDialog; the chain tells which one is top-most for the reset that closes it.
//
// Threads: main thread only.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QDialog;

namespace platform::ui {

class SheetChain {
 public:
  explicit SheetChain(QWidget* window) : m_window(window) {}

  // Shows sheet window-modal on top of the chain. Beginning a sheet already in the chain keeps
  // it where it is and only raises it.
  void begin(QDialog* sheet);
  // Hides sheet and drops it from the chain; safe when it was never begun or is already ended.
  void end(QDialog* sheet);
  // A sheet so marked stays open through closeTopForReset (the dial profile editor).
  void setSurvivesReset(QDialog* sheet, bool survives);
  // Ends the top-most visible sheet unless it is marked to survive.
  void closeTopForReset();
  bool isShown(const QDialog* sheet) const;

 private:
  struct Entry {
    QPointer<QDialog> sheet;
    bool survivesReset;
  };
  void prune();

  QPointer<QWidget> m_window;
  std::vector<Entry> m_entries;
  std::vector<QPointer<QDialog>> m_survivors;
};

}  // namespace platform::ui
