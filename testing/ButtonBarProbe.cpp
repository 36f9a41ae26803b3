/*
 * Examines tool buttons through Qt: TipOver sends the event a resting mouse would cause, while
 * ShowsGlyph searches an image, such as one from ShownPart, for the pixels DrawnGlyphOf loads.
 */
#include "testing/ButtonBarProbe.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>

#include "platform/forms/WinControl.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/EmbeddedResource.h"
#include "platform/graphics/internal/QtBridge.h"

String TipOver(QToolButton* button) {
    // A tip already up fades out slowly: a marker tells a new tip from none.
    const QString marker = "(none)";
    QToolTip::showText(button->mapToGlobal(QPoint(4, 4)), marker, button);
    QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(button, &help);
    return QToolTip::text() == marker ? String() : QToolTip::text().toStdString();
}

DrawnGlyph DrawnGlyphOf(const String& name) {
    const QImage pixels = ImageOf(DecodeBmp(EmbeddedResource(name).Bytes(), name));
    return {pixels, pixels.pixel(0, pixels.height() - 1)};
}

bool ShowsGlyph(const QImage& shown, const DrawnGlyph& glyph) {
    const int width = glyph.pixels.width(), height = glyph.pixels.height();
    // Tries each place where the glyph fits whole: a 16 by 16 glyph in a 20 by 20 image has 5 * 5
    // places, and one larger than the image has none, which gives false.
    for (int top = 0; top + height <= shown.height(); ++top)
        for (int left = 0; left + width <= shown.width(); ++left) {
            bool all = true;
            for (int y = 0; all && y < height; ++y)
                for (int x = 0; all && x < width; ++x) {
                    const QRgb want = glyph.pixels.pixel(x, y);
                    // Ground pixels match anything, as the button's face shows there. The others
                    // must be equal in alpha too, which is opaque in ShownPart's RGB32 images.
                    all = want == glyph.ground || shown.pixel(left + x, top + y) == want;
                }
            if (all) return true;
        }
    return false;
}

QImage ShownPart(const TWinControl& bar, const TRect& bounds) {
    return FormsNative::Handle(bar)->grab(ToQt(bounds)).toImage().convertToFormat(QImage::Format_RGB32);
}
