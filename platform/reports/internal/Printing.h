#pragma once
// Sending a produced report to a printer. The print dialog (through the
// dialog seam) offers the system's printers and a PDF file instead, with the
// report's copies and pages first; the report's page size goes with it.
// Without any printer the report is written to "<title>.pdf" in the current
// folder, and a message says so.
#include <vector>

#include "platform/reports/PageLayout.h"
#include "platform/reports/QuickRep.h"

class QPrinter;

struct TPrintJob {
    String Printer;   // a printer of the system, or
    String PdfFile;   // a PDF file
    int Copies = 1;
    bool Duplex = false;
    TQRBin Bin = bnFirst;
    int FirstPage = 0;  // from 1; 0 and 0: every page
    int LastPage = 0;
};

// The printers the system offers (CUPS).
std::vector<String> SystemPrinters();

// Asks the print dialog over `printers` and prints what it chooses; nothing
// when it is cancelled. An empty list writes the PDF file instead.
void PrintReport(const std::vector<TReportPage>& pages, const TQRPrinterSettings& settings, const String& title,
                 const std::vector<String>& printers);

// Sets the printer up for the job: its printer or PDF file, copies, duplex,
// paper bin, full-page mode (the page's size comes with the drawing).
void ConfigurePrinter(QPrinter& printer, const TPrintJob& job);

// Prints the pages as the job says. Throws Exception when the printer or file
// cannot be printed on or does not take the page's size.
void PrintPages(const std::vector<TReportPage>& pages, const TPrintJob& job);
