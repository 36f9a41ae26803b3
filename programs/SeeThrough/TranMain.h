#pragma once
// A skyline drawn over clouds twice: opaque at the corner, and at the click
// with black made transparent by the bitmap itself.
#include "platform/forms/Forms.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    void FormPaint(TObject* Sender);
    void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

private:
    void Design();
    // Set once a failure to read the background has been shown, so the
    // repaints that follow (the box itself uncovers the window) stay silent
    // until the background reads again.
    bool backgroundFailing_ = false;
};

extern TForm1* Form1;
