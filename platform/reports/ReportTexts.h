#pragma once
// The texts the report engine shows: its preview window, its messages and
// its errors, in the interface's language.

struct TActionText {
    const char* Caption;
    const char* Hint;
};

struct TReportTexts {
    const char* UnknownExpression;  // %s: the expression
    const char* BandCaptions[5];    // the design view's names of the band types, in their order
    const char* NoDataSet;          // %s: the element
    const char* EmptyReport;        // nothing to print with print-if-empty off
    const char* SavedWithoutPrinter;  // %s: the file written
    // The preview window.
    const char* PreviewCaption;  // %s: the report's title
    // The buttons, in the order of TPreviewAction: a short caption, and the
    // hint that names what the button does.
    TActionText PreviewActions[12];
    const char* SearchHint;
    const char* FindNext;
    const char* NotFound;  // %s: the text
    const char* PageOf;        // %d of %d
    const char* PageOfMore;    // %d of %d, more coming
    const char* PdfFilter;
    const char* SavePdfCaption;
};

const TReportTexts& ReportTexts();
