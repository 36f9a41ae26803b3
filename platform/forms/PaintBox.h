#pragma once
// A plain drawing area on its parent's surface; OnPaint draws it.
#include "platform/forms/Control.h"

class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* owner) : TGraphicControl(owner) {}
    String ClassName() const override { return "TPaintBox"; }
    TNotifyEvent OnPaint;
    void Paint() override {
        if (OnPaint) OnPaint(this);
    }
};
