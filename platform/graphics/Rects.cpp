/*
 * Tests, joins and intersects rectangles, treating inverted ones as empty.
 */
#include "platform/graphics/Rects.h"

#include <algorithm>

bool IsRectEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

bool UnionRect(TRect& dst, const TRect& a, const TRect& b) {
    if (IsRectEmpty(a) && IsRectEmpty(b)) {
        dst = {};
        return false;
    }
    // An empty operand's position must not stretch the union.
    if (IsRectEmpty(a)) dst = b;
    else if (IsRectEmpty(b)) dst = a;
    else dst = {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom)};
    return true;
}

bool IntersectRect(TRect& dst, const TRect& a, const TRect& b) {
    // Computing into a local lets dst be one of the operands, as Blt does when narrowing its area.
    const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                  std::min(a.Bottom, b.Bottom)};
    if (IsRectEmpty(r)) {
        dst = {};
        return false;
    }
    dst = r;
    return true;
}
