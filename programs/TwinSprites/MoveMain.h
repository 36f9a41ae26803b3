#pragma once
// Two aeroplanes over a scrolling sky, composed off-screen through masks.
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"

struct TSpriteInfo {
    int X = 0;
    int Y = 0;
    int DX = 0;
    int DY = 0;
    int ImageX = 0;  // left x of the picture cell in the sheet
    int MaskX = 0;   // left x of the mask cell in the sheet
    TRect Bounds;
    TRect UpdateRect;
};

extern TSpriteInfo SpriteInfo[2];
extern int ViewWidth, ViewHeight;
extern int SpriteW, SpriteH;
extern int MaxSpeed;
extern int UpdatedPixels[2];
extern int ScrollX;
extern int Collisions;

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TPaintBox* PaintBox;
    TImage* DrawBox;
    TImage* Background;
    TImage* Sprites;
    TTimer* Timer1;

    void Timer1Timer(TObject* Sender);
    void FormPaint(TObject* Sender);

private:
    void Design();
    void InitSprite(int i, int x, int y);
    void MoveSprite(int i);
    void DrawSprite(int i);
};

extern TForm1* Form1;
