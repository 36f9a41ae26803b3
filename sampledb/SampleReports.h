#pragma once
// What the four reports of the sample tables share in their design: the
// page they print on, and the looks of their title, headings and data texts.
// Each report places its own bands and elements with these.
#include "platform/reports/Band.h"
#include "platform/reports/Printable.h"
#include "platform/reports/QuickRep.h"

// 128.27 mm wide by `length`, portrait, 5 mm margins, one column; one copy,
// no duplex, every page, the first bin; nothing printed for an empty table.
void DesignSheetPage(TQuickRep& report, double length, const String& title);
// The title band (printed once, at the top) with its text centred across
// it, as wide as the text: Arial 16 pt bold italic, navy on white.
void DesignTitleBand(TQuickRep& report, TQRBand& band, TQRLabel& title, const String& text);
// The column header band, printed at the head of every column.
void DesignColumnHeaderBand(TQuickRep& report, TQRBand& band);
// A heading of the column header: Arial 10 pt bold, black, transparent,
// with a black line along its bottom edge.
void DesignHeading(TQRBand& band, TQRLabel& heading, const String& caption, double left, double width,
                   TAlignment alignment = taLeftJustify);
// A band printed for each row (of the report's data set, or of a sub-detail's).
void DesignRowBand(TQuickRep& report, TQRBand& band, TQRBandType type, double height);
// A data text: Arial 10 pt in the window-text colour on white, fixed size,
// word wrap on.
void DesignDataText(TQRBand& band, TQRDBText& text, TDataSet* dataSet, const String& field, double left,
                    double top, double width, TAlignment alignment = taLeftJustify);
