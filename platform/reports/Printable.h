#pragma once
// The elements a band prints: a label (fixed text), a data text (a field's
// display text), an expression (an aggregate over the rows printed) and a
// data image (a picture field, stretched to its box). Each has a box in
// millimetres within its band, a font, a ground (opaque or transparent), an
// alignment, and frame lines per side.
#include "platform/data/DataSet.h"
#include "platform/reports/PageLayout.h"
#include "platform/reports/ReportTotals.h"
#include "platform/reports/PageLayout.h"

class TQRBand;

class TQRPrintable : public TComponent {
public:
    explicit TQRPrintable(TComponent* owner);
    ~TQRPrintable() override;
    String ClassName() const override { return "TQRPrintable"; }

    TQRBand* Parent() const { return parent_; }
    void SetParent(TQRBand* band);

    // The box within the band, in millimetres.
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    TQRFont Font;
    TColor Color = clWhite;
    bool Transparent = false;
    TAlignment Alignment = taLeftJustify;
    // Places the element across the whole band by its alignment (centred in
    // the middle, right-aligned at the right edge); Left is then not used.
    bool AlignToBand = false;
    // The box takes the width of the printed text (one line).
    bool AutoSize = false;
    // Breaks the text into lines at blanks to fit the box's width.
    bool WordWrap = false;
    TQRFrame Frame;

    // What the element prints for the data sets' current rows and the
    // production's totals, placed in a band whose box on the page is `band`.
    virtual TPlacedItem Printed(const TMmRect& band, TReportTotals& totals) const;
    // What the design view shows in the element's place.
    virtual String DesignText() const = 0;
    TPlacedItem Designed(const TMmRect& band) const;

protected:
    virtual TPlacedKind Kind() const { return TPlacedKind::Text; }
    virtual String PrintedText() const { return {}; }
    // The item with the element's settings, placed for `text`.
    TPlacedItem Styled(const TMmRect& band, const String& text) const;
    // The element's box on the page for a text of `textWidth` millimetres.
    TMmRect PlacedBox(const TMmRect& band, double textWidth) const;

private:
    TQRBand* parent_ = nullptr;
};

class TQRLabel : public TQRPrintable {
public:
    explicit TQRLabel(TComponent* owner) : TQRPrintable(owner) {}
    String ClassName() const override { return "TQRLabel"; }
    String Caption;
    String DesignText() const override { return Caption; }

protected:
    String PrintedText() const override { return Caption; }
};

// The display text of a field of a data set's current row.
class TQRDBText : public TQRPrintable {
public:
    explicit TQRDBText(TComponent* owner) : TQRPrintable(owner) {}
    String ClassName() const override { return "TQRDBText"; }
    TDataSet* DataSet = nullptr;
    String DataField;
    String DesignText() const override { return DataField; }

protected:
    String PrintedText() const override;
};

// An aggregate over the rows the report prints: its value so far in the
// production, taken from the production's totals.
class TQRExpr : public TQRPrintable {
public:
    explicit TQRExpr(TComponent* owner) : TQRPrintable(owner) {}
    String ClassName() const override { return "TQRExpr"; }

    const String& Expression() const { return text_; }
    // Throws EQRExprError when the text is not an expression the engine knows.
    void SetExpression(const String& text);
    // Starts counting afresh each time the element has printed.
    bool ResetAfterPrint = false;

    TPlacedItem Printed(const TMmRect& band, TReportTotals& totals) const override;
    String DesignText() const override { return text_; }

private:
    String text_;
};

// The picture held in a field (a BMP); an empty field prints an empty box.
class TQRDBImage : public TQRPrintable {
public:
    explicit TQRDBImage(TComponent* owner) : TQRPrintable(owner) {}
    String ClassName() const override { return "TQRDBImage"; }
    TDataSet* DataSet = nullptr;
    String DataField;
    // Stretched to fill the box; otherwise drawn at the design's scale from
    // the box's top-left corner, cut at its edges.
    bool Stretch = false;

    TPlacedItem Printed(const TMmRect& band, TReportTotals& totals) const override;
    String DesignText() const override { return DataField; }

protected:
    TPlacedKind Kind() const override { return TPlacedKind::Picture; }
};
