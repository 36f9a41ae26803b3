#pragma once
// An icon: a small picture with transparent parts, read from an icon file
// by our own reader (IcoCodec).
#include <cstdint>
#include <memory>
#include <span>

#include "platform/graphics/Graphic.h"

class QImage;

class TIcon : public TGraphic {
public:
    TIcon();
    ~TIcon() override;
    int Width() const override;
    int Height() const override;
    void LoadFromFile(const String& fileName) override;
    void SaveToFile(const String& fileName) const override;
    // Reads an icon embedded in the program (":/<set>/<file>").
    void LoadFromResource(const String& name) override;
    void Assign(const TIcon& other);
    void DrawOn(TCanvas& canvas, const TRect& dest) const override;
private:
    friend struct GraphicsNative;
    // The picture with its transparency, for the window layer.
    const QImage& Image() const { return *image_; }

    void Load(std::span<const uint8_t> bytes, const String& shownName);
    std::unique_ptr<QImage> image_;
};
