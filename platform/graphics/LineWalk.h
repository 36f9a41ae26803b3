#pragma once
// The pixels of a straight line, one step at a time (Bresenham).
#include <functional>

// Visits every pixel from (x0, y0) up to, not including, (x1, y1).
void WalkLine(int x0, int y0, int x1, int y1, const std::function<void(int x, int y)>& visit);
