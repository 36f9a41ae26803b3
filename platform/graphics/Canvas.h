#pragma once
// What every drawing surface offers, whether its pixels are ours (a bitmap,
// the part of a window a control covers: PixelCanvas.h) or a device measured
// in lengths (a printer, a PDF file, a preview page: DeviceCanvas.h).
// Block transfers apply CopyMode; lines and figures apply the pen's mix mode.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/Font.h"
#include "platform/system/SysUtils.h"

class TGraphic;
class QPainter;

using TCopyMode = uint32_t;
inline constexpr TCopyMode cmBlackness = 0x00000042;
inline constexpr TCopyMode cmDstInvert = 0x00550009;
inline constexpr TCopyMode cmMergeCopy = 0x00C000CA;
inline constexpr TCopyMode cmMergePaint = 0x00BB0226;
inline constexpr TCopyMode cmNotSrcCopy = 0x00330008;
inline constexpr TCopyMode cmNotSrcErase = 0x001100A6;
inline constexpr TCopyMode cmPatCopy = 0x00F00021;
inline constexpr TCopyMode cmPatInvert = 0x005A0049;
inline constexpr TCopyMode cmPatPaint = 0x00FB0A09;
inline constexpr TCopyMode cmSrcAnd = 0x008800C6;
inline constexpr TCopyMode cmSrcCopy = 0x00CC0020;
inline constexpr TCopyMode cmSrcErase = 0x00440328;
inline constexpr TCopyMode cmSrcInvert = 0x00660046;
inline constexpr TCopyMode cmSrcPaint = 0x00EE0086;
inline constexpr TCopyMode cmWhiteness = 0x00FF0062;
inline constexpr TCopyMode SRCCOPY = cmSrcCopy;
inline constexpr TCopyMode SRCAND = cmSrcAnd;
inline constexpr TCopyMode SRCPAINT = cmSrcPaint;
inline constexpr TCopyMode SRCINVERT = cmSrcInvert;

// Mix modes of the pen, each the binary operation of pen P and pixel D.
enum TPenMode {
    pmBlack,        // 0
    pmWhite,        // all ones
    pmNop,          // D
    pmNot,          // ~D
    pmCopy,         // P
    pmNotCopy,      // ~P
    pmMergePenNot,  // P | ~D
    pmMaskPenNot,   // P & ~D
    pmMergeNotPen,  // ~P | D
    pmMaskNotPen,   // ~P & D
    pmMerge,        // P | D
    pmNotMerge,     // ~(P | D)
    pmMask,         // P & D
    pmNotMask,      // ~(P & D)
    pmXor,          // P ^ D
    pmNotXor,       // ~(P ^ D)
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear };
// Which points lie inside a polygon whose outline crosses itself or that has
// rings within rings: an odd number of crossings on the way out (alternate),
// or any winding of the outline around them (winding).
enum TFillMode { fmAlternate, fmWinding };

struct TPen {
    TColor Color = clBlack;
    TPenMode Mode = pmCopy;
    TPenStyle Style = psSolid;
    int Width = 1;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

class TCanvas {
public:
    TCanvas();
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    std::unique_ptr<TPen> Pen;
    std::unique_ptr<TBrush> Brush;
    std::unique_ptr<TFont> Font;
    TCopyMode CopyMode = cmSrcCopy;
    TFillMode PolyFillMode = fmAlternate;
    TPoint PenPos;

    // Transfers src of source (a canvas of pixels) to dest of this canvas
    // with CopyMode, stretching when the sizes differ; a rectangle with no
    // area copies nothing.
    virtual void CopyRect(const TRect& dest, TCanvas* source, const TRect& src) = 0;
    // Draws a picture at (x, y) unscaled; a bitmap goes through CopyMode, or
    // leaves out its TransparentColor when it is Transparent.
    void Draw(int x, int y, const TGraphic* graphic);
    // The same, scaled to fill dest.
    void StretchDraw(const TRect& dest, const TGraphic* graphic);

    // Fills with the brush (plain copy, ignoring the pen).
    virtual void FillRect(const TRect& r) = 0;
    // Outline with the pen, inside with the brush, both under the pen's mode;
    // the outline and the inside never share a pixel.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    // Starts a new line: the dashes of a styled pen begin afresh.
    virtual void MoveTo(int x, int y) { PenPos = {x, y}; }
    // A line from PenPos to (x, y); then PenPos = (x, y). The dashes of a
    // styled pen go on from where the last line left them. On pixels a
    // one-pixel line stops one short of (x, y); wider pens draw it whole,
    // with round ends.
    virtual void LineTo(int x, int y) = 0;
    // Lines through the points in turn, each pixel drawn once; PenPos stays.
    virtual void Polyline(const std::vector<TPoint>& points) = 0;
    // The closed outline through the points with the pen, the inside (by
    // PolyFillMode) with the brush; the outline and the inside never share a
    // pixel.
    virtual void Polygon(const std::vector<TPoint>& points) = 0;
    // Several polygons as one figure: the inside of all of them by
    // PolyFillMode (so a ring inside another is a hole when alternating), each
    // pixel mixed once.
    virtual void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) = 0;

    void TextOut(int x, int y, const String& text);
    // Text with its top left at (x, y), clipped to r, on the brush unless the
    // brush is clear.
    virtual void TextRect(const TRect& r, int x, int y, const String& text) = 0;
    virtual int TextWidth(const String& text) const = 0;
    virtual int TextHeight(const String& text) const = 0;
    // How far the font's baseline lies below the top of its text.
    virtual int TextAscent() const = 0;

    // -1 where the canvas has no pixel to read.
    virtual TColor Pixel(int x, int y) = 0;
    virtual void SetPixel(int x, int y, TColor color) = 0;

    // The area the canvas can draw on, in its own coordinates.
    virtual TRect ClipRect() = 0;

    // For pictures drawing themselves: src of pixels scaled over dest under
    // rop, leaving out the pixels of the transparent colour when one is given.
    virtual void DrawPixels(const TRect& dest, const Dib& pixels, const TRect& src, TCopyMode rop,
                            std::optional<TColor> transparent) = 0;

private:
    friend struct GraphicsNative;
    // For the platform's own drawing: runs paint on a painter in canvas
    // coordinates over area; other depths than 32 bits get the changed pixels
    // mapped back to their nearest value.
    virtual void PaintWith(const TRect& area, const std::function<void(QPainter&)>& paint) = 0;
};
