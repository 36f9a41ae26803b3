#pragma once
// The rectangle operations of the drawing layer. An empty rectangle (no width
// or no height) contributes nothing to a union, and the result of an empty
// intersection is the all-zero rectangle.
#include "platform/graphics/Types.h"

bool IsRectEmpty(const TRect& r);
// Sets dst to the smallest rectangle holding a and b; false when it is empty.
bool UnionRect(TRect& dst, const TRect& a, const TRect& b);
// Sets dst to the common part of a and b; false (and dst all zero) when empty.
bool IntersectRect(TRect& dst, const TRect& a, const TRect& b);
