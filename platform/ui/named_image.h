// Images looked up by name among the application's resources (resources/images/). A name may
// carry its extension ("Help.png", "AppNameEng.PNG") or not ("rssi3"); both find the same file.
//
// Threads: main thread only (QPixmap).
#pragma once

#include <QPixmap>
#include <QString>

namespace platform::ui {

// The file that holds the image of that name; empty when there is none or the name could leave
// the image folder.
QString namedImagePath(const QString& name);
// The image, or a null pixmap when there is none.
QPixmap loadNamedImage(const QString& name);

}  // namespace platform::ui
