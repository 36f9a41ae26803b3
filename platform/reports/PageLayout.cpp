/*
 * Builds the text form of laid-out pages by appending: DumpPages joins what DumpPage gives for
 * each page, and DumpPage puts its lines together from the formatting helpers. Columns and rows
 * are stored from 0 but written from 1. Lengths are rounded to two decimals, so differences well
 * under a hundredth of a millimetre may not show.
 */
#include "platform/reports/PageLayout.h"

#include <cstdio>

namespace {

String Millimetres(double mm) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", mm);
    return buffer;
}

String Placement(const TMmRect& box) {
    return "at " + Millimetres(box.Left) + " " + Millimetres(box.Top) + " size " + Millimetres(box.Width) + " x " +
           Millimetres(box.Height);
}

// Quotes and backslashes get a backslash before them and a line feed becomes \n, so a text stays
// on one line and its closing quote can be told from those inside.
String Quoted(const String& text) {
    String out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

}  // namespace

const char* BandTypeName(TQRBandType type) {
    switch (type) {
        case rbTitle: return "title";
        case rbColumnHeader: return "column-header";
        case rbDetail: return "detail";
        case rbSubDetail: return "sub-detail";
        case rbSummary: return "summary";
    }
    return "band";
}

String DumpPage(const TReportPage& page) {
    String out;
    for (const TPlacedBand& band : page.Bands) {
        out += "page " + std::to_string(page.Number) + " column " + std::to_string(band.Column + 1) + " " +
               BandTypeName(band.Type);
        // Row 2 with SubRow 0 is written "row 3.1"; a Row of -1 writes nothing.
        if (band.Row >= 0) out += " row " + std::to_string(band.Row + 1);
        if (band.SubRow >= 0) out += "." + std::to_string(band.SubRow + 1);
        out += " " + Placement(band.Box) + "\n";
        for (const TPlacedItem& item : band.Items) {
            if (item.Kind == TPlacedKind::Text)
                out += "  text " + Quoted(item.Text);
            else
                out += String("  picture ") + (item.Picture ? std::to_string(item.Picture->width) + "x" +
                                                                  std::to_string(item.Picture->height)
                                                            : "empty");
            out += " " + Placement(item.Box) + "\n";
        }
    }
    return out;
}

String DumpPages(const std::vector<TReportPage>& pages) {
    String out;
    for (const TReportPage& page : pages) out += DumpPage(page);
    return out;
}
