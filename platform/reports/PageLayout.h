#pragma once
// A produced report as data: pages of bands placed in millimetres, each band
// holding the items it prints (texts, pictures, grounds and frame lines).
// The preview, the printer and PDF all draw from this, and tests read it.
#include <memory>
#include <vector>

#include "platform/classes/Alignment.h"
#include "platform/graphics/Dib.h"
#include "platform/reports/Frame.h"
#include "platform/reports/Measure.h"
#include "platform/reports/QRFont.h"

enum TQRBandType { rbTitle, rbColumnHeader, rbDetail, rbSubDetail, rbSummary };

enum class TPlacedKind { Text, Picture };

// One printed element on the page.
struct TPlacedItem {
    TPlacedKind Kind = TPlacedKind::Text;
    TMmRect Box;  // on the page
    String Text;
    TQRFont Font;
    TAlignment Alignment = taLeftJustify;
    bool WordWrap = false;
    bool Transparent = false;
    TColor Color = clWhite;  // the ground, unless transparent
    TQRFrame Frame;
    std::shared_ptr<const Dib> Picture;  // pictures: null for an empty one
    bool StretchPicture = true;          // else drawn at the design's scale, cut at the box
    bool operator==(const TPlacedItem&) const = default;  // pictures: the same one
};

// One band as printed: where, in which column, for which row.
struct TPlacedBand {
    TQRBandType Type = rbDetail;
    String Name;
    int Column = 0;  // from 0
    int Row = -1;    // the data row it prints (the master's for sub-details), -1 for none
    int SubRow = -1; // sub-details: the detail row, from 0
    TMmRect Box;
    TColor Color = clWhite;
    TQRFrame Frame;
    std::vector<TPlacedItem> Items;
    bool operator==(const TPlacedBand&) const = default;
};

struct TReportPage {
    int Number = 1;  // from 1
    double Width = 0;
    double Length = 0;
    std::vector<TPlacedBand> Bands;
    bool operator==(const TReportPage&) const = default;
};

// The band type's name as the dump and the design view write it.
const char* BandTypeName(TQRBandType type);

// The page as text, one band a line and its items indented below:
//   page 1 column 1 detail row 3 at 5.00 13.47 size 53.98 x 5.03
//     text "Ajax Tools" at 21.93 13.47 size 37.57 x 4.50
String DumpPage(const TReportPage& page);
String DumpPages(const std::vector<TReportPage>& pages);
