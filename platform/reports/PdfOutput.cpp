#include "platform/reports/PdfOutput.h"

#include <QPageSize>
#include <QPdfWriter>

#include "platform/graphics/QtBridge.h"
#include "platform/reports/PagePainter.h"
#include "platform/reports/ReportTexts.h"

namespace {
constexpr int kPdfDotsPerInch = 1200;
const char* const kCreator = "desklab reports";
}  // namespace

void WriteReportPdf(const std::vector<TReportPage>& pages, const String& path, const String& title) {
    QPdfWriter writer(ToQt(path));
    writer.setResolution(kPdfDotsPerInch);
    writer.setTitle(ToQt(title));
    writer.setCreator(kCreator);
    const TReportPage& first = pages.front();
    writer.setPageSize(QPageSize(QSizeF(first.Width, first.Length), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    if (pages.empty() || !PaintPages(writer, pages, 0, int(pages.size()) - 1))
        throw EFOpenError(Format(ReportTexts().PdfNotWritten, path.c_str()));
}
