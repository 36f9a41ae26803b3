#pragma once
// An edit box of several lines. Its lines are a TStrings the program may
// change at any time; what the user types shows in them at once.
#include "platform/classes/Strings.h"
#include "platform/forms/WinControl.h"

class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* owner);
    ~TMemo() override;
    String ClassName() const override { return "TMemo"; }

    TStrings* const Lines;
    // The whole text, its lines joined by line breaks.
    String Text() const;
    void SetText(const String& text);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);

protected:
    void ColorChanged() override;

private:
    void LinesChanged();
    void Typed();

    TStrings lines_;
    bool following_ = false;  // set while the lines take what was typed
};
