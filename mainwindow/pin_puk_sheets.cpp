#include "mainwindow/pin_puk_sheets.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

template <typename W>
W* outlet(QWidget* parent, const char* name) {
  auto* widget = new W(parent);
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QLineEdit* secretField(QWidget* parent, const char* name) {
  auto* field = outlet<QLineEdit>(parent, name);
  field->setEchoMode(QLineEdit::Password);
  return field;
}

QDialogButtonBox* buttons(QDialog* sheet, QPushButton** cancel, QPushButton** ok,
                          const char* cancelName, const char* okName) {
  auto* box = new QDialogButtonBox(sheet);
  *cancel = outlet<QPushButton>(box, cancelName);
  *ok = outlet<QPushButton>(box, okName);
  (*ok)->setDefault(true);
  box->addButton(*cancel, QDialogButtonBox::RejectRole);
  box->addButton(*ok, QDialogButtonBox::AcceptRole);
  return box;
}

}  // namespace

PinSheet::PinSheet(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("mainPinWindow"));
  auto* layout = new QVBoxLayout(this);
  pleaseInputPinLabel = outlet<QLabel>(this, "pleaseInputPinLabel");
  layout->addWidget(pleaseInputPinLabel);
  auto* form = new QFormLayout();
  pinLable = outlet<QLabel>(this, "pinLable");
  pinString = secretField(this, "pinString");
  form->addRow(pinLable, pinString);
  layout->addLayout(form);
  inputTimesLeft_PIN = outlet<QLabel>(this, "inputTimesLeft_PIN");
  inputTimesLeft_PIN->setTextFormat(Qt::PlainText);
  layout->addWidget(inputTimesLeft_PIN);
  layout->addWidget(
      buttons(this, &cancelInputPinBtn, &OKInputPinBtn, "cancelInputPinBtn", "OKInputPinBtn"));
}

PukSheet::PukSheet(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("mainPukWindow"));
  auto* layout = new QVBoxLayout(this);
  pleaseInputPukLable = outlet<QLabel>(this, "pleaseInputPukLable");
  layout->addWidget(pleaseInputPukLable);
  auto* form = new QFormLayout();
  pukLable = outlet<QLabel>(this, "pukLable");
  pukString = secretField(this, "pukString");
  form->addRow(pukLable, pukString);
  pukNewPinLable = outlet<QLabel>(this, "pukNewPinLable");
  newPinString = secretField(this, "newPinString");
  form->addRow(pukNewPinLable, newPinString);
  pukRepeatNewPinLable = outlet<QLabel>(this, "pukRepeatNewPinLable");
  repeatPinString = secretField(this, "repeatPinString");
  form->addRow(pukRepeatNewPinLable, repeatPinString);
  layout->addLayout(form);
  inputTimesLeft_PUK = outlet<QLabel>(this, "inputTimesLeft_PUK");
  inputTimesLeft_PUK->setTextFormat(Qt::PlainText);
  layout->addWidget(inputTimesLeft_PUK);
  layout->addWidget(
      buttons(this, &cancleInputPukBtn, &OKInputPukBtn, "cancleInputPukBtn", "OKInputPukBtn"));
}

// Escape and the window's close button take the Cancel path, so the SIM-offline reaction runs.
void PinSheet::reject() { cancelInputPinBtn->click(); }

void PukSheet::reject() { cancleInputPukBtn->click(); }
