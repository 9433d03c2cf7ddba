#include "mainwindow/settings_file_panel.h"

#include <QCoreApplication>
#include <QFileDialog>

QFileDialog* openSettingsFilePanel(
    QWidget* window, const SettingsFilePanel& panel,
    std::function<void(int, const std::optional<std::string>&)> ended) {
  auto* dialog = new QFileDialog(window);
  dialog->setObjectName(panel.objectName);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setLabelText(QFileDialog::Accept,
                       QCoreApplication::translate("SettingsFilePanel", "Select"));
  dialog->setAcceptMode(panel.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (panel.oneExistingFile) dialog->setFileMode(QFileDialog::ExistingFile);
  if (!panel.title.isEmpty()) dialog->setWindowTitle(panel.title);
  QObject::connect(dialog, &QFileDialog::finished, dialog,
                   [dialog, ended = std::move(ended)](int returnCode) {
                     const QStringList names = dialog->selectedFiles();
                     std::optional<std::string> name;
                     if (!names.isEmpty()) name = names.first().toStdString();
                     ended(returnCode, name);
                   });
  dialog->open();
  return dialog;
}
