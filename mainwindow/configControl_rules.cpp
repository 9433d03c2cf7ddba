// configControl: the input rules of the settings window's text fields, applied on every change.
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "atengine/globals_inits.h"
#include "mainwindow/configControl.h"
#include "mainwindow/settings_window_view.h"
#include "platform/plist_file.h"

namespace {

constexpr qsizetype kMaxCentreChars = 32;
constexpr qsizetype kMaxPinChars = 8;

QString kept(const QString& text, bool (*keep)(QChar)) {
  QString result;
  for (const QChar c : text) {
    if (keep(c)) result.append(c);
  }
  return result;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isCentreChar(QChar c) { return isDigit(c) || c == QLatin1Char('+'); }

// "PinNumLimited" of the settings file, read at every change; absent counts as false.
bool pinNumLimited() {
  const platform::Result<platform::PlistValue> file =
      platform::loadPlistDictionary(configControl::settingFilePath());
  if (!file.isOk()) return false;
  const platform::PlistValue* value = file.value().find("PinNumLimited");
  return value != nullptr && value->asBoolean().value_or(false);
}

// Sets text without another change notice; the rules apply again at the next change.
void setQuietly(QLineEdit* field, const QString& text) {
  const QSignalBlocker blocker(field);
  field->setText(text);
}

}  // namespace

void configControl::watchTextField(QObject* field) {
  auto* edit = qobject_cast<QLineEdit*>(field);
  if (edit == nullptr) return;
  connect(edit, &QLineEdit::textEdited, this, [this, edit] { controlTextDidChange(edit); });
}

void configControl::watchPinField(QObject* field) {
  if (field == nullptr ||
      std::find(m_pinFields.begin(), m_pinFields.end(), field) != m_pinFields.end()) {
    return;
  }
  m_pinFields.push_back(field);
  connect(field, &QObject::destroyed, this, [this, field] {
    m_pinFields.erase(std::remove(m_pinFields.begin(), m_pinFields.end(), field),
                      m_pinFields.end());
  });
  watchTextField(field);
}

void configControl::controlTextDidChange(QObject* field) {
  m_view->MessageSetApplyBtn->setEnabled(true);
  m_view->MessageSetCancelBtn->setEnabled(true);
  if (field == m_view->messageCenter && !applyMessageCenterRule(field)) return;
  applyPinRule(field);
}

// False when the field is empty, which ends the handling of the change.
bool configControl::applyMessageCenterRule(QObject* field) {
  auto* edit = static_cast<QLineEdit*>(field);
  const QString text = edit->text();
  if (text.isEmpty()) return false;
  if (text.size() > kMaxCentreChars) {
    setQuietly(edit, text.left(kMaxCentreChars));
  } else {
    const QString filtered = kept(text, isCentreChar);
    if (filtered != text) setQuietly(edit, filtered);
  }
  return true;
}

void configControl::applyPinRule(QObject* field) {
  if (!pinNumLimited()) return;
  if (std::find(m_pinFields.begin(), m_pinFields.end(), field) == m_pinFields.end()) return;
  auto* edit = qobject_cast<QLineEdit*>(field);
  if (edit == nullptr) return;
  setQuietly(edit, kept(edit->text(), isDigit).left(kMaxPinChars));
}
