/*
 * Steps along a line in whole pixels, keeping an error term that tells whether x, y or both move
 * next.
 */
#include "platform/graphics/LineWalk.h"

#include <cstdlib>

void WalkLine(int x0, int y0, int x1, int y1, const std::function<void(int x, int y)>& visit) {
    int x = x0, y = y0;
    const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    int err = dx + dy;
    // From (0, 0) to (3, 1) this visits (0, 0), (1, 0) and (2, 1); equal ends visit nothing.
    while (x != x1 || y != y1) {
        visit(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}
