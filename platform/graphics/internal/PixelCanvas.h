#pragma once
// The canvas of pixels we own: a bitmap, or the part of a window's surface a
// control covers. Every operation is exact on the surface's pixel values.
#include "platform/graphics/Canvas.h"
#include "platform/graphics/internal/Coverage.h"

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

class PixelCanvas : public TCanvas {
public:
    explicit PixelCanvas(CanvasTarget& target);

    void CopyRect(const TRect& dest, TCanvas* source, const TRect& src) override;
    void FillRect(const TRect& r) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    using TCanvas::Rectangle;
    void Ellipse(int left, int top, int right, int bottom) override;
    using TCanvas::Ellipse;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) override;
    void TextRect(const TRect& r, int x, int y, const String& text) override;
    int TextWidth(const String& text) const override;
    int TextHeight(const String& text) const override;
    int TextAscent() const override;
    TColor Pixel(int x, int y) override;
    void SetPixel(int x, int y, TColor color) override;
    TRect ClipRect() override;
    void DrawPixels(const TRect& dest, const Dib& pixels, const TRect& src, TCopyMode rop,
                    std::optional<TColor> transparent) override;
    void PaintWith(const TRect& area, const std::function<void(QPainter&)>& paint) override;

    CanvasTarget& Target() { return target_; }

private:
    void Mix(int x, int y, uint32_t pen, int mix);
    void MixSpan(int left, int right, int y, uint32_t value, int mix);
    // Surface rectangle around the points, wide enough for the pen, clipped.
    TRect FigureBox(const std::vector<TPoint>& points) const;
    // The pixels the pen covers along the points, in surface coordinates;
    // wide pens meet in sharp corners or round joins.
    Coverage Outline(const std::vector<TPoint>& points, bool closed, bool sharpCorners);
    Coverage Outline(const std::vector<std::vector<TPoint>>& rings, bool closed, bool sharpCorners);
    // Outline with the pen, the rest of inside with the brush, under the pen's
    // mode, each pixel once.
    void MixFigure(const Coverage& outline, Coverage inside);

    int dashStep_ = 0;

    CanvasTarget& target_;
};
