#include "mainwindow/SettingsMessagePane.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "atengine/at_records.h"
#include "atengine/globals_accessors.h"
#include "platform/alert_presenter.h"
#include "platform/log.h"
#include "platform/ui/text_lookup.h"

namespace {

using platform::ui::loc;
using platform::ui::locEntry;

constexpr int kAlertTitleEntry = 14;
constexpr std::array<const char*, 4> kValidityItems = {"12 hours", "A day", "A week",
                                                       "A longest period"};
constexpr std::array<const char*, 3> kStoreItems = {"Default", "(U)SIM", "PC"};
// TP-VP of each validity index: 12 hours, 24 hours, 7 days; anything else 63 weeks.
constexpr std::array<std::uint8_t, 3> kValidityBytes = {143, 167, 173};
constexpr std::uint8_t kLongestValidity = 255;
constexpr int kReportOnValue = 1;
constexpr int kReportOffValue = 0;

int storedIndex(const SettingValue& value) { return value ? value->intValue() : 0; }

QComboBox* makeCombo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  return combo;
}

}  // namespace

SettingsMessagePane::SettingsMessagePane(const SettingsPaneContext& context, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_messageCenter(new QLineEdit(this)),
      m_validityPeriodBtn(makeCombo(this, "ValidityPeriodBtn")),
      m_deliveryReportBtn(new QButtonGroup(this)),
      m_messageStoreLoc(makeCombo(this, "messageStoreLoc")),
      m_messageSetApplyBtn(new QPushButton(loc(QStringLiteral("Apply")), this)),
      m_messageSetCancelBtn(new QPushButton(loc(QStringLiteral("Cancel")), this)) {
  m_messageCenter->setObjectName(QStringLiteral("messageCenter"));
  m_messageCenter->setEnabled(false);
  m_messageStoreLoc->setEnabled(false);
  m_messageSetApplyBtn->setObjectName(QStringLiteral("MessageSetApplyBtn"));
  m_messageSetCancelBtn->setObjectName(QStringLiteral("MessageSetCancelBtn"));
  for (int i = 0; i < numberOfItemsInComboBox(m_validityPeriodBtn); ++i) {
    m_validityPeriodBtn->addItem(comboBox_objectValueForItemAtIndex(m_validityPeriodBtn, i));
  }
  for (int i = 0; i < numberOfItemsInComboBox(m_messageStoreLoc); ++i) {
    m_messageStoreLoc->addItem(comboBox_objectValueForItemAtIndex(m_messageStoreLoc, i));
  }

  auto* reportOn = new QRadioButton(loc(QStringLiteral("Turn On")), this);
  auto* reportOff = new QRadioButton(loc(QStringLiteral("Turn Off")), this);
  reportOn->setObjectName(QStringLiteral("DeliveryReportBtn_0"));
  reportOff->setObjectName(QStringLiteral("DeliveryReportBtn_1"));
  m_deliveryReportBtn->addButton(reportOn, kReportOnValue);
  m_deliveryReportBtn->addButton(reportOff, kReportOffValue);

  auto* reports = new QHBoxLayout;
  reports->addWidget(reportOn);
  reports->addWidget(reportOff);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_messageSetApplyBtn);
  buttons->addWidget(m_messageSetCancelBtn);
  auto* form = new QFormLayout(this);
  form->addRow(loc(QStringLiteral("Message center")), m_messageCenter);
  form->addRow(loc(QStringLiteral("Validity period")), m_validityPeriodBtn);
  form->addRow(loc(QStringLiteral("Delivery report")), reports);
  form->addRow(loc(QStringLiteral("Save new messages to")), m_messageStoreLoc);
  form->addRow(buttons);

  connect(m_deliveryReportBtn, &QButtonGroup::idClicked, this, [this] { setDeliveryReport(); });
  connect(m_messageStoreLoc, &QComboBox::activated, this, [this] { setMessageLoc(); });
  connect(m_validityPeriodBtn, &QComboBox::activated, this, [this] { validityPeriodSet(); });
  connect(m_messageCenter, &QLineEdit::textEdited, this, [this] { enableApplyAndCancel(true); });
  connect(m_messageSetApplyBtn, &QPushButton::clicked, this, [this] { MessageSetApply(); });
  connect(m_messageSetCancelBtn, &QPushButton::clicked, this, [this] { MessageSetCancel(); });
  enableApplyAndCancel(false);
}

void SettingsMessagePane::enableApplyAndCancel(bool enabled) {
  m_messageSetApplyBtn->setEnabled(enabled);
  m_messageSetCancelBtn->setEnabled(enabled);
}

void SettingsMessagePane::setDeliveryReport() { enableApplyAndCancel(true); }

void SettingsMessagePane::setMessageLoc() { enableApplyAndCancel(true); }

void SettingsMessagePane::validityPeriodSet() { enableApplyAndCancel(true); }

int SettingsMessagePane::numberOfItemsInComboBox(const QComboBox* comboBox) const {
  if (comboBox == m_validityPeriodBtn) return static_cast<int>(kValidityItems.size());
  if (comboBox == m_messageStoreLoc) return static_cast<int>(kStoreItems.size());
  return 0;
}

QString SettingsMessagePane::comboBox_objectValueForItemAtIndex(const QComboBox* comboBox,
                                                                int index) const {
  if (index < 0 || index >= numberOfItemsInComboBox(comboBox)) return QString();
  const auto i = static_cast<std::size_t>(index);
  return loc(
      QString::fromLatin1(comboBox == m_validityPeriodBtn ? kValidityItems[i] : kStoreItems[i]));
}

void SettingsMessagePane::comboBoxSelectionDidChange(QComboBox* comboBox) {
  if (comboBox->currentIndex() != -1) return;
  const QString typed = comboBox->currentText();
  if (comboBox == m_validityPeriodBtn) {
    int index = 3;
    for (int i = 0; i < 3; ++i) {
      if (typed == comboBox_objectValueForItemAtIndex(comboBox, i)) index = i;
    }
    comboBox->setCurrentIndex(index);
  } else if (comboBox == m_messageStoreLoc) {
    int index = 0;
    for (int i = 1; i < 3; ++i) {
      if (typed == comboBox_objectValueForItemAtIndex(comboBox, i)) index = i;
    }
    comboBox->setCurrentIndex(index);
  }
}

int SettingsMessagePane::selectedReportValue() const {
  const int value = m_deliveryReportBtn->checkedId();
  return value < 0 ? kReportOffValue : value;
}

void SettingsMessagePane::selectReportValue(int value) {
  if (QAbstractButton* cell = m_deliveryReportBtn->button(value)) cell->setChecked(true);
}

void SettingsMessagePane::MessageSetApply() {
  enableApplyAndCancel(false);
  if (m_validityPeriodBtn->currentIndex() == -1) comboBoxSelectionDidChange(m_validityPeriodBtn);
  GlobalSetValidPeriod(m_validityPeriodBtn->currentIndex());
  GlobalSetDeliveryReport(selectedReportValue());

  if (m_messageCenter->isEnabled()) {
    const std::string number = m_messageCenter->text().toStdString();
    if (number.empty()) {
      platform::AlertPresenter::current().run(
          locEntry(kAlertTitleEntry).toStdString(),
          loc(QStringLiteral("The number of message center must no be null!")).toStdString(),
          {loc(QStringLiteral("OK")).toStdString()});
      MessageSetCancel();
    } else {
      m_context.datacard->addCSCAWithModuleId_withCscaNum_withCmdType(kSettingsModuleId, number,
                                                                      kCmdTypeSet);
    }
  }

  if (!m_messageStoreLoc->isEnabled()) return;
  if (m_messageStoreLoc->currentIndex() == -1) comboBoxSelectionDidChange(m_messageStoreLoc);
  const int position = m_messageStoreLoc->currentIndex();
  platform::logLine("messageStoreLoc : %d", position);
  if (position >= 0 && position <= 2) {
    m_context.datacard->addSmsZSMSDWithModuleId_WithPos_withCmdType(kSettingsModuleId, position,
                                                                    kCmdTypeSet);
  }
}

void SettingsMessagePane::MessageSetCancel() {
  enableApplyAndCancel(false);
  const SettingValue centre = GlobalGetMessageCenter();
  if (m_messageCenter->isEnabled() && centre && centre->isString()) {
    m_messageCenter->setText(QString::fromStdString(*centre->asString()));
  }
  if (m_messageStoreLoc->isEnabled()) {
    m_messageStoreLoc->setCurrentIndex(storedIndex(GlobalGetNewSMSLoc()));
  }
  m_validityPeriodBtn->setCurrentIndex(storedIndex(GlobalGetValidPeriod()));
  selectReportValue(storedIndex(GlobalGetDeliveryReport()));
}

std::uint8_t SettingsMessagePane::TMSG_GetSMValidPeriod() const {
  const SettingValue stored = GlobalGetValidPeriod();
  if (!stored) return kLongestValidity;
  const int index = stored->intValue();
  if (index < 0 || index >= static_cast<int>(kValidityBytes.size())) return kLongestValidity;
  return kValidityBytes[static_cast<std::size_t>(index)];
}

int SettingsMessagePane::TMSG_GetdeliverReprt() const {
  return storedIndex(GlobalGetDeliveryReport());
}

std::string SettingsMessagePane::TMSG_GetMessageCenter() const {
  const SettingValue stored = GlobalGetMessageCenter();
  if (stored && stored->isString()) return *stored->asString();
  return m_messageCenter->text().toStdString();
}
