// The two start-up sheets of the main window: PIN entry, and PUK entry with the new PIN typed
// twice. Entry fields are password fields; their text is never logged.
//
// Threads: main thread only.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class PinSheet : public QDialog {
  Q_OBJECT

 public:
  explicit PinSheet(QWidget* parent);
  void reject() override;

  QLabel* pleaseInputPinLabel = nullptr;
  QLabel* pinLable = nullptr;
  QLineEdit* pinString = nullptr;
  QLabel* inputTimesLeft_PIN = nullptr;
  QPushButton* cancelInputPinBtn = nullptr;
  QPushButton* OKInputPinBtn = nullptr;
};

class PukSheet : public QDialog {
  Q_OBJECT

 public:
  explicit PukSheet(QWidget* parent);
  void reject() override;

  QLabel* pleaseInputPukLable = nullptr;
  QLabel* pukLable = nullptr;
  QLineEdit* pukString = nullptr;
  QLabel* pukNewPinLable = nullptr;
  QLineEdit* newPinString = nullptr;
  QLabel* pukRepeatNewPinLable = nullptr;
  QLineEdit* repeatPinString = nullptr;
  QLabel* inputTimesLeft_PUK = nullptr;
  QPushButton* cancleInputPukBtn = nullptr;
  QPushButton* OKInputPukBtn = nullptr;
};
