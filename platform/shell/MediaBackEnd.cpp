/*
 * Sets the variable only when it is absent; an empty value counts as set.
 */
#include "platform/shell/MediaBackEnd.h"

#include <QByteArray>
#include <QtGlobal>

void PinMediaBackEnd() {
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}
