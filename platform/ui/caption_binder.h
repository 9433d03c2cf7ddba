// Binds outlets to localisation keys, so every page sets its captions in one pass at load and can
// run the same pass again after a language change.
//
// Threads: main thread only. A widget destroyed before apply() is skipped.
#pragma once

#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

namespace platform::ui {

class CaptionBinder {
 public:
  enum class Role {
    kText,     // QLabel, QAbstractButton, QLineEdit (placeholder), QGroupBox (title)
    kToolTip,  // any widget
    kWindowTitle,
  };

  void bind(QWidget* outlet, QString key, Role role = Role::kText);
  // A numbered token-list entry in place of a key.
  void bindEntry(QWidget* outlet, int entry, Role role = Role::kText);
  // Sets every bound caption from the current token list.
  void apply() const;

 private:
  struct Binding {
    QPointer<QWidget> outlet;
    QString key;
    int entry;
    Role role;
  };
  static void set(QWidget* outlet, Role role, const QString& text);

  std::vector<Binding> m_bindings;
};

}  // namespace platform::ui
