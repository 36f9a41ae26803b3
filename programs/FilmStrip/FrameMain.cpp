/*
 * Plays an animation by copying 92-pixel-wide pieces of a strip bitmap into a paint box, one per
 * timer tick. The constructor builds the controls, loads the strip, works out the frame numbers
 * and only then enables the timer, since a tick needs all of them. Each tick erases the old
 * marker, advances the index, draws the new marker and copies the frame. The strip and the frame
 * numbers are globals shared by these steps.
 */
#include "FrameMain.h"

#include <memory>

TForm1* Form1 = nullptr;

TBitmap* FrameStrip = nullptr;
int FrameWidth;
int FrameHeight;
int FrameIndex;
int LastFrame;

namespace {
const char* const kStripFile = "Cat&Bird.bmp";
const char* const kSizeLabel = "Размер кадра : ";
const char* const kNumberLabel = "Номер кадра :   ";
}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    Design();
    // Held by the window only once it has loaded: a strip that fails to load is freed here.
    auto strip = std::make_unique<TBitmap>();
    strip->LoadFromFile(kStripFile);
    FrameStrip = strip.release();
    FrameWidth = 92;
    FrameHeight = FrameStrip->Height();
    // -1 means no marker has been drawn yet, so the first tick skips the erasing and moves on to
    // frame 0.
    FrameIndex = -1;
    // Counts whole frames only: a strip 552 wide gives 552 / 92 - 1 = 5, and one narrower than a
    // frame gives -1.
    LastFrame = FrameStrip->Width() / FrameWidth - 1;
    Label1->SetCaption(kSizeLabel + IntToStr(FrameWidth) + "x" + IntToStr(FrameHeight));
    Timer1->SetEnabled(true);
}

void TForm1::Design() {
    SetClientSize(449, 180);
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu, biMinimize});
    SetPosition(poScreenCenter);
    SetColor(clYellow);
    SetFont({"MS Sans Serif", -10});
    SetCaption(" Frame Animation");
    Icon()->LoadFromResource("FilmStrip/Icon.ico");
    OnDestroy = Handler(this, &TForm1::FormDestroy);

    Image1 = new TImage(this);
    Image1->SetParent(this);
    Image1->SetBounds(0, 0, 449, 54);
    Image1->SetAlign(alTop);
    Image1->Picture()->LoadFromResource("FilmStrip/Cat&Bird.bmp");

    PaintBox1 = new TPaintBox(this);
    PaintBox1->SetParent(this);
    PaintBox1->SetBounds(187, 91, 75, 54);

    Label1 = new TLabel(this);
    Label1->SetParent(this);
    Label1->SetBounds(176, 150, 0, 0);
    Label1->SetCaption("Label1");

    Label2 = new TLabel(this);
    Label2->SetParent(this);
    Label2->SetBounds(176, 163, 0, 0);
    Label2->SetCaption("Label2");

    Timer1 = new TTimer(this);
    Timer1->SetInterval(500);
    Timer1->SetEnabled(false);
    Timer1->OnTimer = Handler(this, &TForm1::Timer1Timer);
}

void TForm1::Timer1Timer(TObject*) {
    if (FrameIndex >= 0) ShowFrameMarker();  // erases the marker shown so far
    FrameIndex += 1;
    if (FrameIndex > LastFrame) FrameIndex = 0;
    ShowFrameMarker();
    const int x = FrameIndex * FrameWidth;
    PaintBox1->Canvas()->CopyRect(Rect(0, 0, FrameWidth, FrameHeight), FrameStrip->Canvas(),
                                  Rect(x, 0, x + FrameWidth, FrameHeight));
    Label2->SetCaption(kNumberLabel + IntToStr(FrameIndex + 1));
}

// Takes the marker's place from FrameIndex, so a marker must be erased before the index changes;
// afterwards the second drawing would land elsewhere and leave the first one standing.
void TForm1::ShowFrameMarker() {
    const int x0 = FrameIndex * FrameWidth;
    TCanvas* canvas = Canvas();
    // Not-xor undoes itself: the same marker drawn again restores every pixel.
    canvas->Pen->Color = clRed;
    canvas->Pen->Mode = pmNotXor;
    canvas->Rectangle(x0, 0, x0 + FrameWidth, FrameHeight);
    canvas->MoveTo(x0, FrameHeight);
    canvas->LineTo(PaintBox1->Left(), PaintBox1->Top());
    canvas->MoveTo(x0 + FrameWidth, FrameHeight);
    canvas->LineTo(PaintBox1->Left() + FrameWidth, PaintBox1->Top());
}

void TForm1::FormDestroy(TObject*) {
    delete FrameStrip;
    FrameStrip = nullptr;
}
