#pragma once
// A band of a report: a strip of the page, as high as it says and as wide as
// its column (the title: the printable width), holding printed elements. Its
// type says when the report prints it. A sub-detail band has a data set of
// its own and prints once for each of its rows after each master row.
#include <vector>

#include "platform/data/DataSet.h"
#include "platform/reports/PageLayout.h"

class TQuickRep;
class TQRPrintable;

class TQRBand : public TComponent {
public:
    explicit TQRBand(TComponent* owner);
    ~TQRBand() override;
    String ClassName() const override { return "TQRBand"; }

    TQuickRep* Parent() const { return parent_; }
    void SetParent(TQuickRep* report);

    TQRBandType BandType = rbDetail;
    double Height = 0;  // millimetres
    TColor Color = clWhite;
    TQRFrame Frame;

    const std::vector<TQRPrintable*>& Elements() const { return elements_; }

    // For elements.
    void AddElement(TQRPrintable* element);
    void RemoveElement(TQRPrintable* element);

private:
    TQuickRep* parent_ = nullptr;
    std::vector<TQRPrintable*> elements_;
};

class TQRSubDetail : public TQRBand {
public:
    explicit TQRSubDetail(TComponent* owner) : TQRBand(owner) { BandType = rbSubDetail; }
    String ClassName() const override { return "TQRSubDetail"; }
    // Its rows for the master's current row (a detail table linked to the master).
    TDataSet* DataSet = nullptr;
};
