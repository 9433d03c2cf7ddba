#include "mainwindow/settings_tab_view.h"

bool SettingsTabView::addTab(const QString& identifier, QWidget* page) {
  if (m_identifiers.contains(identifier)) return false;
  m_identifiers << identifier;
  addWidget(page);
  return true;
}

void SettingsTabView::removeTabViewItemAtIndex(int index) {
  if (index < 0 || index >= m_identifiers.size()) return;
  // The page's controls stay alive, hidden, so that the controller's outlets remain valid.
  QWidget* page = widget(index);
  removeWidget(page);
  page->hide();
  m_identifiers.removeAt(index);
}

int SettingsTabView::indexOfTabViewItemWithIdentifier(const QString& identifier) const {
  return static_cast<int>(m_identifiers.indexOf(identifier));
}

bool SettingsTabView::selectTabViewItemWithIdentifier(const QString& identifier) {
  const int index = indexOfTabViewItemWithIdentifier(identifier);
  if (index < 0) return false;
  setCurrentIndex(index);
  return true;
}

QString SettingsTabView::selectedIdentifier() const {
  const int index = currentIndex();
  return index >= 0 && index < m_identifiers.size() ? m_identifiers[index] : QString();
}

QWidget* SettingsTabView::page(const QString& identifier) const {
  const int index = indexOfTabViewItemWithIdentifier(identifier);
  return index < 0 ? nullptr : widget(index);
}
