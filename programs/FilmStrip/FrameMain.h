#pragma once
// An animation cut frame by frame out of a strip read from a file; the
// frame's place on the strip is marked by a rectangle and two lines that a
// second drawing erases.
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Bitmap.h"

extern TBitmap* FrameStrip;
extern int FrameWidth;
extern int FrameHeight;
extern int FrameIndex;
extern int LastFrame;

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TImage* Image1;
    TPaintBox* PaintBox1;
    TLabel* Label1;
    TLabel* Label2;
    TTimer* Timer1;

    void Timer1Timer(TObject* Sender);
    void FormDestroy(TObject* Sender);

private:
    void Design();
    void ShowFrameMarker();
};

extern TForm1* Form1;
