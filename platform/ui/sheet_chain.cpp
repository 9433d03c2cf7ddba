#include "platform/ui/sheet_chain.h"

#include <QDialog>
#include <algorithm>

namespace platform::ui {

void SheetChain::prune() {
  std::erase_if(m_entries,
                [](const Entry& e) { return e.sheet.isNull() || !e.sheet->isVisible(); });
}

bool SheetChain::isShown(const QDialog* sheet) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [sheet](const Entry& e) { return e.sheet == sheet && e.sheet->isVisible(); });
}

void SheetChain::begin(QDialog* sheet) {
  if (sheet == nullptr) return;
  prune();
  if (isShown(sheet)) {
    sheet->raise();
    return;
  }
  const bool survives = std::any_of(m_survivors.begin(), m_survivors.end(),
                                    [sheet](const QPointer<QDialog>& s) { return s == sheet; });
  sheet->setWindowModality(Qt::WindowModal);
  m_entries.push_back({sheet, survives});
  sheet->open();
}

void SheetChain::end(QDialog* sheet) {
  if (sheet == nullptr) return;
  std::erase_if(m_entries, [sheet](const Entry& e) { return e.sheet == sheet; });
  if (sheet->isVisible()) sheet->hide();
  prune();
}

void SheetChain::setSurvivesReset(QDialog* sheet, bool survives) {
  std::erase_if(m_survivors,
                [sheet](const QPointer<QDialog>& s) { return s.isNull() || s == sheet; });
  if (survives) m_survivors.push_back(sheet);
  for (Entry& e : m_entries) {
    if (e.sheet == sheet) e.survivesReset = survives;
  }
}

void SheetChain::closeTopForReset() {
  prune();
  if (m_entries.empty()) return;
  const Entry top = m_entries.back();
  if (top.survivesReset || top.sheet == m_window) return;
  end(top.sheet);
}

}  // namespace platform::ui
