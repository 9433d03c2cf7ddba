#include "mainwindow/MyCustomImageView.h"

#include "platform/ui/named_image.h"

MyCustomImageView::MyCustomImageView(QWidget* parent) : QLabel(parent) {}

void MyCustomImageView::awakeFromNib() {
  setScaledContents(true);
  setPixmap(platform::ui::loadNamedImage(QStringLiteral("AppBackground_1")));
}
