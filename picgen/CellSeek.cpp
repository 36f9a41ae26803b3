// The find button's glyph: 32 × 16 in 16 colours, two images side by side, a
// hand pointing right at a red marker and its greyed copy for the disabled
// state, on olive, the colour the lower-left pixel gives as transparent.
#include "picgen/Colour.h"
#include "picgen/PictureSet.h"

namespace {
constexpr int kSide = 16;

// The hand: a blue cuff at the left, a white fist outlined in black, the
// index finger stretched to the right; the red marker it points at.
void DrawHand(Raster& r) {
    r.FillRect(0, 5, 3, 13, kBlue);             // cuff
    r.FillRect(3, 5, 9, 13, kWhite);            // fist
    r.FillRect(9, 6, 12, 8, kWhite);            // index finger
    r.Line(3, 4, 8, 4, kBlack);                 // fist, top
    r.Line(8, 4, 8, 5, kBlack);
    r.Line(9, 5, 11, 5, kBlack);                // finger, top
    r.Line(12, 6, 12, 7, kBlack);               // fingertip
    r.Line(9, 8, 11, 8, kBlack);                // finger, below
    r.Line(9, 8, 9, 13, kBlack);                // fist, right
    r.Line(3, 13, 9, 13, kBlack);               // fist, bottom
    for (int y = 9; y <= 11; y += 2) r.Line(5, y, 8, y, kBlack);  // folded fingers
    r.Line(0, 4, 2, 4, kNavy);
    r.Line(0, 13, 2, 13, kNavy);
    r.FillEllipse(14.5, 6.5, 1.5, 2.5, kRed);  // the marker
}

// What the disabled button shows: the shape in grey with a white shadow.
Raster Greyed(const Raster& hand) {
    Raster grey(kSide, kSide, hand.Palette(), kOlive);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (hand.At(x, y) != kOlive) {
                grey.Set(x + 1, y + 1, kWhite);
            }
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (hand.At(x, y) != kOlive) grey.Set(x, y, hand.At(x, y) == kWhite ? kSilver : kGrey);
    return grey;
}
}  // namespace

PictureSet CellSeekPictures() {
    Raster hand(kSide, kSide, StandardPalette(), kOlive);
    DrawHand(hand);
    Raster glyph(2 * kSide, kSide, StandardPalette(), kOlive);
    glyph.Stamp(hand, 0, 0);
    glyph.Stamp(Greyed(hand), kSide, 0);
    return {BitmapFile("Find.bmp", glyph, 4)};
}
