/*
 * Animates two sprites over a sky that scrolls left, one frame for each timer tick. The
 * constructor measures the client area that Design has set, fixes sizes and top speed, places both
 * sprites and only then starts the timer. A tick moves both sprites, picks their next cells,
 * composes sky and sprites in the hidden DrawBox, settles a collision and copies the frame to
 * PaintBox. Positions, scroll offset and counters are globals that carry over from tick to tick.
 */
#include "MoveMain.h"

#include "platform/graphics/Rects.h"
#include "platform/system/Random.h"

TForm1* Form1 = nullptr;

TSpriteInfo SpriteInfo[2];
int ViewWidth, ViewHeight;
int SpriteW, SpriteH;
int MaxSpeed;
int UpdatedPixels[2];
// Runs from 0 to at most 457: a value of 455 or more loses 455 before the next 3 is added.
int ScrollX;
int Collisions;

namespace {
const char* const kCollisionsLabel = " Столкновений: ";
const char* const kGap = "       ";
const char* const kUpdatedLabel = " Обновляемых пикселов: ";
const char* const kOfLabel = " из ";
constexpr int kScrollStep = 3;
}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    Design();
    ViewWidth = ClientWidth();
    ViewHeight = ClientHeight();
    SpriteH = 61;
    SpriteW = 61;
    Collisions = 0;
    ScrollX = 0;
    MaxSpeed = 16;
    randomize();
    InitSprite(0, 0, SpriteH);
    InitSprite(1, 0, ViewHeight - SpriteH);
    Timer1->SetEnabled(true);
}

void TForm1::Design() {
    SetClientSize(455, 260);
    SetBorderStyle(bsSingle);
    SetPosition(poDesktopCenter);
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -11});
    SetCaption("Form1");
    Icon()->LoadFromResource("TwinSprites/Icon.ico");
    OnPaint = Handler(this, &TForm1::FormPaint);

    PaintBox = new TPaintBox(this);
    PaintBox->SetParent(this);
    PaintBox->SetBounds(0, 0, 463, 268);

    DrawBox = new TImage(this);
    DrawBox->SetParent(this);
    DrawBox->SetBounds(8, 8, 463, 268);
    DrawBox->SetVisible(false);

    Background = new TImage(this);
    Background->SetParent(this);
    Background->SetBounds(0, 0, 560, 320);
    Background->SetVisible(false);
    Background->SetAutoSize(true);
    Background->Picture()->LoadFromResource("TwinSprites/Sky.bmp");

    Sprites = new TImage(this);
    Sprites->SetParent(this);
    Sprites->SetBounds(79, 46, 366, 61);
    Sprites->SetVisible(false);
    Sprites->SetAutoSize(true);
    Sprites->Picture()->LoadFromResource("TwinSprites/Sprites.bmp");

    Timer1 = new TTimer(this);
    Timer1->SetInterval(40);
    Timer1->SetEnabled(false);
    Timer1->OnTimer = Handler(this, &TForm1::Timer1Timer);
}

// Needs MaxSpeed and the sprite sizes set first. Speeds come out as 1 to 16, since random(16)
// gives 0 to 15. MaskX is left for the first tick to set before anything is drawn.
void TForm1::InitSprite(int i, int x, int y) {
    TSpriteInfo& s = SpriteInfo[i];
    s.X = x;
    s.Y = y;
    s.DX = random(MaxSpeed) + 1;
    s.DY = random(MaxSpeed) + 1;
    s.ImageX = i * 3 * SpriteW;
    s.Bounds = Rect(x, y, x + SpriteW, y + SpriteH);
}

void TForm1::Timer1Timer(TObject*) {
    MoveSprite(0);
    MoveSprite(1);

    // Each plane alternates between its long and short propeller.
    if (SpriteInfo[0].ImageX != 0) {
        SpriteInfo[0].ImageX = 0;
        SpriteInfo[0].MaskX = 4 * SpriteW;
    } else {
        SpriteInfo[0].ImageX = SpriteW;
        SpriteInfo[0].MaskX = 5 * SpriteW;
    }
    if (SpriteInfo[1].ImageX == 3 * SpriteW) {
        SpriteInfo[1].ImageX = 2 * SpriteW;
        SpriteInfo[1].MaskX = 4 * SpriteW;
    } else {
        SpriteInfo[1].ImageX = 3 * SpriteW;
        SpriteInfo[1].MaskX = 5 * SpriteW;
    }

    // The sky right of ScrollX goes left, its first ScrollX columns to the right end.
    TCanvas* frame = DrawBox->Canvas();
    TCanvas* sky = Background->Canvas();
    frame->CopyMode = cmSrcCopy;
    frame->CopyRect(Rect(0, 0, ViewWidth - ScrollX, ViewHeight), sky, Rect(ScrollX, 0, ViewWidth, ViewHeight));
    frame->CopyRect(Rect(ViewWidth - ScrollX, 0, ViewWidth, ViewHeight), sky, Rect(0, 0, ScrollX, ViewHeight));
    // Wrapping after the copies lets a frame use 456: the second copy then spans columns -1 to 455
    // and fills the view alone, column x showing sky column x + 1.
    if (ScrollX >= ViewWidth) ScrollX -= ViewWidth;
    ScrollX += kScrollStep;

    DrawSprite(0);
    DrawSprite(1);

    TRect overlap;
    if (IntersectRect(overlap, SpriteInfo[0].Bounds, SpriteInfo[1].Bounds)) {
        ++Collisions;
        // With equal X the else branch runs, so sprite 0 jumps.
        if (SpriteInfo[0].X < SpriteInfo[1].X) {
            // Only X jumps. Bounds keeps the place just drawn, which the next MoveSprite needs as
            // the old position.
            SpriteInfo[1].X += SpriteW;
            SpriteInfo[0].DX += 1;
            SpriteInfo[0].DY += 1;
        } else {
            SpriteInfo[0].X += SpriteW;
            SpriteInfo[1].DX += 1;
            SpriteInfo[1].DY -= 1;
        }
    }

    PaintBox->Canvas()->CopyMode = cmSrcCopy;
    PaintBox->Canvas()->CopyRect(Rect(0, 0, ViewWidth, ViewHeight), frame, Rect(0, 0, ViewWidth, ViewHeight));

    SetCaption(kCollisionsLabel + IntToStr(Collisions) + kGap + kUpdatedLabel +
               IntToStr(UpdatedPixels[0] + UpdatedPixels[1]) + kOfLabel + IntToStr(ViewWidth * ViewHeight));
}

void TForm1::MoveSprite(int i) {
    TSpriteInfo& s = SpriteInfo[i];
    // UpdateRect grows to cover the old and new places: a step of 5 across and 3 up gives 66 by
    // 64, or 4224 pixels.
    s.UpdateRect = s.Bounds;
    s.X += s.DX;
    s.Y += s.DY;
    if (s.X > ViewWidth) {
        s.X = -SpriteW;  // re-enter from the left, just out of sight
        s.DX = random(MaxSpeed) + 1;
    }
    // Y is not clamped, so a sprite may overshoot and draw a new speed on each tick it is still
    // outside. The sign follows from the edge passed.
    if (s.Y > ViewHeight - SpriteH) s.DY = -(random(MaxSpeed) + 1);
    if (s.Y < 0) s.DY = random(MaxSpeed) + 1;
    s.Bounds = Rect(s.X, s.Y, s.X + SpriteW, s.Y + SpriteH);
    UnionRect(s.UpdateRect, s.Bounds, s.UpdateRect);
    if (s.UpdateRect.Left < 0) s.UpdateRect.Left = 0;
    if (s.UpdateRect.Right > ViewWidth) s.UpdateRect.Right = ViewWidth;

    TCanvas* frame = DrawBox->Canvas();
    frame->CopyMode = cmSrcCopy;
    frame->CopyRect(s.UpdateRect, Background->Canvas(), s.UpdateRect);
    UpdatedPixels[i] = s.UpdateRect.Width() * s.UpdateRect.Height();
}

void TForm1::DrawSprite(int i) {
    const TSpriteInfo& s = SpriteInfo[i];
    TCanvas* frame = DrawBox->Canvas();
    TCanvas* sheet = Sprites->Canvas();
    // The mask clears the plane's outline to black, then the picture fills it.
    frame->CopyMode = cmSrcAnd;
    frame->CopyRect(s.Bounds, sheet, Rect(s.MaskX, 0, s.MaskX + SpriteW, SpriteH));
    // OR leaves the sky as it is only where the picture cell is black.
    frame->CopyMode = cmSrcPaint;
    frame->CopyRect(s.Bounds, sheet, Rect(s.ImageX, 0, s.ImageX + SpriteW, SpriteH));

    PaintBox->Canvas()->CopyMode = cmSrcCopy;
    PaintBox->Canvas()->CopyRect(s.UpdateRect, frame, s.UpdateRect);
}

// Shows the sky from column 0 without sprites until the next tick copies a composed frame over it.
void TForm1::FormPaint(TObject*) { PaintBox->Canvas()->Draw(0, 0, Background->Picture()->Bitmap()); }
