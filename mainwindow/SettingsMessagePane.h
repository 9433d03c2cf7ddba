// The settings window's message pane: service centre number, validity period, delivery reports
// and the storage position of new messages. Applying stores the first three in "settings.plist"
// and sends the centre (+CSCA) and the position (+ZSMSD); the messaging module reads the stored
// choices through the TMSG_ getters while it builds a message.
//
// Threads: main thread only.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

#include "mainwindow/settings_pane_ports.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

class SettingsMessagePane : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsMessagePane(const SettingsPaneContext& context, QWidget* parent = nullptr);

  void setDeliveryReport();
  void setMessageLoc();
  void validityPeriodSet();
  void MessageSetApply();
  void MessageSetCancel();

  int numberOfItemsInComboBox(const QComboBox* comboBox) const;
  // Empty when the index or the combo box has no item text.
  QString comboBox_objectValueForItemAtIndex(const QComboBox* comboBox, int index) const;
  // Maps the typed text of a combo box without a selected item to an item.
  void comboBoxSelectionDidChange(QComboBox* comboBox);

  // TP-VP, relative format (3GPP TS 23.040 §9.2.3.12.1).
  std::uint8_t TMSG_GetSMValidPeriod() const;
  int TMSG_GetdeliverReprt() const;
  std::string TMSG_GetMessageCenter() const;

 private:
  void enableApplyAndCancel(bool enabled);
  void selectReportValue(int value);
  int selectedReportValue() const;

  SettingsPaneContext m_context;
  QLineEdit* m_messageCenter;
  QComboBox* m_validityPeriodBtn;
  QButtonGroup* m_deliveryReportBtn;
  QComboBox* m_messageStoreLoc;
  QPushButton* m_messageSetApplyBtn;
  QPushButton* m_messageSetCancelBtn;
};
