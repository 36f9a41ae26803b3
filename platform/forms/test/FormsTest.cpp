// Forms and graphic controls: creation order, images, painting, dispatch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <fstream>

#include "platform/forms/Application.h"
#include "platform/forms/DragDrop.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grids.h"
#include "platform/forms/Image.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PaintBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/internal/FormsNative.h"
#include "picgen/WmfWriter.h"
#include "platform/graphics/PixelOps.h"
#include "testing/DialogRecorder.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"
#include "testing/WorkFolder.h"

namespace {

// Exercises forms and their controls from creation to closing: the order of the creation events,
// painting into the form's pixels, mouse dispatch after exceptions, anchoring, idle calls and tab
// order. Painting tests draw through handlers, repaint what is stale with PaintStale and read
// single pixels back. Failure tests put a DialogRecorder in place, so the message of an exception
// can be read instead of shown. The events list belongs to the probe form, whose constructor and
// handlers append to it. Tests that change the global Application put it back before they end.
std::vector<String> events;

class TProbeForm : public TForm {
public:
    explicit TProbeForm(TComponent* owner) : TForm(owner) {
        // The test passes self to CreateForm as the reference to fill, so self equals this only if
        // the pointer was stored before the constructor ran.
        events.push_back(self == this ? "constructor sees itself" : "constructor");
        OnCreate = [](TObject*) { events.push_back("OnCreate"); };
        // Reads a child control on purpose: the box must still be alive when OnDestroy runs.
        OnDestroy = [this](TObject*) { events.push_back(Box->Caption().empty() ? "OnDestroy" : "?"); };
        Box = new TPaintBox(this);
        Box->SetParent(this);
    }
    TPaintBox* Box;
    static TProbeForm* self;
};
TProbeForm* TProbeForm::self = nullptr;

class TThrowingForm : public TForm {
public:
    explicit TThrowingForm(TComponent* owner) : TForm(owner) { throw Exception("cannot build"); }
};

TEST(CreateForm, StoresTheFormBeforeItsConstructorAndRunsOnCreateAfterIt) {
    events.clear();
    Application->CreateForm(TProbeForm::self);
    EXPECT_EQ(events, (std::vector<String>{"constructor sees itself", "OnCreate"}));
    Free(TProbeForm::self);
    EXPECT_EQ(events.back(), "OnDestroy");
    TProbeForm::self = nullptr;
}

TEST(CreateForm, AConstructorThatThrowsLeavesTheReferenceNull) {
    // Starts from a made-up address that is not null and is not dereferenced, so a null afterwards
    // shows that CreateForm cleared it.
    TThrowingForm* form = reinterpret_cast<TThrowingForm*>(0x1);
    EXPECT_THROW(Application->CreateForm(form), Exception);
    EXPECT_EQ(form, nullptr);
}

class TOnCreateThrowsForm : public TForm {
public:
    // Unlike TThrowingForm this one is completely built; the failure comes later, when CreateForm
    // runs OnCreate.
    explicit TOnCreateThrowsForm(TComponent* owner) : TForm(owner) {
        OnCreate = [](TObject*) { throw Exception("cannot open"); };
    }
};

TEST(CreateForm, AMainFormThatIsGoneIsNoLongerTheMainForm) {
    TForm* first = nullptr;
    Application->CreateForm(first);
    EXPECT_EQ(Application->MainForm(), first);
    // Freeing the main form must make Application forget it, or MainForm would return a dangling
    // pointer.
    Free(first);
    EXPECT_EQ(Application->MainForm(), nullptr);

    // a form whose OnCreate fails is freed at once and leaves the place free
    TOnCreateThrowsForm* failed = nullptr;
    EXPECT_THROW(Application->CreateForm(failed), Exception);
    EXPECT_EQ(Application->MainForm(), nullptr);
    TForm* next = nullptr;
    // The failed form must not have kept the place, so this next one becomes the main form.
    Application->CreateForm(next);
    EXPECT_EQ(Application->MainForm(), next);
    Free(next);
}

TEST(Title, TheTitleNamesEveryWindowInTheTaskBarAndTheCaptionStaysInItsTitleBar) {
    // The title is global to the program; it is saved here and restored at the end for the tests
    // that follow.
    const String before = Application->Title();
    TForm* first = nullptr;
    Application->CreateForm(first);
    first->SetCaption(" Transparent Bitmap");
    Application->SetTitle("Trancparency");
    // Created after SetTitle, while first was there before it: both an existing window and a new
    // one must carry the title.
    TForm* second = nullptr;
    Application->CreateForm(second);
    for (TForm* form : {first, second}) EXPECT_EQ(FormsNative::Window(*form)->windowIconText().toStdString(), "Trancparency");
    EXPECT_EQ(FormsNative::Window(*first)->windowTitle().toStdString(), " Transparent Bitmap");
    // the window that holds the form under its menu bar carries it too, and
    // gives it back when the bar goes
    first->SetMenu(new TMainMenu(first));
    EXPECT_EQ(FormsNative::Window(*first)->windowIconText().toStdString(), "Trancparency");
    EXPECT_EQ(FormsNative::Window(*first)->windowTitle().toStdString(), " Transparent Bitmap");
    first->SetMenu(nullptr);
    EXPECT_EQ(FormsNative::Window(*first)->windowIconText().toStdString(), "Trancparency");
    Free(second);
    Free(first);
    Application->SetTitle(before);
}

TEST(Forms, OnShowRunsBeforeTheWindowAppearsAndPaintsAndThePaintFollowsAtOnce) {
    TForm form(nullptr);
    form.SetClientSize(40, 30);
    std::vector<String> heard;
    // Records whether the window was already visible when the handler ran, which tells the two
    // orders apart.
    form.OnShow = [&](TObject*) { heard.push_back(FormsNative::Window(form)->isVisible() ? "show, visible" : "show"); };
    form.OnPaint = [&](TObject*) { heard.push_back("paint"); };
    form.Show();
    // No messages are processed after Show, so the paint must have happened within the call
    // itself.
    EXPECT_EQ(heard, (std::vector<String>{"show", "paint"}));
    form.Hide();
}

TEST(Forms, ClientSizesAreExactAndOuterSizesLoseTheFrame) {
    TForm form(nullptr);
    form.SetClientSize(455, 260);
    EXPECT_EQ(form.ClientWidth(), 455);
    EXPECT_EQ(form.ClientHeight(), 260);
    EXPECT_EQ(form.SurfacePixels()->width, 455);
    // The frame takes 8 pixels of the width and 27 of the height: 614 - 8 = 606 and 272 - 27 =
    // 245.
    form.SetOuterSize(614, 272);
    EXPECT_EQ(form.ClientWidth(), 606);
    EXPECT_EQ(form.ClientHeight(), 245);
}

TEST(Images, AnImageWithoutAPictureDrawsOnABitmapOfItsOwnSize) {
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetBounds(10, 20, 195, 146);
    EXPECT_TRUE(image->Picture()->Bitmap()->Empty());
    // Asking for the canvas is what creates the bitmap, in the control's size; just before this
    // the bitmap was still empty.
    TCanvas* canvas = image->Canvas();
    EXPECT_EQ(image->Picture()->Width(), 195);
    EXPECT_EQ(image->Picture()->Height(), 146);
    EXPECT_EQ(image->Picture()->Bitmap()->PixelFormat(), pfScreen);
    canvas->Brush->Color = clRed;
    canvas->FillRect(Rect(0, 0, 5, 5));
    form.PaintStale();
    // the image shows its bitmap at its place on the form
    EXPECT_EQ(form.Canvas()->Pixel(10, 20), clRed);
    // The image starts at x = 10, so this pixel is the last one to its left and keeps the form's
    // colour.
    EXPECT_EQ(form.Canvas()->Pixel(9, 20), ColorToRGB(clBtnFace));
}

// A canvas asked for and not drawn on shows what was there: its parent's
// colour, not a black box; the canvas's own brush is not touched.
TEST(Images, ANewCanvasChangesNothingUntilDrawnOn) {
    TForm form(nullptr);
    form.SetClientSize(60, 40);
    form.SetColor(clYellow);
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetBounds(10, 5, 30, 20);
    form.PaintStale();
    // A copy, not a reference: the next PaintStale draws into the form's own pixels, and the
    // comparison needs the old ones.
    const Dib before = *form.SurfacePixels();
    TCanvas* canvas = image->Canvas();
    const TColor brush = canvas->Brush->Color;
    TBitmap empty;
    // Drawing an empty bitmap uses the canvas without changing a pixel.
    canvas->Draw(0, 0, &empty);
    form.PaintStale();
    EXPECT_EQ(form.SurfacePixels()->pixels, before.pixels);
    // The last pixel of the 30 × 20 canvas, so the parent's colour has to reach the far corner.
    EXPECT_EQ(canvas->Pixel(29, 19), ColorToRGB(clYellow));
    EXPECT_EQ(canvas->Brush->Color, brush);
}

TEST(Images, AutoSizeTakesThePicturesSize) {
    TForm form(nullptr);
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetBounds(79, 46, 10, 10);
    image->SetAutoSize(true);
    TBitmap picture;
    picture.SetSize(366, 61);
    image->Picture()->Assign(&picture);
    // The position stays at 79, 46; only the size goes from 10 × 10 to the picture's 366 × 61.
    EXPECT_EQ(image->BoundsRect(), Bounds(79, 46, 366, 61));
}

TEST(Images, AStretchedImageDrawsItsMetafileOverItsWholeArea) {
    WorkFolder folder;
    // Red on the left half, blue on the right, 100 × 50 pixels.
    WmfWriter writer(Rect(0, 0, 100, 50), 96);
    // A clear pen leaves out the outline, so the pixels at the edges of each half have the brush's
    // colour.
    writer.SelectObject(writer.CreatePen(psClear, 0, 0));
    writer.SelectObject(writer.CreateBrush(bsSolid, RGB(255, 0, 0)));
    writer.Rectangle(0, 0, 50, 50);
    writer.SelectObject(writer.CreateBrush(bsSolid, RGB(0, 0, 255)));
    writer.Rectangle(50, 0, 100, 50);
    const std::vector<uint8_t> bytes = writer.Bytes();
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the image loads it below.
    std::ofstream("halves.wmf", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    TForm form(nullptr);
    form.SetClientSize(240, 140);
    form.SetColor(clWhite);
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetBounds(10, 20, 200, 100);
    image->SetStretch(true);
    image->Picture()->LoadFromFile("halves.wmf");
    EXPECT_EQ(image->Picture()->Width(), 100);
    form.PaintStale();
    // The picture is doubled to 200 × 100 at 10, 20. Its red half covers x from 10 to 109, its
    // blue half 110 to 209, and y runs from 20 to 119; the points checked lie on these borders.
    EXPECT_EQ(form.Canvas()->Pixel(10, 20), clRed);
    EXPECT_EQ(form.Canvas()->Pixel(109, 119), clRed);
    EXPECT_EQ(form.Canvas()->Pixel(110, 20), clBlue);
    EXPECT_EQ(form.Canvas()->Pixel(209, 119), clBlue);
    // The first pixel to the right of the image, as the next check takes the first one below it:
    // the stretched picture must not spill over.
    EXPECT_EQ(form.Canvas()->Pixel(210, 70), clWhite);
    EXPECT_EQ(form.Canvas()->Pixel(100, 120), clWhite);
}

TEST(Painting, OnPaintRunsUnderTheGraphicControlsAndOnlyInTheStaleArea) {
    TForm form(nullptr);
    form.SetClientSize(40, 30);
    form.SetColor(clWhite);
    int paints = 0;
    form.OnPaint = [&](TObject*) {
        ++paints;
        form.Canvas()->Brush->Color = clBlue;
        form.Canvas()->FillRect(Rect(0, 0, 40, 30));
    };
    auto* box = new TPaintBox(&form);
    box->SetParent(&form);
    box->SetBounds(10, 10, 5, 5);
    box->OnPaint = [&](TObject*) {
        box->Canvas()->Brush->Color = clRed;
        box->Canvas()->FillRect(Rect(-100, -100, 100, 100));  // clipped to the box
    };
    form.PaintStale();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(form.Canvas()->Pixel(10, 10), clRed);
    // The box covers x from 10 to 14, so 15 is the first pixel where the form's own paint must
    // show despite the larger rectangle the box filled.
    EXPECT_EQ(form.Canvas()->Pixel(15, 10), clBlue);
    // drawn outside a repaint: stays until that area is repainted
    form.Canvas()->SetPixel(30, 20, clLime);
    // The handler fills the whole form in blue, but only this corner is stale, so the lime pixel
    // at 30, 20 must survive the repaint.
    form.InvalidateSurface(Rect(0, 0, 5, 5));
    form.PaintStale();
    EXPECT_EQ(form.Canvas()->Pixel(30, 20), clLime);
    form.Invalidate();
    form.PaintStale();
    EXPECT_EQ(form.Canvas()->Pixel(30, 20), clBlue);
}

TEST(Painting, AnExceptionInAPaintHandlerIsShownAndTheLoopGoesOn) {
    DialogRecorder dialogs;
    TForm form(nullptr);
    form.SetClientSize(10, 10);
    form.OnPaint = [](TObject*) { throw Exception("paint failed"); };
    auto* timer = new TTimer(&form);
    timer->OnTimer = [](TObject*) { throw Exception("tick failed"); };
    // Called directly, without waiting for the clock. The exception has to be turned into a
    // message inside Tick, or it would end the test here.
    timer->Tick();
    form.Show();
    Application->ProcessMessages();
    form.Hide();
    // The form may be painted more than once, each time with a message, so only a lower bound
    // holds. The tick came first and is message 0.
    ASSERT_GE(dialogs.Dialogs().size(), 2u);
    EXPECT_EQ(dialogs.Dialogs()[0].Text, "tick failed.");
    EXPECT_EQ(dialogs.Dialogs()[1].Text, "paint failed.");
}

TEST(Dispatch, AnExceptionEndsTheDragInProgressBeforeItIsShown) {
    DialogRecorder dialogs;
    TForm form(nullptr);
    form.SetClientSize(100, 50);
    auto* source = new TPaintBox(&form);
    source->SetParent(&form);
    source->SetBounds(0, 0, 20, 20);
    source->DragMode = dmAutomatic;
    // Starts as the form, so the null expected later can only come from OnEndDrag having run.
    TControl* endedOver = &form;
    source->OnEndDrag = [&](TObject*, TObject* target, int, int) { endedOver = static_cast<TControl*>(target); };
    auto* target = new TPaintBox(&form);
    target->SetParent(&form);
    target->SetBounds(50, 0, 20, 20);
    target->OnDragOver = [](TObject*, TObject*, int, int, TDragState state, bool&) {
        // Leaving is let through, so that the end of the drag cannot raise a second message from
        // this handler.
        if (state != dsDragLeave) throw Exception("over failed");
    };
    // as the loop delivers the mouse
    Application->Dispatch([&] { source->MouseDown(mbLeft, {ssLeft}, 5, 5); });
    ASSERT_TRUE(Dragging());
    // The source lies at 0, 0, so 55, 5 in its coordinates is the same point on the form and falls
    // on the target, which covers x from 50 to 69.
    Application->Dispatch([&] { source->MouseMove({ssLeft}, 55, 5); });
    EXPECT_FALSE(Dragging());
    EXPECT_EQ(endedOver, nullptr);  // dropped nowhere
    EXPECT_EQ(dialogs.Texts(), (std::vector<String>{"over failed."}));
}

TEST(Dispatch, AnExceptionInAMousePressLetsGoOfTheMouse) {
    DialogRecorder dialogs;
    TForm form(nullptr);
    form.SetClientSize(200, 50);
    auto* pressed = new TPaintBox(&form);
    pressed->SetParent(&form);
    pressed->SetBounds(0, 0, 50, 50);
    pressed->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("press failed"); };
    int movesOverPressed = 0;
    pressed->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++movesOverPressed; };
    auto* other = new TPaintBox(&form);
    other->SetParent(&form);
    other->SetBounds(100, 0, 50, 50);
    int movesOverOther = 0;
    other->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++movesOverOther; };
    // the box shown for the failure takes the button's release
    SendMouse(FormsNative::Handle(form), QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    // The release is left out on purpose. If the first box still held the mouse, this move at x =
    // 120 would go to it instead of the box that starts at 100.
    SendMouse(FormsNative::Handle(form), QEvent::MouseMove, {120, 10}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(dialogs.Texts(), (std::vector<String>{"press failed."}));
    EXPECT_EQ(movesOverPressed, 0);
    EXPECT_EQ(movesOverOther, 1);
}

TEST(Dispatch, AGridWhosePressFailedEndsItsDrag) {
    DialogRecorder dialogs;
    TForm form(nullptr);
    form.SetClientSize(400, 200);
    auto* grid = new TStringGrid(&form);
    grid->SetParent(&form);
    bool refuse = true;
    std::vector<std::pair<int, int>> selected;
    grid->OnSelectCell = [&](TObject*, int col, int row, bool&) {
        // Exchange returns the old value and clears the flag, so only the first selection throws;
        // later ones are recorded.
        if (std::exchange(refuse, false)) throw Exception("refused");
        selected.push_back({col, row});
    };
    // Takes the point from the grid's own cell rectangle, so the test does not depend on column
    // widths or row heights.
    auto middle = [&](int col, int row) {
        const TRect r = grid->CellRect(col, row);
        return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    };
    // the release of the failed press never comes: the box took it
    const TPoint pressed = middle(2, 2);
    // The throw happens inside this press, and Dispatch shows it as a message and returns.
    Application->Dispatch([&] { grid->MouseDown(mbLeft, {ssLeft}, pressed.x, pressed.y); });
    // a press on the heading selects nothing, and neither does dragging from it
    const TPoint heading = middle(2, 0), over = middle(3, 2);
    Application->Dispatch([&] {
        grid->MouseDown(mbLeft, {ssLeft}, heading.x, heading.y);
        // If the grid still thought it was dragging from the failed press, this move would select
        // cell 3, 2 and fill the list.
        grid->MouseMove({ssLeft}, over.x, over.y);
        grid->MouseUp(mbLeft, {}, over.x, over.y);
    });
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(dialogs.Texts(), (std::vector<String>{"refused."}));
}

struct AnchorCase {
    TAnchors anchors;
    TRect after;  // bounds once the window grew by 40 × 20
};

class Anchoring : public testing::TestWithParam<AnchorCase> {};

// The window grows and shrinks back. The second half checks that the bounds return exactly, with
// no drift from rounding or from adding up the changes.
TEST_P(Anchoring, ControlsKeepTheirDistanceToTheAnchoredEdges) {
    TForm form(nullptr);
    form.SetBorderStyle(bsSizeable);
    form.SetClientSize(200, 100);
    auto* box = new TPaintBox(&form);
    box->SetParent(&form);
    box->SetBounds(50, 40, 30, 20);
    box->SetAnchors(GetParam().anchors);
    form.SetClientSize(240, 120);
    EXPECT_EQ(box->BoundsRect(), GetParam().after);
    form.SetClientSize(200, 100);
    EXPECT_EQ(box->BoundsRect(), Bounds(50, 40, 30, 20));
}

// With 40 × 20 more room, right and bottom anchors move the box from 50, 40 to 90, 60. All four
// anchors keep the position and stretch 30 × 20 to 70 × 40. With neither left nor right anchored
// the box moves by half the extra width, from 50 to 70.
INSTANTIATE_TEST_SUITE_P(Edges, Anchoring,
                         testing::Values(AnchorCase{{akLeft, akTop}, Bounds(50, 40, 30, 20)},
                                         AnchorCase{{akRight, akBottom}, Bounds(90, 60, 30, 20)},
                                         AnchorCase{{akLeft, akTop, akRight, akBottom}, Bounds(50, 40, 70, 40)},
                                         AnchorCase{{akBottom}, Bounds(70, 60, 30, 20)}));

TEST(Idle, ADoneFlagLeftFalseAsksForTheNextCallAtOnce) {
    int calls = 0;
    Application->OnIdle = [&](TObject*, bool& done) {
        ++calls;
        // False for the first two calls and true for the third; Idle returns this flag, so a false
        // result asks to be called again.
        done = calls >= 3;
    };
    EXPECT_FALSE(Application->Idle());
    EXPECT_FALSE(Application->Idle());
    EXPECT_TRUE(Application->Idle());
    // The handler refers to the local counter, so it must be gone before the test returns.
    Application->OnIdle = nullptr;
    EXPECT_EQ(calls, 3);
}

}  // namespace

namespace {
// The next of the given windows the Tab key reaches after from.
QWidget* NextOf(QWidget* from, const std::vector<QWidget*>& among) {
    // Qt's focus chain is a ring, so the walk passes over widgets that are not in the list and
    // ends when it is back at its start. The result is null if none of the others is listed.
    for (QWidget* w = from->nextInFocusChain(); w != from; w = w->nextInFocusChain())
        if (std::find(among.begin(), among.end(), w) != among.end()) return w;
    return nullptr;
}

TEST(TabOrder, TheTabKeyVisitsWindowsByTabOrderThenByCreation) {
    TForm form(nullptr);
    form.SetClientSize(200, 100);
    std::vector<TEdit*> edits;
    // Each order is used twice, so that creation order has to decide between equals.
    for (int order : {1, 0, 1, 0}) {
        edits.push_back(new TEdit(&form));
        edits.back()->SetParent(&form);
        edits.back()->TabOrder = order;
    }
    form.Show();
    std::vector<QWidget*> windows;
    for (TEdit* e : edits) windows.push_back(FormsNative::Handle(*e));
    // 1, 3 (order 0), then 0, 2 (order 1)
    EXPECT_EQ(NextOf(windows[1], windows), windows[3]);
    EXPECT_EQ(NextOf(windows[3], windows), windows[0]);
    EXPECT_EQ(NextOf(windows[0], windows), windows[2]);
    // From the last window the order wraps round to the first.
    EXPECT_EQ(NextOf(windows[2], windows), windows[1]);
    form.Hide();
}
}  // namespace

namespace {
TEST(TabOrder, TheTabKeyPassesOverControlsWithoutTabStop) {
    TForm form(nullptr);
    form.SetClientSize(200, 100);
    std::vector<TEdit*> edits;
    for (int i = 0; i < 3; ++i) {
        edits.push_back(new TEdit(&form));
        edits.back()->SetParent(&form);
        // Tops of 0, 25 and 50 place the boxes one below the other.
        edits.back()->SetTop(25 * i);
    }
    edits[1]->TabStop = false;
    form.Show();
    // Qt gives the keyboard focus only within the active window, so without this the check below
    // could fail.
    QApplication::setActiveWindow(FormsNative::Window(form));
    edits[0]->SetFocus();
    ASSERT_TRUE(edits[0]->Focused());
    // The middle box is next by creation but has no tab stop, so the focus must land on the third.
    SendKey(FormsNative::Handle(*edits[0]), Qt::Key_Tab);
    EXPECT_TRUE(edits[2]->Focused());
    // a click still gives it the focus
    FormsNative::Handle(*edits[1])->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(edits[1]->Focused());
    form.Hide();
}
}  // namespace
