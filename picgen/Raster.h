#pragma once
// An indexed picture being drawn: one palette index per pixel, the palette
// beside it. Shapes are filled by pixel centres, so a shape drawn twice with
// the same coordinates covers exactly the same pixels whatever its colour.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/Dib.h"

struct Point {
    double x = 0;
    double y = 0;
};

class Raster {
public:
    Raster(int width, int height, std::vector<TRGBQuad> palette, uint8_t fill = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<TRGBQuad>& Palette() const { return palette_; }

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    uint8_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // Writes outside the picture are dropped.
    void Set(int x, int y, uint8_t index);

    void Fill(uint8_t index);
    // Pixels x0 <= x < x1, y0 <= y < y1.
    void FillRect(int x0, int y0, int x1, int y1, uint8_t index);
    // Even-odd fill of the polygon; a pixel is inside when its centre is.
    void FillPolygon(const std::vector<Point>& corners, uint8_t index);
    void FillEllipse(double cx, double cy, double rx, double ry, uint8_t index);
    // One-pixel line including both ends.
    void Line(int x0, int y0, int x1, int y1, uint8_t index);
    // Copies `source` with its top-left corner at (x, y).
    void Stamp(const Raster& source, int x, int y);

    // Packs the indices into a DIB of 1, 4 or 8 bits, or expands them through
    // the palette into 24 bits. Throws when an index does not fit the depth.
    Dib ToDib(int bitsPerPixel) const;

private:
    int width_;
    int height_;
    std::vector<TRGBQuad> palette_;
    std::vector<uint8_t> pixels_;
};

// The silhouette of a sprite drawn on index 0: black (index 0) where the
// sprite has any other index, white (index 1) elsewhere, in the black-and-white palette.
Raster SilhouetteMask(const Raster& sprite);

// Corners of an ellipse turned by `angle` radians, for FillPolygon.
std::vector<Point> EllipseCorners(double cx, double cy, double rx, double ry, double angle, int corners = 40);
