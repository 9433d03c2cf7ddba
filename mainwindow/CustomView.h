// A view that draws one named image at its origin over a clear background.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class CustomView : public QWidget {
  Q_OBJECT

 public:
  explicit CustomView(QWidget* parent = nullptr);

  // Keeps the name, loads its image and repaints.
  void setImageName(const QString& name);
  const QString& m_imageName() const { return m_name; }
  // Loads the image of the name given at construction time, if any.
  void awakeFromNib();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_name;
  QPixmap m_circleImage;
};
