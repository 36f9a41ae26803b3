#pragma once
// A bitmap of a given pixel format with its own canvas. Indexed formats keep
// their colour table; rows are reached through ScanLine, top row first.
#include <memory>

#include "platform/graphics/Dib.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/Palette.h"

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf24bit, pf32bit };

// The screen's format: what an image without a picture draws in.
inline constexpr TPixelFormat pfScreen = pf32bit;

class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const override { return dib_.width; }
    int Height() const override { return dib_.height; }
    void SetWidth(int width) { SetSize(width, dib_.height); }
    void SetHeight(int height) { SetSize(dib_.width, height); }
    // Keeps the pixels that still fit; new pixels are 0 (black, or entry 0).
    // A size beyond the BMP codec's limits throws EInvalidGraphic and
    // changes nothing.
    void SetSize(int width, int height);

    TPixelFormat PixelFormat() const;
    // Converts the pixels through their colours; a new indexed format gets the
    // default colour table of its depth.
    void SetPixelFormat(TPixelFormat format);

    // The memory of row y (0 is the top row), packed as Dib describes.
    void* ScanLine(int y);
    const void* ScanLine(int y) const;

    // When set, the bitmap neither builds nor realises a palette of its own.
    bool IgnorePalette = false;

    // Drawn by Draw with pixels of TransparentColor left out.
    bool Transparent = false;
    TColor TransparentColor = 0;

    // A palette object describing the colour table; owned by the bitmap.
    HPALETTE Palette();
    // Takes the palette over: its entries become the colour table (indices are
    // kept) and the bitmap frees it.
    void SetPalette(HPALETTE palette);

    TCanvas* Canvas();

    void LoadFromFile(const String& fileName) override;
    void SaveToFile(const String& fileName) const override;
    // Reads a picture embedded in the program (":/<set>/<file>").
    void LoadFromResource(const String& name) override;
    void Assign(const TBitmap& other);
    void DrawOn(TCanvas& canvas, const TRect& dest) const override;

    // The pixels and colour table as they are stored.
    const Dib& Pixels() const { return dib_; }
    Dib& Pixels() { return dib_; }
    // Replaces the whole picture; tells the owner.
    void SetPixels(Dib dib);
    // Called by drawing operations after they changed pixels.
    void Modified() const { Changed(); }

private:
    Dib dib_;
    std::unique_ptr<TCanvas> canvas_;
    std::unique_ptr<TPaletteObject> palette_;
};

// The colour table a new indexed bitmap of this depth starts with.
std::vector<TRGBQuad> DefaultColorTable(int bitsPerPixel);
int BitsPerPixel(TPixelFormat format);
