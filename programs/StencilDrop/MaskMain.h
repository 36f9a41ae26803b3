#pragma once
// A plane dropped on a picture through its AND mask and its OR picture; the
// background above shows the holes the AND step cuts.
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdCtrls.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TImage* BackImage;
    TImage* MaskImage;
    TImage* PlaneGreen;
    TImage* PlaneBlue;
    TImage* DestImage;
    TLabel* Label3;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;

    void DestImageDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void DestImageDragDrop(TObject* Sender, TObject* Source, int X, int Y);

private:
    void Design();
};

extern TForm1* Form1;
