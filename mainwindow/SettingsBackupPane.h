// Backup and restore of the local phonebook and the three local message boxes: one property-list
// file holding the four root arrays, in the order phonebook, inbox, outbox, drafts. The data
// files are read and written whole, without looking into their entries; the running messaging
// and contacts modules keep the lists they loaded at start.
//
// Threads: main thread only.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "mainwindow/settings_pane_ports.h"

class QCheckBox;
class QFileDialog;
class QPushButton;

class SettingsBackupPane : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsBackupPane(const SettingsPaneContext& context, QWidget* parent = nullptr);

  void BRSMSandPB();
  void backupSMSAndPhoneBook();
  void restoreSMSAndPhoneBook();
  // The ends of the save and open panels: returnCode is QDialog::Accepted for OK; fileName is
  // the first name the panel returned.
  void backupSMSAndPhoneFile_returnCode(int returnCode, const std::optional<std::string>& fileName);
  void restoreSMSAndPhoneFile_returnCode(int returnCode,
                                         const std::optional<std::string>& fileName);

 private:
  QFileDialog* openPanel(bool save);
  void showResult(const char* text);

  SettingsPaneContext m_context;
  QCheckBox* m_flag;
  QPushButton* m_backup;
  QPushButton* m_restore;
};
