#pragma once
// A child window of the viewer: one picture, stretched over the client area.
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"

class TMDIChild : public TForm {
public:
    // Shows at once inside the frame, at the place and size the frame gives it.
    explicit TMDIChild(TComponent* Owner);

    TImage* Image1;

    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    void Design();
};
