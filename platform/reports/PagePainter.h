#pragma once
// Draws laid-out pages: on a screen image for the preview and the design
// view, and on a paged device (PDF, printer). The one place where reports
// meet a painter.
#include <vector>

#include "platform/reports/PageLayout.h"

class QImage;
class QPainter;
class QPagedPaintDevice;

// Draws the page with its top-left corner at the painter's origin, at
// `pixelsPerMm` device pixels to the millimetre.
void PaintPage(QPainter& painter, const TReportPage& page, double pixelsPerMm);

// The page as a screen would show it at `dotsPerInch`.
QImage RenderPage(const TReportPage& page, double dotsPerInch);

// Pages `first` to `last` (from 0, both included) on a paged device, one
// device page each, at the device's resolution; false when the device
// cannot be painted on (a file that cannot be written).
bool PaintPages(QPagedPaintDevice& device, const std::vector<TReportPage>& pages, int first, int last);
