// A borderless, transparent window that the user drags by its background. Its top edge never
// goes above the top of the screen it is on; sideways it is not limited.
#pragma once

#include <QPoint>
#include <QWidget>

class CustomView;

class CustomWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CustomWindow(QWidget* parent = nullptr);

  CustomView* topView = nullptr;
  CustomView* endView = nullptr;
  CustomView* midlleView = nullptr;

  // Gives the three views their images.
  void awakeFromNib();
  // The origin a drag to globalPos gives, the top clamped to the screen's top.
  QPoint dragOrigin(const QPoint& globalPos, const QRect& screen) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPoint m_initialLocation;
  bool m_mousePositionSaved = false;
};
