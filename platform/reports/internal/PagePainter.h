#pragma once
// Draws laid-out pages through a device canvas: on a preview image for the
// screen and the design view, and on a printer or PDF file. The one place
// where reports draw.
#include <vector>

#include "platform/reports/PageLayout.h"

class QImage;
class QPagedPaintDevice;
class TCanvas;

// Canvases that pages are drawn on count hundredths of a millimetre.
inline constexpr double kUnitsPerMm = 100;

// Draws the page with its top-left corner at the canvas's origin.
void PaintPage(TCanvas& canvas, const TReportPage& page);

// The page as a screen would show it at `dotsPerInch` (rounded to whole dots).
QImage RenderPage(const TReportPage& page, double dotsPerInch);

// Pages `first` to `last` (from 0, both included) on a paged device (a
// printer in full-page mode), one device page each. Throws Exception when the
// device cannot be drawn on or does not take the page's size.
void PaintPages(QPagedPaintDevice& device, const std::vector<TReportPage>& pages, int first, int last);
