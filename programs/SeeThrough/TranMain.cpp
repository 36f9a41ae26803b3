/*
 * Paints the clouds whenever the form is repainted, and draws two skyline copies over them at each
 * mouse press. A press is not remembered, so the next full repaint leaves the clouds alone. Both
 * handlers load their file anew, so a replaced picture shows at its next use.
 */
#include "TranMain.h"

#include <memory>

#include "platform/graphics/Bitmap.h"

TForm1* Form1 = nullptr;

namespace {
const char* const kBackgroundFile = "Clouds.bmp";
const char* const kForegroundFile = "Skyline.bmp";
}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) { Design(); }

void TForm1::Design() {
    SetClientSize(449, 205);
    SetBorderStyle(bsSingle);
    SetPosition(poDesktopCenter);
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -10});
    SetCaption(" Transparent Bitmap");
    OnPaint = Handler(this, &TForm1::FormPaint);
    OnMouseDown = Handler(this, &TForm1::FormMouseDown);
}

void TForm1::FormPaint(TObject*) {
    auto Bitmap = std::make_unique<TBitmap>();
    try {
        Bitmap->LoadFromFile(kBackgroundFile);
    } catch (const Exception&) {
        // Abort raises the silent exception: the paint still ends here, but no further box
        // appears.
        if (backgroundFailing_) Abort();
        backgroundFailing_ = true;
        throw;
    }
    backgroundFailing_ = false;
    Canvas()->Draw(0, 0, Bitmap.get());
}

void TForm1::FormMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->LoadFromFile(kForegroundFile);
    Bitmap->Transparent = false;
    Canvas()->Draw(0, 0, Bitmap.get());
    Bitmap->Transparent = true;
    Bitmap->TransparentColor = clBlack;
    Canvas()->Draw(X, Y, Bitmap.get());
}
