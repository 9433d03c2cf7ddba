#include "platform/ui/caption_binder.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "platform/ui/text_lookup.h"

namespace platform::ui {

void CaptionBinder::bind(QWidget* outlet, QString key, Role role) {
  m_bindings.push_back({outlet, std::move(key), -1, role});
}

void CaptionBinder::bindEntry(QWidget* outlet, int entry, Role role) {
  m_bindings.push_back({outlet, QString(), entry, role});
}

void CaptionBinder::apply() const {
  for (const Binding& b : m_bindings) {
    if (b.outlet.isNull()) continue;
    set(b.outlet, b.role, b.entry >= 0 ? locEntry(b.entry) : loc(b.key));
  }
}

void CaptionBinder::set(QWidget* outlet, Role role, const QString& text) {
  switch (role) {
    case Role::kToolTip:
      outlet->setToolTip(text);
      return;
    case Role::kWindowTitle:
      outlet->setWindowTitle(text);
      return;
    case Role::kText:
      break;
  }
  if (auto* label = qobject_cast<QLabel*>(outlet)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(outlet)) {
    button->setText(text);
  } else if (auto* edit = qobject_cast<QLineEdit*>(outlet)) {
    edit->setPlaceholderText(text);
  } else if (auto* box = qobject_cast<QGroupBox*>(outlet)) {
    box->setTitle(text);
  }
}

}  // namespace platform::ui
