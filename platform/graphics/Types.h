#pragma once
// Points, rectangles and colours as the drawing operations take them.
#include <cstdint>

struct TPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TPoint&) const = default;
};

// Right and Bottom lie just outside the rectangle.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
}
inline TPoint Point(int x, int y) { return {x, y}; }

// A colour: 0x00BBGGRR for plain colours, or a system colour (see Colors.h).
using TColor = int32_t;

inline constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}
inline constexpr uint8_t GetRValue(TColor c) { return c & 0xFF; }
inline constexpr uint8_t GetGValue(TColor c) { return (c >> 8) & 0xFF; }
inline constexpr uint8_t GetBValue(TColor c) { return (c >> 16) & 0xFF; }
