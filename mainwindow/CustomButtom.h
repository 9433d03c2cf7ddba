// A link-style button: only its title, orange and underlined, from the left edge and centred
// vertically; no frame, bezel or image.
#pragma once

#include <QPushButton>

class CustomButtom : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
