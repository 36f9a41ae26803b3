/*
 * Translates the drawing layer's colours, fonts, pens and bitmaps into Qt's types and back. Pens
 * take their colour from ToQColor, fonts their face from ResolveFontFace and their size from
 * CharacterHeight. ImageOf and DibOf return independent copies, while ViewOf shares the bitmap's
 * memory.
 */
#include "platform/graphics/internal/QtBridge.h"

#include "platform/graphics/PenStyles.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/SymbolFont.h"

QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

String ResolveFontFace(const String& name) {
    // Symbol fonts are resolved first, by their own lookup; names matching nothing below pass
    // through unchanged.
    if (IsSymbolFont(name)) return SymbolFontFace(name);
    if (name == "MS Sans Serif" || name == "Arial" || name == "Tahoma" || name == "Microsoft Sans Serif")
        return "Liberation Sans";
    if (name == "Courier New" || name == "Courier") return "Liberation Mono";
    if (name == "Times New Roman") return "Liberation Serif";
    return name;
}

// A negative height is the character height itself, a positive one the whole cell, of which four
// fifths are taken: -16 and 20 both give 16.
int CharacterHeight(const TFont& font) { return font.Height < 0 ? -font.Height : font.Height * 4 / 5; }

QFont ToQFont(const TFont& font) {
    QFont f(ToQt(ResolveFontFace(font.Name)));
    // Rescales to 96 dots per inch, rounding to nearest: 20 at 120 becomes (1920 + 60) / 120 = 16.
    // Qt refuses sizes below 1, and PixelsPerInch must not be 0.
    f.setPixelSize(std::max(1, (CharacterHeight(font) * 96 + font.PixelsPerInch / 2) / font.PixelsPerInch));
    f.setBold(font.Style.count(fsBold));
    f.setItalic(font.Style.count(fsItalic));
    f.setUnderline(font.Style.count(fsUnderline));
    f.setStrikeOut(font.Style.count(fsStrikeOut));
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QPainter::CompositionMode CompositionOf(TPenMode mode) {
    switch (mode) {
        case pmNop: return QPainter::CompositionMode_Destination;
        case pmBlack: return QPainter::RasterOp_ClearDestination;
        case pmWhite: return QPainter::RasterOp_SetDestination;
        case pmNot: return QPainter::RasterOp_NotDestination;
        case pmNotCopy: return QPainter::RasterOp_NotSource;
        case pmMask: return QPainter::RasterOp_SourceAndDestination;
        case pmMerge: return QPainter::RasterOp_SourceOrDestination;
        case pmXor: return QPainter::RasterOp_SourceXorDestination;
        case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
        case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
        case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
        case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
        case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
        case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
        case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
        // Modes not listed simply replace the destination with the pen.
        default: return QPainter::CompositionMode_Source;
    }
}

QPen ToQPen(const TPen& pen, qreal width) {
    if (pen.Style == psClear) return QPen(Qt::NoPen);
    QPen q(ToQColor(pen.Color), width);
    q.setJoinStyle(Qt::RoundJoin);
    const std::vector<int>& dashes = DashPattern(pen.Style);
    if (dashes.empty()) {
        q.setCapStyle(Qt::RoundCap);
    } else {
        // Other caps would lengthen each dash into its gaps. Qt counts dash lengths in pen widths,
        // so the pattern grows with the width.
        q.setCapStyle(Qt::FlatCap);
        q.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    }
    return q;
}

// The image borrows the pixels: drawing on it changes the Dib, which must be 32-bit, stay alive
// and not reallocate its pixels meanwhile.
QImage ViewOf(Dib& dib) {
    return QImage(dib.pixels.data(), dib.width, dib.height, dib.Stride(), QImage::Format_RGB32);
}

QImage ImageOf(const Dib& dib) {
    // The deep copy detaches the result from the Dib, so the cast never leads to a write.
    if (dib.bitsPerPixel == 32) return ViewOf(const_cast<Dib&>(dib)).copy();
    QImage image(dib.width, dib.height, QImage::Format_RGB32);
    for (int y = 0; y < dib.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < dib.width; ++x) {
            const TColor c = pixels::ToColor(dib, pixels::Get(dib, x, y));
            row[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        }
    }
    return image;
}

Dib DibOf(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Dib dib;
    dib.width = rgb.width();
    dib.height = rgb.height();
    dib.bitsPerPixel = 32;
    dib.pixels.resize(dib.Stride() * dib.height);
    for (int y = 0; y < dib.height; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        auto* dst = reinterpret_cast<uint32_t*>(dib.Row(y));
        // Format_RGB32 holds 0xFF in the top byte; clearing it yields the 0x00RRGGBB values pixel
        // operations compare.
        for (int x = 0; x < dib.width; ++x) dst[x] = src[x] & 0x00FFFFFF;
    }
    return dib;
}
