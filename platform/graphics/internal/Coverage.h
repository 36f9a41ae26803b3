#pragma once
// The pixels a figure covers within a box of a surface, each counted once, so
// that a pen's mix mode applies to every pixel of the figure exactly once.
#include <cstdint>
#include <vector>

#include "platform/graphics/Types.h"

class QPainterPath;
class QPen;

class Coverage {
public:
    explicit Coverage(const TRect& box);

    const TRect& Box() const { return box_; }
    bool Has(int x, int y) const;
    // Points outside the box are ignored.
    void Add(int x, int y);
    void Remove(const Coverage& other);
    // The smallest rectangle holding every covered pixel (all zero when none).
    TRect Bounds() const;

    // Pixel (x, y) is the point (x, y) of the path: the pixel's centre.
    // Without antialiasing, a pixel is covered when its centre is.
    void AddStroke(const QPainterPath& path, const QPen& pen);
    void AddFill(const QPainterPath& path);

private:
    TRect box_;
    std::vector<uint8_t> covered_;
};
