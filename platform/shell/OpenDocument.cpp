#include "platform/shell/OpenDocument.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/graphics/internal/QtBridge.h"

void OpenDocument(const String& document) {
    // an address as a user would type it: a file path becomes a file address
    QDesktopServices::openUrl(QUrl::fromUserInput(ToQt(document)));
}
