/*
 * Gives one palette role of a widget the control's colour and makes Qt fill the background from
 * the palette.
 */
#include "platform/forms/internal/WidgetGround.h"

#include <QWidget>

#include "platform/graphics/internal/QtBridge.h"

void PaintGround(QWidget* widget, QPalette::ColorRole role, TColor color) {
    QPalette palette = widget->palette();
    palette.setColor(role, ToQColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
