#include "mainwindow/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/text_lookup.h"

PlaceholderPage::PlaceholderPage(const QString& titleKey, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(platform::ui::loc(titleKey), this);
  title->setTextFormat(Qt::PlainText);
  title->setAlignment(Qt::AlignCenter);
  QFont font = title->font();
  font.setPointSize(font.pointSize() + 6);
  title->setFont(font);
  layout->addStretch(1);
  layout->addWidget(title);
  layout->addStretch(1);
}
