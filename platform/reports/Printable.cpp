/*
 * Turns a band's elements into placed items, each a box on the page with the text or picture to
 * draw in it. Printed and Designed both go through Styled, which copies the settings and gets the
 * box from PlacedBox. Data texts and images read the current row at the moment of the call, and
 * expressions read the totals passed in, so the caller positions the data sets and accumulates the
 * row first.
 */
#include "platform/reports/Printable.h"

#include "platform/graphics/BmpCodec.h"
#include "platform/reports/Band.h"
#include "platform/reports/ReportTexts.h"
#include "platform/reports/TextMetrics.h"

namespace {
const TField& FieldOf(const TDataSet* dataSet, const String& field, const String& element) {
    if (!dataSet) throw Exception(Format(ReportTexts().NoDataSet, element.c_str()));
    return *dataSet->FieldByName(field);
}
}  // namespace

TQRPrintable::TQRPrintable(TComponent* owner) : TComponent(owner) {}

// Leaves the band's list, so that the band keeps no pointer to a destroyed element.
TQRPrintable::~TQRPrintable() { SetParent(nullptr); }

void TQRPrintable::SetParent(TQRBand* band) {
    if (band == parent_) return;
    if (parent_) parent_->RemoveElement(this);
    parent_ = band;
    if (parent_) parent_->AddElement(this);
}

TMmRect TQRPrintable::PlacedBox(const TMmRect& band, double textWidth) const {
    const double width = AutoSize ? textWidth : Width;
    double left = Left;
    // In a band 190 wide, an element 40 wide starts at 75 when centred and at 150 when
    // right-aligned. An element wider than the band gets a negative offset in both cases.
    if (AlignToBand) {
        switch (Alignment) {
            case taLeftJustify: left = 0; break;
            case taCenter: left = (band.Width - width) / 2; break;
            case taRightJustify: left = band.Width - width; break;
        }
    }
    return {band.Left + left, band.Top + Top, width, Height};
}

TPlacedItem TQRPrintable::Styled(const TMmRect& band, const String& text) const {
    TPlacedItem item;
    item.Kind = Kind();
    item.Text = text;
    item.Font = Font;
    item.Alignment = Alignment;
    item.WordWrap = WordWrap;
    item.Transparent = Transparent;
    item.Color = Color;
    item.Frame = Frame;
    item.Box = PlacedBox(band, AutoSize ? TextWidthMm(Font, text) : Width);
    return item;
}

TPlacedItem TQRPrintable::Printed(const TMmRect& band, TReportTotals&) const { return Styled(band, PrintedText()); }

TPlacedItem TQRPrintable::Designed(const TMmRect& band) const { return Styled(band, DesignText()); }

String TQRDBText::PrintedText() const { return FieldOf(DataSet, DataField, Name).DisplayText(); }

void TQRExpr::SetExpression(const String& text) {
    // Parsing comes before the assignment, so a rejected text leaves the old expression in place.
    TQRExpression checked(text);  // throws for what the engine cannot evaluate
    text_ = text;
}

TPlacedItem TQRExpr::Printed(const TMmRect& band, TReportTotals& totals) const {
    TQRExpression* total = totals.Of(*this);
    TPlacedItem item = Styled(band, total ? total->Text() : String());
    // The item already holds the total's text, so the reset affects just the rows accumulated
    // afterwards.
    if (total && ResetAfterPrint) total->Reset();
    return item;
}

TPlacedItem TQRDBImage::Printed(const TMmRect& band, TReportTotals&) const {
    TPlacedItem item = Styled(band, {});
    item.StretchPicture = Stretch;
    const TField& field = FieldOf(DataSet, DataField, Name);
    const TBytes bytes = field.AsBytes();
    if (!bytes.empty()) item.Picture = std::make_shared<const Dib>(DecodeBmp(bytes, DataField));
    return item;
}
