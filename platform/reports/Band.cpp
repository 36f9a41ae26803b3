/*
 * Keeps both ends of the link between band and report in step: SetParent leaves the old report
 * before it joins the new one, and the destructor detaches the elements, then the band.
 */
#include "platform/reports/Band.h"

#include <algorithm>

#include "platform/reports/Printable.h"
#include "platform/reports/QuickRep.h"

TQRBand::TQRBand(TComponent* owner) : TComponent(owner) {}

TQRBand::~TQRBand() {
    // Loops over a copy, so that RemoveElement can shrink elements_ meanwhile.
    for (TQRPrintable* e : std::vector<TQRPrintable*>(elements_)) e->SetParent(nullptr);
    SetParent(nullptr);
}

void TQRBand::SetParent(TQuickRep* report) {
    if (report == parent_) return;
    if (parent_) parent_->RemoveBand(this);
    parent_ = report;
    if (parent_) parent_->AddBand(this);
}

void TQRBand::AddElement(TQRPrintable* element) { elements_.push_back(element); }

void TQRBand::RemoveElement(TQRPrintable* element) { std::erase(elements_, element); }
