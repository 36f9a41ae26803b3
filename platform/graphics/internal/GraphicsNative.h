#pragma once
// What the platform reaches of the graphics classes in Qt's terms. Programs
// never include a header of an internal folder: the layering test refuses it.
#include <functional>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Icon.h"

class QImage;
class QPainter;

struct GraphicsNative {
    // Runs paint on a painter in canvas coordinates over area; other depths
    // than 32 bits get the changed pixels mapped back to their nearest value.
    static void PaintWith(TCanvas& canvas, const TRect& area, const std::function<void(QPainter&)>& paint) {
        canvas.PaintWith(area, paint);
    }
    // The icon's picture with its transparency.
    static const QImage& Image(const TIcon& icon) { return icon.Image(); }
};
