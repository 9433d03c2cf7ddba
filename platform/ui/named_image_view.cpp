#include "platform/ui/named_image_view.h"

#include "platform/ui/named_image.h"

namespace platform::ui {

NamedImageView::NamedImageView(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

void NamedImageView::setImageName(const QString& name) {
  m_imageName = name;
  const QPixmap image = loadNamedImage(name);
  if (image.isNull()) {
    clear();
  } else {
    setPixmap(image);
  }
}

}  // namespace platform::ui
