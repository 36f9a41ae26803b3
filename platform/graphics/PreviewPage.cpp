/*
 * Builds a white page image from millimetres and a resolution, and lends a canvas that refers to
 * it, so the image must exist first.
 */
#include "platform/graphics/internal/PreviewPage.h"

#include <QImage>
#include <cmath>

namespace {
// A width of 210 mm at 96 dots per inch gives 793.7, rounded to 794.
int DotsAcross(double millimetres, int dotsPerInch) { return int(std::lround(millimetres / 25.4 * dotsPerInch)); }
}  // namespace

PreviewPage::PreviewPage(TPageSize size, int dotsPerInch, int unitsPerInch) {
    // The negated comparison also rejects NaN sizes.
    if (!(size.Width > 0 && size.Height > 0) || dotsPerInch <= 0)
        throw Exception(Format("No preview of a page of %g × %g mm at %d dots per inch", size.Width, size.Height,
                               dotsPerInch));
    image_ = std::make_unique<QImage>(DotsAcross(size.Width, dotsPerInch), DotsAcross(size.Height, dotsPerInch),
                                      QImage::Format_RGB32);
    const int dotsPerMetre = int(std::lround(dotsPerInch / 0.0254));
    image_->setDotsPerMeterX(dotsPerMetre);
    image_->setDotsPerMeterY(dotsPerMetre);
    image_->fill(Qt::white);
    canvas_ = std::make_unique<DeviceCanvas>(*image_, unitsPerInch);
}

PreviewPage::~PreviewPage() = default;

TCanvas& PreviewPage::Canvas() { return *canvas_; }

const QImage& PreviewPage::Image() {
    // The canvas is ended before the picture is handed out.
    canvas_->End();
    return *image_;
}
