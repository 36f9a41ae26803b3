// The print dialog's module: Qt's print support, which only the programs
// that print load, when they first ask for the dialog (PrintDialog.h).
#include <QPrintDialog>
#include <QPrinter>

#include "platform/forms/PrintDialog.h"
#include "platform/graphics/internal/QtBridge.h"

// Seeds a QPrinter from the request, runs a modal QPrintDialog that edits this same printer, and
// reads the user's choice back out of it. A FromPage of 0 or less leaves the range unset on the
// way in. C linkage keeps the symbol unmangled, so it can be looked up by its plain name.
extern "C" __attribute__((visibility("default"))) TDialogAnswer desklab_show_print_dialog(const TDialogRequest& r) {
    QPrinter printer(QPrinter::HighResolution);
    if (!r.Printers.empty()) printer.setPrinterName(ToQt(r.Printers.front()));
    printer.setCopyCount(r.Copies);
    if (r.FromPage > 0) printer.setFromTo(r.FromPage, r.ToPage);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(ToQt(r.Caption));
    // A request without a page count (0) would give the range 1 to 0, so the upper end is raised
    // to 1.
    dialog.setMinMax(1, std::max(r.MaxPage, 1));
    if (r.FromPage > 0) dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    if (dialog.exec() != QDialog::Accepted) return {IDCANCEL};
    TDialogAnswer answer(IDOK);
    if (printer.outputFormat() == QPrinter::PdfFormat) answer.FileName = FromQt(printer.outputFileName());
    else answer.Printer = FromQt(printer.printerName());
    answer.Copies = printer.copyCount();
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        answer.FromPage = printer.fromPage();
        answer.ToPage = printer.toPage();
    }
    return answer;
}
