#pragma once
// The font of a printed element: a face, a size in points (printing measures
// type in points, not pixels), a colour and a style.
#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"

struct TQRFont {
    String Name = "Arial";
    double Size = 10;  // points
    TColor Color = clBlack;
    TFontStyles Style;
    bool operator==(const TQRFont&) const = default;
};
