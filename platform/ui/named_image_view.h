// An image view that remembers the name of the image it shows, so code and tests can ask which
// picture is up without comparing pixels.
#pragma once

#include <QLabel>
#include <QString>

namespace platform::ui {

class NamedImageView : public QLabel {
  Q_OBJECT

 public:
  explicit NamedImageView(QWidget* parent = nullptr);

  // Shows the named image; a name without an image file clears the picture but is remembered.
  void setImageName(const QString& name);
  const QString& imageName() const { return m_imageName; }

 private:
  QString m_imageName;
};

}  // namespace platform::ui
