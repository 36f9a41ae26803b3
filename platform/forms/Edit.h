#pragma once
// A one-line edit box and a windowed static text with a border.
#include "platform/forms/Label.h"
#include "platform/forms/WinControl.h"

// Text typed by the user or set by the program; OnChange follows every change of either.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    String ClassName() const override { return "TEdit"; }

    String Text() const;
    void SetText(const String& text);
    // Characters at most; 0 for no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);

    TNotifyEvent OnChange;

protected:
    void ColorChanged() override;

private:
    int maxLength_ = 0;
};

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

// A caption in a window of its own, over its colour, within its border.
class TStaticText : public TWinControl {
public:
    explicit TStaticText(TComponent* owner);
    String ClassName() const override { return "TStaticText"; }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TStaticBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TStaticBorderStyle style);

protected:
    void CaptionChanged() override;
    void ColorChanged() override;

private:
    TAlignment alignment_ = taLeftJustify;
    TStaticBorderStyle borderStyle_ = sbsNone;
};
