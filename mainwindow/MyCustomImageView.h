// The window background: the image "AppBackground_1" stretched over the whole view.
#pragma once

#include <QLabel>

class MyCustomImageView : public QLabel {
  Q_OBJECT

 public:
  explicit MyCustomImageView(QWidget* parent = nullptr);
  void awakeFromNib();
};
