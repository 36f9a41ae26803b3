// The notification-area icon of the program that hides there: a small window
// dropping into a tray, with an arrow showing the way.
#include "picgen/Colour.h"
#include "picgen/PictureSet.h"

namespace {

constexpr int kSize = 32;

void Window(Raster& icon, Raster& transparent) {
    // the window: a navy title bar over a white client area, black frame
    icon.FillRect(6, 2, 26, 16, kBlack);
    icon.FillRect(7, 3, 25, 7, kNavy);
    icon.FillRect(7, 7, 25, 15, kWhite);
    icon.FillRect(22, 4, 24, 6, kSilver);
    transparent.FillRect(6, 2, 26, 16, 0);
}

void Arrow(Raster& icon, Raster& transparent) {
    icon.FillRect(14, 15, 18, 21, kGreen);
    transparent.FillRect(14, 15, 18, 21, 0);
    const std::vector<Point> head = {{10, 21}, {22, 21}, {16, 27}};
    icon.FillPolygon(head, kGreen);
    transparent.FillPolygon(head, 0);
}

void Tray(Raster& icon, Raster& transparent) {
    // an open tray: a teal bottom with raised sides
    icon.FillRect(2, 26, 30, 31, kTeal);
    icon.FillRect(2, 22, 5, 26, kTeal);
    icon.FillRect(27, 22, 30, 26, kTeal);
    icon.Line(2, 30, 29, 30, kBlack);
    transparent.FillRect(2, 26, 30, 31, 0);
    transparent.FillRect(2, 22, 5, 26, 0);
    transparent.FillRect(27, 22, 30, 26, 0);
}

}  // namespace

PictureSet NotifyDockPictures() {
    Raster icon(kSize, kSize, StandardPalette());
    Raster transparent(kSize, kSize, BlackWhitePalette(), 1);
    Window(icon, transparent);
    Arrow(icon, transparent);
    Tray(icon, transparent);
    return {IconFile("Tray.ico", icon, transparent)};
}
