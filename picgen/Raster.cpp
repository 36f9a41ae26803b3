/*
 * Draws shapes as palette indices into a row-by-row pixel array and packs the result into a DIB.
 * Drawing does not look at the palette, so an index beyond it goes unnoticed until ToDib. The
 * drawing methods clip to the picture, which lets callers place shapes partly outside it, and
 * later shapes overwrite earlier ones.
 */
#include "picgen/Raster.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "picgen/Colour.h"
#include "platform/graphics/LineWalk.h"
#include "platform/system/SysUtils.h"

Raster::Raster(int width, int height, std::vector<TRGBQuad> palette, uint8_t fill)
    : width_(width), height_(height), palette_(std::move(palette)),
      pixels_(static_cast<size_t>(width) * height, fill) {}

void Raster::Set(int x, int y, uint8_t index) {
    if (Inside(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = index;
}

void Raster::Fill(uint8_t index) { std::fill(pixels_.begin(), pixels_.end(), index); }

void Raster::FillRect(int x0, int y0, int x1, int y1, uint8_t index) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) pixels_[static_cast<size_t>(y) * width_ + x] = index;
}

void Raster::FillPolygon(const std::vector<Point>& corners, uint8_t index) {
    if (corners.size() < 3) return;
    std::vector<double> crossings;
    for (int y = 0; y < height_; ++y) {
        // Each row is sampled along its centre line, so a shape lying wholly between two centre
        // lines leaves no pixel.
        double cy = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < corners.size(); ++i) {
            const Point& a = corners[i];
            // The modulo joins the last corner to the first, so callers need not repeat the first.
            const Point& b = corners[(i + 1) % corners.size()];
            // Half-open in y so a shared corner counts once.
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy))
                crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Takes the pixels whose centres lie from the left crossing up to, but not including,
            // the right one: crossings at 2.5 and 5.5 give from = 2 and to = 5, so pixels 2, 3 and
            // 4 are filled. Two shapes that share an edge therefore do not overlap along it.
            int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
            int to = static_cast<int>(std::ceil(crossings[i + 1] - 0.5));
            for (int x = std::max(from, 0); x < std::min(to, width_); ++x)
                pixels_[static_cast<size_t>(y) * width_ + x] = index;
        }
    }
}

void Raster::FillEllipse(double cx, double cy, double rx, double ry, uint8_t index) {
    // Also keeps the divisions by the radii below away from zero.
    if (rx <= 0 || ry <= 0) return;
    int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(cy + ry)));
    int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)));
    int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(cx + rx)));
    for (int y = y0; y <= y1; ++y) {
        double dy = (y + 0.5 - cy) / ry;
        for (int x = x0; x <= x1; ++x) {
            double dx = (x + 0.5 - cx) / rx;
            if (dx * dx + dy * dy <= 1) pixels_[static_cast<size_t>(y) * width_ + x] = index;
        }
    }
}

void Raster::Line(int x0, int y0, int x1, int y1, uint8_t index) {
    WalkLine(x0, y0, x1, y1, [&](int x, int y) { Set(x, y, index); });
    Set(x1, y1, index);  // the end point belongs to the line too
}

// Copies indices, 0 included, and no colours, so the source's indices must mean the same in this
// raster's palette.
void Raster::Stamp(const Raster& source, int x, int y) {
    for (int sy = 0; sy < source.Height(); ++sy)
        for (int sx = 0; sx < source.Width(); ++sx) Set(x + sx, y + sy, source.At(sx, sy));
}

Dib Raster::ToDib(int bitsPerPixel) const {
    Dib dib;
    dib.width = width_;
    dib.height = height_;
    dib.bitsPerPixel = bitsPerPixel;
    // The bytes must start at zero because the packing below ORs each pixel into its byte.
    dib.pixels.assign(static_cast<size_t>(dib.Stride()) * height_, 0);
    if (bitsPerPixel == 24) {
        for (int y = 0; y < height_; ++y) {
            uint8_t* row = dib.Row(y);
            for (int x = 0; x < width_; ++x) {
                // An index beyond the palette makes at() throw instead of reading past the end.
                const TRGBQuad& c = palette_.at(At(x, y));
                row[3 * x] = c.rgbBlue;
                row[3 * x + 1] = c.rgbGreen;
                row[3 * x + 2] = c.rgbRed;
            }
        }
        return dib;
    }
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        throw Exception("unsupported depth " + std::to_string(bitsPerPixel));
    size_t colours = size_t{1} << bitsPerPixel;
    if (palette_.size() > colours)
        throw Exception(std::to_string(palette_.size()) + " colours do not fit " +
                                    std::to_string(bitsPerPixel) + " bits");
    dib.palette = palette_;
    int perByte = 8 / bitsPerPixel;
    for (int y = 0; y < height_; ++y) {
        uint8_t* row = dib.Row(y);
        for (int x = 0; x < width_; ++x) {
            uint8_t v = At(x, y);
            if (v >= palette_.size())
                throw Exception("index " + std::to_string(v) + " outside the palette");
            // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
            // 0; at 1 bit, x = 0 shifts by 7 and x = 7 by 0.
            int shift = 8 - bitsPerPixel * (x % perByte + 1);
            row[x / perByte] |= static_cast<uint8_t>(v << shift);
        }
    }
    return dib;
}

Raster SilhouetteMask(const Raster& sprite) {
    Raster mask(sprite.Width(), sprite.Height(), BlackWhitePalette(), 1);
    for (int y = 0; y < sprite.Height(); ++y)
        for (int x = 0; x < sprite.Width(); ++x)
            if (sprite.At(x, y) != 0) mask.Set(x, y, 0);
    return mask;
}

std::vector<Point> EllipseCorners(double cx, double cy, double rx, double ry, double angle, int corners) {
    std::vector<Point> out;
    double c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < corners; ++i) {
        // The steps stop one short of a full turn, since FillPolygon closes the outline itself.
        double t = 2 * M_PI * i / corners;
        double x = rx * std::cos(t), y = ry * std::sin(t);
        out.push_back({cx + x * c - y * s, cy + x * s + y * c});
    }
    return out;
}
