#pragma once
// A page drawn into a picture at a chosen resolution, to be shown on screen
// as the paper would come out.
#include <memory>

#include "platform/graphics/internal/DeviceCanvas.h"

class QImage;

class PreviewPage {
public:
    // A white page of this size at dotsPerInch.
    PreviewPage(TPageSize size, int dotsPerInch, int unitsPerInch = kHundredthsOfMillimetre);
    ~PreviewPage();
    PreviewPage(const PreviewPage&) = delete;
    PreviewPage& operator=(const PreviewPage&) = delete;

    TCanvas& Canvas();
    // The page as drawn; drawing ends at the first call.
    const QImage& Image();

private:
    std::unique_ptr<QImage> image_;
    std::unique_ptr<DeviceCanvas> canvas_;
};
