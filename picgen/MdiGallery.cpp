// The MDI viewer's pictures: the strip of its tool bar and menu glyphs, the
// frame's icon (a window showing a picture beside lines of text) and the
// child's icon (a window holding three cascaded windows); and the sample
// pictures its run folder offers to open.
#include <algorithm>
#include <cmath>

#include "picgen/Colour.h"
#include "picgen/IconFile.h"
#include "picgen/PictureSet.h"

namespace {

constexpr int kGlyph = 16;
constexpr int kGlyphCount = 18;
// The glyphs' ground, left out when they are drawn.
constexpr uint8_t kKey = kFuchsia;
constexpr int kIcon = 32;

// Glyph i of the strip, drawn in its own 16 × 16 cell.
class Cell {
public:
    Cell(Raster& strip, int index) : strip_(strip), left_(index * kGlyph) {}
    void Rect(int x0, int y0, int x1, int y1, uint8_t c) { strip_.FillRect(left_ + x0, y0, left_ + x1, y1, c); }
    void Line(int x0, int y0, int x1, int y1, uint8_t c) { strip_.Line(left_ + x0, y0, left_ + x1, y1, c); }
    void Dot(int x, int y, uint8_t c) { strip_.Set(left_ + x, y, c); }
    void Polygon(std::vector<Point> corners, uint8_t c) {
        for (Point& p : corners) p.x += left_;
        strip_.FillPolygon(corners, c);
    }
    void Ellipse(double cx, double cy, double rx, double ry, uint8_t c) { strip_.FillEllipse(left_ + cx, cy, rx, ry, c); }

    // A window: black frame, navy title bar, white inside; x1 and y1 exclusive.
    void Window(int x0, int y0, int x1, int y1) {
        Rect(x0, y0, x1, y1, kBlack);
        Rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, kWhite);
        Rect(x0 + 1, y0 + 1, x1 - 1, y0 + 3, kNavy);
    }
    // A sheet of paper with its top right corner folded over.
    void Page(int x0, int y0, int x1, int y1) {
        Rect(x0, y0, x1, y1, kBlack);
        Rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, kWhite);
        const int fold = 4;
        Rect(x1 - fold, y0, x1, y0 + fold, kKey);
        Line(x1 - fold - 1, y0, x1 - 1, y0 + fold, kBlack);
        Line(x1 - fold - 1, y0, x1 - fold - 1, y0 + fold, kBlack);
        Line(x1 - fold - 1, y0 + fold, x1 - 1, y0 + fold, kBlack);
        Rect(x1 - 1, y0 + fold, x1, y1, kBlack);
    }
    void TextLines(int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; y += 2) Line(x0, y, x1 - 1, y, kGrey);
    }
    // A closed folder: a tab over a yellow body.
    void Folder() {
        Rect(1, 3, 7, 5, kOlive);
        Rect(1, 5, 15, 14, kOlive);
        Rect(2, 6, 14, 13, kYellow);
    }

private:
    Raster& strip_;
    int left_;
};

void DrawGlyphs(Raster& strip) {
    // 0 a new page
    Cell(strip, 0).Page(3, 1, 13, 15);
    // 1 a page of text
    {
        Cell c(strip, 1);
        c.Page(3, 1, 13, 15);
        c.TextLines(5, 6, 11, 13);
    }
    // 2 a page holding a picture
    {
        Cell c(strip, 2);
        c.Page(3, 1, 13, 15);
        c.Rect(5, 6, 11, 13, kAqua);
        c.Polygon({{5, 13}, {8, 8}, {11, 13}}, kGreen);
        c.Rect(9, 7, 10, 8, kYellow);
    }
    // 3 a closed folder
    Cell(strip, 3).Folder();
    // 4 a disk with its label and shutter
    {
        Cell c(strip, 4);
        c.Rect(2, 2, 14, 14, kNavy);
        c.Rect(4, 2, 12, 7, kWhite);
        c.Rect(5, 10, 11, 14, kSilver);
        c.Rect(9, 11, 10, 13, kNavy);
    }
    // 5 a printer with a sheet in it
    {
        Cell c(strip, 5);
        c.Rect(4, 1, 12, 7, kWhite);
        c.Rect(4, 1, 12, 2, kBlack);
        c.Rect(1, 6, 15, 13, kBlack);
        c.Rect(2, 7, 14, 12, kSilver);
        c.Rect(11, 8, 13, 9, kLime);
        c.Rect(3, 10, 13, 11, kGrey);
    }
    // 6 a magnifying glass
    {
        Cell c(strip, 6);
        c.Ellipse(6.5, 6.5, 5, 5, kBlack);
        c.Ellipse(6.5, 6.5, 3.6, 3.6, kAqua);
        c.Polygon({{9.5, 11}, {11, 9.5}, {15, 13.5}, {13.5, 15}}, kMaroon);
    }
    // 7 an open folder: the back of the folder, its front flap swung down
    {
        Cell c(strip, 7);
        c.Rect(1, 2, 6, 4, kOlive);
        c.Rect(1, 4, 13, 14, kOlive);
        c.Rect(2, 5, 12, 13, kYellow);
        c.Polygon({{1, 14}, {4, 7}, {16, 7}, {13, 14}}, kOlive);
        c.Polygon({{2.5, 13}, {4.6, 8}, {14.6, 8}, {12.4, 13}}, kYellow);
    }
    // 8 a red cross: delete
    {
        Cell c(strip, 8);
        c.Polygon({{2, 4}, {4, 2}, {14, 12}, {12, 14}}, kRed);
        c.Polygon({{12, 2}, {14, 4}, {4, 14}, {2, 12}}, kRed);
    }
    // 9 two pages, one over the other: copy
    {
        Cell c(strip, 9);
        c.Page(1, 1, 9, 12);
        c.TextLines(3, 5, 7, 10);
        c.Page(6, 4, 15, 16);
        c.TextLines(8, 8, 13, 15);
    }
    // 10 a clipboard with a page: paste
    {
        Cell c(strip, 10);
        c.Rect(2, 2, 12, 15, kMaroon);
        c.Rect(5, 1, 9, 4, kGrey);
        c.Page(7, 5, 15, 16);
        c.TextLines(9, 9, 13, 15);
    }
    // 11 information: a blue disc with a white letter i
    {
        Cell c(strip, 11);
        c.Ellipse(7.5, 7.5, 7, 7, kBlue);
        c.Rect(7, 3, 9, 5, kWhite);
        c.Rect(7, 6, 9, 12, kWhite);
        c.Rect(6, 11, 10, 12, kWhite);
    }
    // 12 one window
    Cell(strip, 12).Window(1, 2, 15, 14);
    // 13 a window with a red cross: close
    {
        Cell c(strip, 13);
        c.Window(1, 2, 15, 14);
        c.Line(5, 6, 10, 11, kRed);
        c.Line(6, 6, 11, 11, kRed);
        c.Line(10, 6, 5, 11, kRed);
        c.Line(11, 6, 6, 11, kRed);
    }
    // 14 minimised windows lined up along the bottom
    {
        Cell c(strip, 14);
        c.Rect(1, 12, 7, 15, kBlack);
        c.Rect(2, 13, 6, 14, kNavy);
        c.Rect(9, 12, 15, 15, kBlack);
        c.Rect(10, 13, 14, 14, kNavy);
        c.Window(3, 1, 13, 9);
    }
    // 15 two windows one above the other
    {
        Cell c(strip, 15);
        c.Window(1, 1, 15, 8);
        c.Window(1, 8, 15, 15);
    }
    // 16 two windows side by side
    {
        Cell c(strip, 16);
        c.Window(1, 2, 8, 14);
        c.Window(8, 2, 15, 14);
    }
    // 17 three cascaded windows
    {
        Cell c(strip, 17);
        c.Window(1, 1, 10, 8);
        c.Window(3, 4, 12, 11);
        c.Window(5, 7, 15, 15);
    }
}

// A window of an icon, frame, title bar with its buttons and white inside,
// made opaque in the mask; x1 and y1 exclusive.
void IconWindow(Raster& icon, Raster& transparent, int x0, int y0, int x1, int y1, int bar) {
    icon.FillRect(x0, y0, x1, y1, kBlack);
    icon.FillRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, kWhite);
    icon.FillRect(x0 + 1, y0 + 1, x1 - 1, y0 + 1 + bar, kNavy);
    if (bar >= 4) icon.FillRect(x1 - 2 - (bar - 2), y0 + 2, x1 - 2, y0 + bar, kSilver);
    transparent.FillRect(x0, y0, x1, y1, 0);
}

// A small landscape: sky, a sun and a green hill, inside x0..x1, y0..y1.
void Landscape(Raster& raster, int x0, int y0, int x1, int y1) {
    raster.FillRect(x0, y0, x1, y1, kAqua);
    const double w = x1 - x0, h = y1 - y0;
    raster.FillEllipse(x0 + w * 0.72, y0 + h * 0.3, w * 0.13, w * 0.13, kYellow);
    raster.FillEllipse(x0 + w * 0.35, y1 + h * 0.25, w * 0.6, h * 0.6, kGreen);
    raster.FillRect(x0, y1 - std::max(1, int(h * 0.15)), x1, y1, kGreen);
}

PictureFile FrameIcon() {
    Raster icon(kIcon, kIcon, StandardPalette());
    Raster transparent(kIcon, kIcon, BlackWhitePalette(), 1);
    IconWindow(icon, transparent, 1, 3, 31, 29, 5);
    Landscape(icon, 4, 10, 16, 22);
    icon.FillRect(4, 10, 16, 11, kBlack);
    for (int y = 11; y <= 25; y += 3) icon.Line(19, y, y == 25 ? 24 : 27, y, kBlack);
    icon.Line(4, 25, 16, 25, kBlack);
    return IconFile("Frame.ico", icon, transparent);
}

PictureFile ChildIcon() {
    Raster icon(kIcon, kIcon, StandardPalette());
    Raster transparent(kIcon, kIcon, BlackWhitePalette(), 1);
    IconWindow(icon, transparent, 0, 1, 32, 31, 5);
    IconWindow(icon, transparent, 3, 9, 19, 20, 2);
    IconWindow(icon, transparent, 7, 13, 23, 24, 2);
    IconWindow(icon, transparent, 11, 17, 28, 28, 2);
    return IconFile("Child.ico", icon, transparent);
}

PictureFile Glyphs() {
    Raster strip(kGlyph * kGlyphCount, kGlyph, StandardPalette(), kKey);
    DrawGlyphs(strip);
    return BitmapFile("Glyphs.bmp", strip, 4);
}

// The sample photograph: a lake under hills at sunset, in 256 colours stored
// as 24-bit pixels.
PictureFile SampleBitmap() {
    constexpr int kWidth = 320, kHeight = 200, kHorizon = 120;
    constexpr int kSky = 0, kSkyShades = 96;
    constexpr int kHill = 96, kHillShades = 64;
    constexpr int kWater = 160, kWaterShades = 64;
    constexpr int kSun = 224;
    std::vector<TRGBQuad> palette = Ramp({{40, 40, 120}, {220, 110, 90}, {250, 200, 120}}, kSkyShades);
    for (const TRGBQuad& q : Ramp({{20, 70, 30}, {90, 140, 60}}, kHillShades)) palette.push_back(q);
    for (const TRGBQuad& q : Ramp({{200, 150, 110}, {30, 50, 100}}, kWaterShades)) palette.push_back(q);
    for (const TRGBQuad& q : Ramp({{255, 250, 200}, {255, 180, 60}}, 32)) palette.push_back(q);
    Raster photo(kWidth, kHeight, palette);
    for (int y = 0; y < kHeight; ++y) {
        const int sky = kSky + y * (kSkyShades - 1) / (kHorizon - 1);
        const int water = kWater + (y - kHorizon) * (kWaterShades - 1) / (kHeight - kHorizon - 1);
        photo.FillRect(0, y, kWidth, y + 1, static_cast<uint8_t>(y < kHorizon ? sky : water));
    }
    for (int ring = 0; ring < 32; ++ring)
        photo.FillEllipse(220, 96, 26 - ring * 0.7, 26 - ring * 0.7, static_cast<uint8_t>(kSun + 31 - ring));
    // two ridges, the nearer one darker
    for (int ridge = 0; ridge < 2; ++ridge)
        for (int x = 0; x < kWidth; ++x) {
            const double top = kHorizon - 30 + ridge * 16 + 14 * std::sin(x / (37.0 - ridge * 11) + ridge * 2);
            for (int y = int(top); y < kHorizon; ++y) {
                const int shade = kHill + kHillShades - 1 - ridge * 24 - (y - int(top)) * 20 / 40;
                photo.Set(x, y, static_cast<uint8_t>(std::clamp(shade, kHill, kHill + kHillShades - 1)));
            }
        }
    // the sun's glitter on the water
    for (int y = kHorizon + 4; y < kHeight; y += 5)
        photo.FillRect(220 - (y - kHorizon) / 3, y, 220 + (y - kHorizon) / 3, y + 1, static_cast<uint8_t>(kSun + 8));
    return BitmapFile("Lake.bmp", photo, 24);
}

// A framed picture at the icon's size.
IconImage FramedPicture(int size) {
    Raster icon(size, size, StandardPalette());
    Raster transparent(size, size, BlackWhitePalette(), 1);
    const int border = size / 8;
    icon.FillRect(0, 0, size, size, kMaroon);
    icon.FillRect(1, 1, size - 1, size - 1, kOlive);
    Landscape(icon, border, border, size - border, size - border);
    transparent.FillRect(0, 0, size, size, 0);
    return {icon, transparent};
}

PictureFile SampleIcon() { return {"Picture.ico", EncodeIcon({FramedPicture(16), FramedPicture(32)})}; }

}  // namespace

PictureSet MdiGalleryPictures() { return {Glyphs(), FrameIcon(), ChildIcon()}; }

PictureSet MdiGallerySamplePictures() { return {SampleBitmap(), SampleIcon()}; }
