#pragma once
// A metafile: a picture kept as the drawing operations that make it, read
// from a Windows metafile (.wmf) by our own reader and played onto any
// canvas, scaled to the rectangle it is drawn in.
#include <cstdint>
#include <memory>
#include <span>

#include "platform/graphics/Graphic.h"

struct WmfPicture;

class TMetafile : public TGraphic {
public:
    TMetafile();
    ~TMetafile() override;

    // Pixels at 96 to an inch, as the file's bounds and units per inch give
    // them; 0 × 0 while empty.
    int Width() const override;
    int Height() const override;
    // Refuses a malformed file with EInvalidGraphic naming it, and anything
    // but a regular file of at most kWmfMaxFileSize bytes with EFOpenError;
    // either way the picture stays as it was.
    void LoadFromFile(const String& fileName) override;
    // Reads a metafile embedded in the program (":/<set>/<file>").
    void LoadFromResource(const String& name) override;
    // Writes the file's bytes as they were read; an empty metafile cannot be saved.
    void SaveToFile(const String& fileName) const override;
    void Assign(const TMetafile& other);
    void Clear();
    // Plays the records with the picture's window mapped onto dest.
    void DrawOn(TCanvas& canvas, const TRect& dest) const override;

private:
    void Load(std::span<const uint8_t> bytes, const String& shownName);
    std::shared_ptr<const WmfPicture> picture_;  // shared by copies; never changed once read
};
