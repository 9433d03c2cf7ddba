// The settings window's tab view: pages by identifier in a fixed order, no visible tab bar (the
// pane list chooses the page). Pages can be removed by position, as the edition's page list asks.
//
// Threads: main thread only.
#pragma once

#include <QStackedWidget>
#include <QString>
#include <QStringList>

class SettingsTabView : public QStackedWidget {
  Q_OBJECT

 public:
  explicit SettingsTabView(QWidget* parent = nullptr) : QStackedWidget(parent) {}

  // Adds page under identifier and takes it; false (page not taken) when the identifier has one.
  bool addTab(const QString& identifier, QWidget* page);
  // Takes the page at index out of the view (it stays, hidden, a child of the view); out of
  // range changes nothing.
  void removeTabViewItemAtIndex(int index);
  int indexOfTabViewItemWithIdentifier(const QString& identifier) const;
  // Selects the page of identifier; false (selection unchanged) when there is none.
  bool selectTabViewItemWithIdentifier(const QString& identifier);
  QString selectedIdentifier() const;
  QWidget* page(const QString& identifier) const;
  // The identifiers in page order.
  const QStringList& identifiers() const { return m_identifiers; }

 private:
  QStringList m_identifiers;
};
