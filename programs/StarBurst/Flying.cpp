/*
 * Runs the star animation: each idle call moves the stars outward along their own fixed rays,
 * redraws the whole frame in an off-screen bitmap and copies that to the window. The mouse and
 * resize handlers draw nothing; they set the source point, and the next frame picks it up. The
 * bitmap has to exist before the first idle call, because drawing uses it unchecked.
 */
#include "Flying.h"

#include <cmath>

#include "platform/forms/Forms.h"
#include "platform/system/Random.h"

TSkyForm* SkyForm = nullptr;

TStar Stars[StarCount];

namespace {
constexpr double kPi = 3.141592653589793;
const char* const kCaptionStart = " Звездный Генератор -- координаты источника (";
const char* const kCaptionMiddle = ", ";
const char* const kCaptionEnd = ")";
}  // namespace

TSkyForm::TSkyForm(TComponent* Owner) : TForm(Owner) {
    Design();
    FieldWidth = ClientWidth();
    FieldHeight = ClientHeight();
    SourceX = FieldWidth / 2;
    SourceY = FieldHeight / 2;
    Application->OnIdle = Handler(this, &TSkyForm::AppIdle);
}

void TSkyForm::Design() {
    SetBounds(215, 142, 560, 400);
    SetCursor(crCross);
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -10, clWindowText, {}, DEFAULT_CHARSET});
    SetPosition(poDesktopCenter);
    Icon()->LoadFromResource("StarBurst/Icon.ico");
    OnCreate = Handler(this, &TSkyForm::FormCreate);
    OnDestroy = Handler(this, &TSkyForm::FormDestroy);
    OnMouseDown = Handler(this, &TSkyForm::FormMouseDown);
    OnMouseMove = Handler(this, &TSkyForm::FormMouseMove);
    OnResize = Handler(this, &TSkyForm::FormResize);
}

void TSkyForm::FormCreate(TObject*) {
    Bitmap = new TBitmap;
    Bitmap->SetPixelFormat(pf8bit);
    Bitmap->IgnorePalette = true;
    Bitmap->SetWidth(FieldWidth);
    Bitmap->SetHeight(FieldHeight);
    randomize();
    for (int i = 0; i < StarCount; ++i) {
        TStar& star = Stars[i];
        star.Distance = 0;
        // random(5) gives 0 to 4; the added 1 keeps a star from standing still.
        star.Speed = random(5) + 1;
        star.Diameter = random(5) + 1;
        // The stars share the circle evenly, 6 degrees apart: star 0 flies straight down, star 15
        // to the right.
        const double angle = 2 * i * kPi / StarCount;
        star.SinA = float(std::sin(angle));
        star.CosA = float(std::cos(angle));
    }
}

void TSkyForm::FormDestroy(TObject*) {
    delete Bitmap;
    Bitmap = nullptr;
}

void TSkyForm::FormResize(TObject*) {
    FieldWidth = ClientWidth();
    FieldHeight = ClientHeight();
    SourceX = FieldWidth / 2;
    SourceY = FieldHeight / 2;
}

void TSkyForm::FormMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    SourceX = X;
    SourceY = Y;
}

void TSkyForm::FormMouseMove(TObject*, TShiftState Shift, int X, int Y) {
    if (!Shift.Contains(ssLeft)) return;
    SourceX = X;
    SourceY = Y;
}

void TSkyForm::AppIdle(TObject*, bool& Done) {
    // Asks for another idle call, which keeps the animation running without a timer.
    Done = false;
    MoveStars();
}

void TSkyForm::MoveStars() {
    FieldWidth = ClientWidth();
    FieldHeight = ClientHeight();
    Bitmap->SetWidth(FieldWidth);
    Bitmap->SetHeight(FieldHeight);
    TCanvas* field = Bitmap->Canvas();
    field->Brush->Color = clBlack;
    field->FillRect(Rect(0, 0, FieldWidth, FieldHeight));
    for (TStar& star : Stars) {
        star.Distance += star.Speed;
        // The position is worked out afresh from the source, so moving the source shifts the stars
        // in flight with it. The cast cuts toward zero, so -0.5 becomes 0 and still counts as
        // inside.
        int x = int(SourceX + star.Distance * double(star.SinA));
        int y = int(SourceY + star.Distance * double(star.CosA));
        if (x < 0 || x >= FieldWidth || y < 0 || y >= FieldHeight) {
            // out of the field: start again from the source, drawn there this frame
            star.Distance = 0;
            x = SourceX;
            y = SourceY;
        }
        // The pen stays the canvas's own, so each star has a black rim.
        field->Brush->Color = clWhite;
        field->Ellipse(x, y, x + star.Diameter, y + star.Diameter);
    }
    Canvas()->Draw(0, 0, Bitmap);
    // Offsets from the centre, with y counted upward: in a 552 by 373 field a source at (0, 0)
    // reads -276, 186.
    SetCaption(kCaptionStart + IntToStr(SourceX - FieldWidth / 2) + kCaptionMiddle +
               IntToStr(FieldHeight / 2 - SourceY) + kCaptionEnd);
}
