/*
 * Sends laid-out pages to a printer or a PDF file. PrintReport decides the destination: with no
 * printers it writes the PDF straight away, otherwise it runs the print dialog and turns the
 * answer into a job. PrintPages then configures a QPrinter from that job and paints the chosen
 * range.
 */
#include "platform/reports/internal/Printing.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/forms/Dialogs.h"
#include "platform/graphics/internal/QtBridge.h"
#include "platform/reports/PdfOutput.h"
#include "platform/reports/ReportTexts.h"
#include "platform/reports/internal/PagePainter.h"

std::vector<String> SystemPrinters() {
    std::vector<String> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(FromQt(name));
    return names;
}

void ConfigurePrinter(QPrinter& printer, const TPrintJob& job) {
    if (!job.PdfFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(ToQt(job.PdfFile));
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(ToQt(job.Printer));
    }
    // Makes the paper's corner the origin instead of the printable area's, because the page layout
    // already contains the margins.
    printer.setFullPage(true);
    printer.setCopyCount(std::max(job.Copies, 1));
    printer.setDuplex(job.Duplex ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);
    printer.setPaperSource(job.Bin == bnFirst ? QPrinter::Upper : QPrinter::Auto);
}

void PrintPages(const std::vector<TReportPage>& pages, const TPrintJob& job) {
    if (pages.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    ConfigurePrinter(printer, job);
    const int count = int(pages.size());
    int from = 0, to = count - 1;
    // Job pages count from 1 and the painter's from 0; a zero leaves that end open. Of 10 pages, 3
    // to 0 paints indexes 2 to 9. A reversed range such as 5 to 2 shrinks to page 5 alone, and a
    // first page of 12 becomes the last page.
    if (job.FirstPage > 0 || job.LastPage > 0) {
        from = std::clamp(job.FirstPage > 0 ? job.FirstPage - 1 : 0, 0, count - 1);
        to = std::clamp(job.LastPage > 0 ? job.LastPage - 1 : count - 1, from, count - 1);
    }
    PaintPages(printer, pages, from, to);
}

void PrintReport(const std::vector<TReportPage>& pages, const TQRPrinterSettings& settings, const String& title,
                 const std::vector<String>& printers) {
    if (printers.empty()) {
        const String file = title + ".pdf";
        WriteReportPdf(pages, file, title);
        MessageBoxA(nullptr, Format(ReportTexts().SavedWithoutPrinter, file.c_str()).c_str(), title.c_str(),
                    MB_OK | MB_ICONINFORMATION);
        return;
    }
    TDialogRequest request;
    request.Kind = TDialogKind::Print;
    request.Caption = title;
    request.Printers = printers;
    request.Copies = settings.Copies;
    request.FromPage = settings.FirstPage;
    request.ToPage = settings.LastPage;
    request.MaxPage = int(pages.size());
    const TDialogAnswer answer = RunDialog(request);
    if (answer.Result != IDOK) return;
    TPrintJob job;
    job.Printer = answer.Printer;
    // A file name in the answer makes ConfigurePrinter choose PDF output and ignore the printer's
    // name.
    job.PdfFile = answer.FileName;
    job.Copies = answer.Copies;
    // Duplex and paper bin come from the report's settings, while copies and page range come from
    // the dialog, which was merely preset with them.
    job.Duplex = settings.Duplex;
    job.Bin = settings.OutputBin;
    job.FirstPage = answer.FromPage;
    job.LastPage = answer.ToPage;
    PrintPages(pages, job);
}
