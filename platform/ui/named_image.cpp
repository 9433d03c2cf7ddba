#include "platform/ui/named_image.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "platform/paths.h"

namespace platform::ui {

QString namedImagePath(const QString& name) {
  if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.startsWith('.')) {
    return QString();
  }
  const QDir dir(QString::fromStdString(platform::joinPath(platform::resourcesDir(), "images")));
  const QStringList candidates = {name, name + QStringLiteral(".png")};
  for (const QString& candidate : candidates) {
    const QFileInfo info(dir.filePath(candidate));
    if (info.isFile()) return info.filePath();
  }
  return QString();
}

QPixmap loadNamedImage(const QString& name) {
  const QString path = namedImagePath(name);
  return path.isEmpty() ? QPixmap() : QPixmap(path);
}

}  // namespace platform::ui
