#pragma once
// A drawing surface: a bitmap, or the part of a window a control covers.
// Block transfers apply CopyMode; lines and figures apply the pen's mix mode.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/graphics/Coverage.h"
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

// Where a canvas draws: the pixels it changes, its origin and clip on them,
// and whom to tell about a change.
class CanvasTarget {
public:
    virtual ~CanvasTarget() = default;
    virtual Dib* Surface() = 0;
    // Canvas coordinate (0, 0) on the surface.
    virtual TPoint Origin() { return {0, 0}; }
    // The surface rectangle the canvas may change.
    virtual TRect Clip();
    // surfaceRect of the surface has been drawn on.
    virtual void Changed(const TRect& surfaceRect) = 0;
};

class TCanvas {
public:
    explicit TCanvas(CanvasTarget& target);
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    std::unique_ptr<TPen> Pen;
    std::unique_ptr<TBrush> Brush;
    std::unique_ptr<TFont> Font;
    TCopyMode CopyMode = cmSrcCopy;
    TPoint PenPos;

    // Transfers src of source to dest of this canvas with CopyMode, stretching
    // when the sizes differ; a rectangle with no area copies nothing.
    void CopyRect(const TRect& dest, TCanvas* source, const TRect& src);
    // Draws a picture at (x, y) unscaled; a bitmap goes through CopyMode, or
    // leaves out its TransparentColor when it is Transparent.
    void Draw(int x, int y, const TGraphic* graphic);
    void StretchDraw(const TRect& dest, const TGraphic* graphic);

    // Fills with the brush (plain copy, ignoring the pen).
    void FillRect(const TRect& r);
    // Outline with the pen, inside with the brush, both under the pen's mode;
    // the outline and the inside never share a pixel.
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    // Starts a new line: the dashes of a styled pen begin afresh.
    void MoveTo(int x, int y);
    // A line from PenPos up to, not including, (x, y); then PenPos = (x, y).
    // A pen wider than one pixel draws the whole line with round ends; the
    // dashes of a styled pen go on from where the last line left them.
    void LineTo(int x, int y);
    // Lines through the points in turn, each pixel drawn once; PenPos stays.
    void Polyline(const std::vector<TPoint>& points);
    // The closed outline through the points with the pen, the inside (the
    // even-odd rule) with the brush; the outline and the inside never share a
    // pixel.
    void Polygon(const std::vector<TPoint>& points);

    void TextOut(int x, int y, const String& text);
    void TextRect(const TRect& r, int x, int y, const String& text);
    int TextWidth(const String& text) const;
    int TextHeight(const String& text) const;

    TColor Pixel(int x, int y);
    void SetPixel(int x, int y, TColor color);

    // The area the canvas can draw on, in its own coordinates.
    TRect ClipRect();

    CanvasTarget& Target() { return target_; }

    // For the platform's own drawing: runs paint on a painter in canvas
    // coordinates over area; other depths than 32 bits get the changed pixels
    // mapped back to their nearest value.
    void PaintWith(const TRect& area, const std::function<void(QPainter&)>& paint);

private:
    void Mix(int x, int y, uint32_t pen, int mix);
    void MixSpan(int left, int right, int y, uint32_t value, int mix);
    // Surface rectangle around the points, wide enough for the pen, clipped.
    TRect FigureBox(const std::vector<TPoint>& points) const;
    // The pixels the pen covers along the points, in surface coordinates;
    // wide pens meet in sharp corners or round joins.
    Coverage Outline(const std::vector<TPoint>& points, bool closed, bool sharpCorners);
    // Outline with the pen, the rest of inside with the brush, under the pen's
    // mode, each pixel once.
    void MixFigure(const Coverage& outline, Coverage inside);

    int dashStep_ = 0;

    CanvasTarget& target_;
};
