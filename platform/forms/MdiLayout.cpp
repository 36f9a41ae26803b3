/*
 * Works out rectangles for child windows with plain arithmetic, touching no window and keeping no
 * state. The default places step down and to the right by slot, and the caller carries the slot
 * from one call to the next; CascadeBounds runs the same sequence from slot 0. TileBounds divides
 * the client area into a grid, and IconRowBounds fills rows from the bottom up.
 */
#include "platform/forms/MdiLayout.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kDefaultShareNumerator = 3, kDefaultShareDenominator = 4;
constexpr int kLinesOfOneColumn = 3;

TPoint DefaultSize(const TRect& client) {
    return {client.Width() * kDefaultShareNumerator / kDefaultShareDenominator,
            client.Height() * kDefaultShareNumerator / kDefaultShareDenominator};
}

bool Fits(const TRect& client, int slot, int step) {
    const TPoint size = DefaultSize(client);
    // Slot 0 counts as fitting whatever the sizes, so there is always a place to return to. In an
    // 800 by 600 client a child is 600 by 450; with a step of 30, slot 5 ends at 750 and 600 and
    // fits, while slot 6 would end at 630 below, so the sequence starts over.
    return slot == 0 || (client.Left + slot * step + size.x <= client.Right &&
                         client.Top + slot * step + size.y <= client.Bottom);
}

// Splits length into parts, the remainder going to the last one.
int PartStart(int origin, int length, int parts, int index) { return origin + length * index / parts; }
}  // namespace

TRect DefaultChildBounds(const TRect& client, int slot, int step) {
    const TPoint size = DefaultSize(client);
    return Bounds(client.Left + slot * step, client.Top + slot * step, size.x, size.y);
}

int NextDefaultSlot(const TRect& client, int slot, int step) { return Fits(client, slot + 1, step) ? slot + 1 : 0; }

std::vector<TRect> CascadeBounds(const TRect& client, int count, int step) {
    std::vector<TRect> places;
    int slot = 0;
    for (int i = 0; i < count; ++i) {
        places.push_back(DefaultChildBounds(client, slot, step));
        slot = NextDefaultSlot(client, slot, step);
    }
    return places;
}

std::vector<TRect> TileBounds(const TRect& client, int count, TileDirection direction) {
    std::vector<TRect> places;
    if (count <= 0) return places;
    // Up to three windows share one column; beyond that the count's square root is rounded down,
    // so 4 to 8 windows make two columns and 9 make three.
    const int columns = count <= kLinesOfOneColumn ? 1 : int(std::sqrt(double(count)));
    const bool across = direction == TileDirection::SideBySide;
    // columns run along the tiling's cross axis: x for one above another
    const int crossLength = across ? client.Height() : client.Width();
    const int mainLength = across ? client.Width() : client.Height();
    const int crossOrigin = across ? client.Top : client.Left;
    const int mainOrigin = across ? client.Left : client.Top;
    // The columns that get no extra window come first. Five windows in two columns leave one over,
    // so column 0 holds two and column 1 holds three.
    const int shortColumns = columns - count % columns;
    for (int column = 0; column < columns; ++column) {
        const int rows = count / columns + (column >= shortColumns ? 1 : 0);
        const int c0 = PartStart(crossOrigin, crossLength, columns, column);
        // The end is computed as the next column's start, so rounding leaves neither gap nor
        // overlap between neighbours.
        const int c1 = PartStart(crossOrigin, crossLength, columns, column + 1);
        for (int row = 0; row < rows; ++row) {
            const int m0 = PartStart(mainOrigin, mainLength, rows, row);
            const int m1 = PartStart(mainOrigin, mainLength, rows, row + 1);
            places.push_back(across ? Rect(m0, c0, m1, c1) : Rect(c0, m0, c1, m1));
        }
    }
    return places;
}

std::vector<TRect> IconRowBounds(const TRect& client, const std::vector<TPoint>& sizes) {
    std::vector<TRect> places;
    int x = client.Left, bottom = client.Bottom, rowHeight = 0;
    for (const TPoint& size : sizes) {
        // An icon wider than the client still gets a place, because a row's first icon never
        // wraps. With a client 400 wide and 300 high and icons of 160 by 30, two stand with their
        // tops at 270 and the third starts a row at 240.
        if (x > client.Left && x + size.x > client.Right) {
            x = client.Left;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        // Icons of different heights stand on the row's common bottom edge, and the tallest one
        // decides where the row above begins.
        places.push_back(Bounds(x, bottom - size.y, size.x, size.y));
        x += size.x;
        rowHeight = std::max(rowHeight, size.y);
    }
    return places;
}
