#pragma once
// Where an MDI frame puts its children: the default place of a new child,
// cascading, tiling, and the row of minimised children. Pure geometry over
// the frame's client area, in its coordinates; sizes are outer sizes.
#include <vector>

#include "platform/graphics/Types.h"

// A new child takes three quarters of the client area, one step further down
// and right than the one before; slot counts the steps.
TRect DefaultChildBounds(const TRect& client, int slot, int step);
// The slot after the given one, back to the top left once a child placed
// there would reach past the client area.
int NextDefaultSlot(const TRect& client, int slot, int step);

// Children at the default size, each one step further than the one under
// it; the first in the list lies at the bottom.
std::vector<TRect> CascadeBounds(const TRect& client, int count, int step);

// Tiling one above another puts the children in columns of rows: one column
// up to three children, the square root's whole part beyond, the last
// columns taking one more row when they do not share evenly. Tiling side by
// side is the same turned through a right angle.
enum class TileDirection { OneAboveAnother, SideBySide };
std::vector<TRect> TileBounds(const TRect& client, int count, TileDirection direction);

// Minimised children in rows along the bottom edge, left to right, the next
// row above once a row is full.
std::vector<TRect> IconRowBounds(const TRect& client, const std::vector<TPoint>& sizes);
