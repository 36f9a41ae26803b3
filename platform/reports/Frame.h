#pragma once
// Lines drawn along the sides of a printed element or band.
#include "platform/graphics/Colors.h"

struct TQRFrame {
    bool DrawTop = false;
    bool DrawBottom = false;
    bool DrawLeft = false;
    bool DrawRight = false;
    TColor Color = clBlack;
    double Width = 0.26;  // millimetres: one design pixel
    bool Any() const { return DrawTop || DrawBottom || DrawLeft || DrawRight; }
    bool operator==(const TQRFrame&) const = default;
};
