/*
 * Holds a picture as one Dib and gives access to it through a canvas, scan lines, a palette object
 * and BMP files. The canvas draws straight into that Dib, so drawing and direct pixel access see
 * the same memory. Loading and Assign funnel through SetPixels, and resizing, format changes and
 * palette changes likewise end in Changed(), the call drawing reaches through Modified. The
 * palette object is only a view built on demand from the Dib's colour table.
 */
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <limits>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/EmbeddedResource.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/internal/PixelCanvas.h"

namespace {

// A bitmap's canvas draws on the bitmap's own pixels.
class BitmapTarget : public CanvasTarget {
public:
    explicit BitmapTarget(TBitmap& bitmap) : bitmap_(bitmap) {}
    Dib* Surface() override { return &bitmap_.Pixels(); }
    // The rectangle is ignored: a change anywhere is reported as a change of the whole bitmap.
    void Changed(const TRect&) override { bitmap_.Modified(); }

private:
    TBitmap& bitmap_;
};

class OwnedCanvas : public PixelCanvas {
public:
    // The base is constructed before `target_`, so PixelCanvas may keep the reference in its
    // constructor but must not call through it there.
    explicit OwnedCanvas(TBitmap& bitmap) : PixelCanvas(target_), target_(bitmap) {}

private:
    BitmapTarget target_;
};

// TRGBQuad stores blue first, so the arguments are swapped here and the tables can be written as
// red, green, blue.
constexpr TRGBQuad Quad(uint8_t r, uint8_t g, uint8_t b) { return TRGBQuad{b, g, r, 0}; }

constexpr TRGBQuad kStandard16[16] = {
    Quad(0, 0, 0),       Quad(128, 0, 0),   Quad(0, 128, 0),   Quad(128, 128, 0),
    Quad(0, 0, 128),     Quad(128, 0, 128), Quad(0, 128, 128), Quad(192, 192, 192),
    Quad(128, 128, 128), Quad(255, 0, 0),   Quad(0, 255, 0),   Quad(255, 255, 0),
    Quad(0, 0, 255),     Quad(255, 0, 255), Quad(0, 255, 255), Quad(255, 255, 255),
};

}  // namespace

int BitsPerPixel(TPixelFormat format) {
    switch (format) {
        case pf1bit: return 1;
        case pf4bit: return 4;
        case pf8bit: return 8;
        case pf24bit: return 24;
        // pfDevice ends here along with pf32bit, so a bitmap set to pfDevice reads back as
        // pf32bit.
        default: return 32;
    }
}

std::vector<TRGBQuad> DefaultColorTable(int bitsPerPixel) {
    if (bitsPerPixel == 1) return {Quad(0, 0, 0), Quad(255, 255, 255)};
    std::vector<TRGBQuad> table(kStandard16, kStandard16 + 16);
    if (bitsPerPixel == 4) return table;
    if (bitsPerPixel != 8) return {};
    // The standard sixteen, a 6 × 6 × 6 colour cube, then a grey ramp.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) table.push_back(Quad(r * 51, g * 51, b * 51));
    // The greys run 8, 18, ... 238; 16 + 216 + 24 entries fill the 256 exactly.
    for (int i = 0; i < 24; ++i) {
        const uint8_t v = uint8_t(8 + i * 10);
        table.push_back(Quad(v, v, v));
    }
    return table;
}

TBitmap::TBitmap() : canvas_(std::make_unique<OwnedCanvas>(*this)) { dib_.bitsPerPixel = BitsPerPixel(pfScreen); }

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == dib_.width && height == dib_.height) return;
    // Checked before `dib_` is touched, so a refused size leaves the picture as it was.
    if (auto problem = BmpLimitProblem(width, height))
        throw EInvalidGraphic("The bitmap cannot be resized: " + *problem);
    dib_ = pixels::Resized(dib_, width, height);
    Changed();
}

TPixelFormat TBitmap::PixelFormat() const {
    switch (dib_.bitsPerPixel) {
        case 1: return pf1bit;
        case 4: return pf4bit;
        case 8: return pf8bit;
        case 24: return pf24bit;
        default: return pf32bit;
    }
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    const int bits = BitsPerPixel(format);
    if (bits == dib_.bitsPerPixel) return;
    std::vector<TRGBQuad> table = DefaultColorTable(bits);
    dib_ = pixels::Convert(dib_, bits, table);
    Changed();
}

// The pointer goes stale once the pixels are replaced, for example by SetSize or SetPixelFormat.
// Writing through it notifies nobody; call Modified afterwards.
void* TBitmap::ScanLine(int y) {
    if (y < 0 || y >= dib_.height) throw Exception(Format("Scan line index %d out of range", y));
    return dib_.Row(y);
}

const void* TBitmap::ScanLine(int y) const { return const_cast<TBitmap*>(this)->ScanLine(y); }

// The entries are refilled on each call, so they follow the current colour table, while the object
// and its handle stay the same until SetPalette replaces it.
HPALETTE TBitmap::Palette() {
    if (dib_.palette.empty()) return nullptr;
    if (!palette_) palette_ = std::make_unique<TPaletteObject>();
    palette_->entries.clear();
    for (const TRGBQuad& q : dib_.palette) palette_->entries.push_back({q.rgbRed, q.rgbGreen, q.rgbBlue, 0});
    return palette_.get();
}

void TBitmap::SetPalette(HPALETTE palette) {
    if (!palette) return;
    std::unique_ptr<TPaletteObject> taken(palette);
    if (dib_.bitsPerPixel <= 8) {
        // A 4-bit bitmap keeps the first 16 entries of a longer palette. Above 8 bits the palette
        // is adopted but the pixels have no table to change.
        const size_t capacity = size_t(1) << dib_.bitsPerPixel;
        dib_.palette.clear();
        for (size_t i = 0; i < taken->entries.size() && i < capacity; ++i) {
            const PALETTEENTRY& e = taken->entries[i];
            dib_.palette.push_back(TRGBQuad{e.peBlue, e.peGreen, e.peRed, 0});
        }
    }
    // Given its own handle back, the bitmap has two owners of one object for a moment; release()
    // prevents a double free. Otherwise the former palette is freed here and its handle dies.
    if (taken.get() != palette_.get()) palette_ = std::move(taken);
    else taken.release();
    Changed();
}

TCanvas* TBitmap::Canvas() { return canvas_.get(); }

// Decoding finishes before SetPixels runs, so a file that fails to load leaves the current picture
// alone.
void TBitmap::LoadFromFile(const String& fileName) { SetPixels(LoadBmpFile(fileName)); }

void TBitmap::SaveToFile(const String& fileName) const { SaveBmpFile(dib_, fileName); }

void TBitmap::LoadFromResource(const String& name) { SetPixels(DecodeBmp(EmbeddedResource(name).Bytes(), name)); }

void TBitmap::Assign(const TBitmap& other) {
    if (&other == this) return;
    // Copies pixels and colour table; the palette object is left out, since Palette() rebuilds it
    // from the table.
    SetPixels(other.dib_);
    Transparent = other.Transparent;
    TransparentColor = other.TransparentColor;
    IgnorePalette = other.IgnorePalette;
}

void TBitmap::SetPixels(Dib dib) {
    dib_ = std::move(dib);
    Changed();
}

void TBitmap::DrawOn(TCanvas& canvas, const TRect& dest) const {
    canvas.DrawPixels(dest, dib_, Rect(0, 0, Width(), Height()), canvas.CopyMode,
                      Transparent ? std::optional<TColor>(TransparentColor) : std::nullopt);
}
