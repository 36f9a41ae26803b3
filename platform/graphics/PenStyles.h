#pragma once
// The dashes of the pen styles, shared by every kind of canvas.
#include <vector>

#include "platform/graphics/Canvas.h"

// On and off lengths, starting with on, in widths of the pen (a one-pixel pen
// on a pixel canvas); empty for psSolid and psClear.
const std::vector<int>& DashPattern(TPenStyle style);

// Whether the step-th pixel along a one-pixel line of this style is drawn.
bool DashOn(TPenStyle style, int step);
