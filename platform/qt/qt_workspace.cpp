#include "platform/qt/qt_workspace.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

Status QtWorkspace::doOpenUrl(const std::string& url) {
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  if (!parsed.isValid()) return Status::error("not a valid address");
  if (!QDesktopServices::openUrl(parsed)) return Status::error("no program opened the address");
  return Status::ok();
}

Status QtWorkspace::doOpenFile(const std::string& path) {
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)))) {
    return Status::error("no program opened " + path);
  }
  return Status::ok();
}

}  // namespace platform
