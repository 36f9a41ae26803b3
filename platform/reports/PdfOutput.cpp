/*
 * Opens the document at the first page's size and paints the pages in turn, with NewPage only
 * between them; at(0) throws std::out_of_range when there are none.
 */
#include "platform/reports/PdfOutput.h"

#include "platform/graphics/internal/PageDocument.h"
#include "platform/reports/internal/PagePainter.h"

void WriteReportPdf(const std::vector<TReportPage>& pages, const String& path, const String& title) {
    const TReportPage& first = pages.at(0);
    auto document = PageDocument::OpenPdf(path, {first.Width, first.Length}, kHundredthsOfMillimetre, title);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) document->NewPage();
        PaintPage(document->Canvas(), pages[i]);
    }
    document->EndDocument();
}
