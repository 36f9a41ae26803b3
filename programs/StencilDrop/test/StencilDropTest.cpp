// StencilDrop: drops through the mask against a model of the two pictures,
// and the drag that brings the planes there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <vector>

#include "MaskMain.h"
#include "platform/forms/Application.h"
#include "platform/forms/DragDrop.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/PixelOps.h"

namespace {

// Side of the square that one drop copies, the same as SpriteSize in the form's drop handler.
constexpr int kSprite = 61;
// Size of the result control, and of the part of the background that is visible.
constexpr int kShownW = 195, kShownH = 146;

// A picture as the colours of its pixels.
struct Colours {
    int w = 0, h = 0;
    std::vector<TColor> c;
    // Takes a snapshot, so later drawing on the bitmap does not alter the colours held here.
    explicit Colours(const Dib& dib) : w(dib.width), h(dib.height) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) c.push_back(pixels::ToColor(dib, pixels::Get(dib, x, y)));
    }
    // A blank picture: the 0 in each pixel is clBlack.
    Colours(int width, int height) : w(width), h(height), c(size_t(width) * height, 0) {}
    // Pixels lie row by row: in a picture 195 wide, (3, 2) is element 393. The index is not
    // checked, so callers that may leave the picture ask Has first.
    TColor& at(int x, int y) { return c[size_t(y) * w + x]; }
    TColor at(int x, int y) const { return c[size_t(y) * w + x]; }
    bool Has(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// Refers to the control's live pixels; wrap it in Colours to keep a state for later comparison.
const Dib& PixelsOf(TImage* image) { return image->Picture()->Bitmap()->Pixels(); }

// The two pictures as the window's description says they change: the
// silhouette (black mask pixels) goes black on the background; on the result
// the plane shows inside the silhouette and the old picture outside it.
struct Model {
    // Build the model before the first drop, since it copies the pictures as they are at that
    // moment.
    Colours back, dest, mask;
    explicit Model(TForm1& form)
        : back(PixelsOf(form.BackImage)), dest(kShownW, kShownH), mask(PixelsOf(form.MaskImage)) {
        // The result begins as the top left 195 by 146 pixels of the background, as the form's
        // constructor draws it.
        for (int y = 0; y < kShownH; ++y)
            for (int x = 0; x < kShownW; ++x) dest.at(x, y) = back.at(x, y);
    }
    // Here i counts rows and j columns, and (X, Y) is the top left corner of the square.
    void Drop(const Colours& plane, int X, int Y) {
        for (int i = 0; i < kSprite; ++i)
            for (int j = 0; j < kSprite; ++j) {
                // Leaving white mask pixels alone agrees with AND and OR only because the planes
                // are black there, which ThePlanesAreBlackExactlyWhereTheMaskIsWhite checks.
                if (mask.at(j, i) != clBlack) continue;
                // The two pictures may differ in size, so each is clipped by itself. With X = 170
                // the result takes columns 0 to 24 of the plane, as 170 + 25 is already 195.
                if (back.Has(X + j, Y + i)) back.at(X + j, Y + i) = clBlack;
                if (dest.Has(X + j, Y + i)) dest.at(X + j, Y + i) = plane.at(j, i);
            }
    }
};

// Stops at the first differing pixel. A failed ASSERT leaves this helper only, and the calling
// test runs on.
void ExpectSame(const Colours& expected, const Dib& shown, const char* what) {
    const Colours actual(shown);
    ASSERT_EQ(actual.w, expected.w) << what;
    ASSERT_EQ(actual.h, expected.h) << what;
    for (int y = 0; y < expected.h; ++y)
        for (int x = 0; x < expected.w; ++x)
            ASSERT_EQ(actual.at(x, y), expected.at(x, y)) << what << " at " << x << "," << y;
}

// What the window layer does with a drag: the press, the moves and the release
// all go to the pressed control, in its coordinates.
void Drag(TControl* source, TControl* over, int x, int y) {
    source->MouseDown(mbLeft, {ssLeft}, 10, 10);
    // From a point on the target to the source's coordinates, by way of the form's. For (60, 40)
    // on the result and the green plane: 228 + 60 - 72 = 216 and 189 + 40 - 202 = 27.
    const int lx = over->Left() + x - source->Left(), ly = over->Top() + y - source->Top();
    source->MouseMove({ssLeft}, lx / 2, ly / 2);
    source->MouseMove({ssLeft}, lx, ly);
    // The shift state is empty because the left button is no longer held at its release.
    source->MouseUp(mbLeft, {}, lx, ly);
}

// Creates a new form for each test, so silhouettes left by one test do not reach the next.
class StencilDrop : public testing::Test {
protected:
    void SetUp() override { Application->CreateForm(Form1); }
    void TearDown() override {
        Free(Form1);
        Form1 = nullptr;
    }
    // 'g' picks the green plane; other letters give the blue one.
    TImage* Plane(char which) { return which == 'g' ? Form1->PlaneGreen : Form1->PlaneBlue; }
};

// The drop handler depends on this match: a coloured plane pixel over white mask would be ORed
// into the picture below and mix with it.
TEST_F(StencilDrop, ThePlanesAreBlackExactlyWhereTheMaskIsWhite) {
    const Colours mask(PixelsOf(Form1->MaskImage));
    for (TImage* image : {Form1->PlaneGreen, Form1->PlaneBlue}) {
        const Colours plane(PixelsOf(image));
        ASSERT_EQ(plane.w, kSprite);
        for (int y = 0; y < kSprite; ++y)
            for (int x = 0; x < kSprite; ++x) {
                // A mask pixel of another colour would let part of the old picture's bits through
                // the AND.
                ASSERT_TRUE(mask.at(x, y) == clBlack || mask.at(x, y) == clWhite);
                ASSERT_EQ(plane.at(x, y) == clBlack, mask.at(x, y) == clWhite) << x << "," << y;
            }
    }
}

// One run of the parameterised test: drops made in order on the same form.
struct DropCase {
    const char* name;
    std::vector<std::tuple<char, int, int>> drops;  // plane ('g' or 'b') and the point on the result
};

// GoogleTest finds this function by argument type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class Drops : public StencilDrop, public testing::WithParamInterface<DropCase> {};

TEST_P(Drops, BothPicturesFollowTheModel) {
    Model model(*Form1);
    for (const auto& [which, x, y] : GetParam().drops) {
        Drag(Plane(which), Form1->DestImage, x, y);
        // The plane can be read after the drag, because a drop only copies from it.
        model.Drop(Colours(PixelsOf(Plane(which))), x, y);
        ASSERT_FALSE(Dragging());
    }
    ExpectSame(model.back, PixelsOf(Form1->BackImage), "background");
    ExpectSame(model.dest, PixelsOf(Form1->DestImage), "result");

    // Both pictures repaint: the window shows the result and the visible part of the background.
    Form1->PaintStale();
    // Read after the repaint, since the surface holds what was last painted and not the pictures
    // themselves.
    const Dib& surface = *Form1->SurfacePixels();
    for (int y = 0; y < kShownH; ++y)
        for (int x = 0; x < kShownW; ++x) {
            // The offsets are the places Design gives the two controls: the result at (228, 189),
            // the background at (228, 20).
            ASSERT_EQ(pixels::ToColor(surface, pixels::Get(surface, 228 + x, 189 + y)), model.dest.at(x, y));
            ASSERT_EQ(pixels::ToColor(surface, pixels::Get(surface, 228 + x, 20 + y)), model.back.at(x, y));
        }
}

// NoDrop checks the starting pictures. The edge cases need clipping: at (190, 141) just a 5 by 5
// corner of the square falls on the result. The last three check that a later drop replaces an
// earlier one inside its silhouette and spares it outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, Drops,
    testing::Values(DropCase{"NoDrop", {}}, DropCase{"Middle", {{'g', 60, 40}}},
                    DropCase{"RightEdge", {{'b', 170, 30}}}, DropCase{"BottomEdge", {{'g', 20, 120}}},
                    DropCase{"BottomRightCorner", {{'b', 190, 141}}}, DropCase{"AtTheOrigin", {{'g', 0, 0}}},
                    DropCase{"SameTwice", {{'g', 70, 50}, {'g', 70, 50}}},
                    DropCase{"Overlapping", {{'g', 40, 30}, {'b', 60, 45}, {'g', 75, 50}}},
                    DropCase{"CoveringAnother", {{'b', 100, 60}, {'g', 100, 60}}}),
    [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });

// ANDing with the same mask again changes nothing more, and the OR refills the outline just
// cleared with the same plane.
TEST_F(StencilDrop, TheSamePlaneTwiceLeavesTheResultAndKeepsOneSilhouette) {
    Drag(Form1->PlaneBlue, Form1->DestImage, 30, 20);
    const Colours dest(PixelsOf(Form1->DestImage)), back(PixelsOf(Form1->BackImage));
    Drag(Form1->PlaneBlue, Form1->DestImage, 30, 20);
    ExpectSame(dest, PixelsOf(Form1->DestImage), "result after the second drop");
    ExpectSame(back, PixelsOf(Form1->BackImage), "background after the second drop");
    const Colours mask(PixelsOf(Form1->MaskImage));
    int silhouette = 0;
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x)
            if (mask.at(x, y) == clBlack) {
                // Mask pixel (x, y) lands at (30 + x, 20 + y), so the far corner of the square is
                // (90, 80), well inside the picture.
                ASSERT_EQ(back.at(30 + x, 20 + y), clBlack);
                ++silhouette;
            }
    // Keeps the loop above from passing on a mask with hardly any black in it.
    EXPECT_GT(silhouette, 300);
}

TEST_F(StencilDrop, OnlyImagesAreTaken) {
    struct Offer {
        TObject* source;
        bool taken;
    };
    // The mask picture is taken too, as the handler looks at the class and not at which image it
    // is.
    for (const Offer& offer : {Offer{Form1->PlaneGreen, true}, Offer{Form1->PlaneBlue, true},
                               Offer{Form1->MaskImage, true}, Offer{Form1->Label1, false}, Offer{Form1, false}}) {
        for (TDragState state : {dsDragEnter, dsDragMove, dsDragLeave}) {
            // Starts as the opposite of the expected answer, so the check fails if the handler
            // leaves it untouched.
            bool accept = !offer.taken;
            Form1->DestImageDragOver(Form1->DestImage, offer.source, 5, 5, state, accept);
            EXPECT_EQ(accept, offer.taken) << offer.source->ClassName();
        }
    }
}

TEST_F(StencilDrop, ADraggedLabelIsRefusedWithTheNoDropCursorAndDropsNothing) {
    const Colours dest(PixelsOf(Form1->DestImage)), back(PixelsOf(Form1->BackImage));
    // The form leaves its labels undraggable; this makes the refusal observable.
    Form1->Label1->DragMode = dmAutomatic;
    // Starts as something other than null, so a null at the end proves that the end handler ran.
    TObject* endTarget = Form1;
    Form1->Label1->OnEndDrag = [&](TObject*, TObject* target, int, int) { endTarget = target; };
    Form1->Label1->MouseDown(mbLeft, {ssLeft}, 2, 2);
    ASSERT_TRUE(Dragging());
    EXPECT_EQ(DragSource(), Form1->Label1);
    // Point (50, 50) of the result in the label's coordinates: 228 + 50 - 26 = 252 and 189 + 50 -
    // 33 = 206.
    const int lx = 228 + 50 - Form1->Label1->Left(), ly = 189 + 50 - Form1->Label1->Top();
    Form1->Label1->MouseMove({ssLeft}, lx, ly);
    // A control under the mouse is the target even when it refuses the source; the refusal shows
    // in the cursor.
    EXPECT_EQ(DragTarget(), Form1->DestImage);
    EXPECT_EQ(DragCursorShown(), crNoDrop);
    Form1->Label1->MouseUp(mbLeft, {}, lx, ly);
    EXPECT_FALSE(Dragging());
    EXPECT_EQ(endTarget, nullptr);
    ExpectSame(dest, PixelsOf(Form1->DestImage), "result");
    ExpectSame(back, PixelsOf(Form1->BackImage), "background");
}

TEST_F(StencilDrop, APlaneShowsTheDragCursorOnlyOverTheResult) {
    TImage* plane = Form1->PlaneGreen;
    TObject* endTarget = Form1;
    // Starts off (0, 0), the point expected for a refused drop, so that value has to come from the
    // handler.
    TPoint endAt{-1, -1};
    plane->OnEndDrag = [&](TObject*, TObject* target, int x, int y) {
        endTarget = target;
        endAt = {x, y};
    };
    const Colours dest(PixelsOf(Form1->DestImage)), back(PixelsOf(Form1->BackImage));
    // Moves to a point given on another control, turned into the plane's coordinates because the
    // pressed control gets the moves.
    auto moveTo = [&](TControl* over, int x, int y) {
        plane->MouseMove({ssLeft}, over->Left() + x - plane->Left(), over->Top() + y - plane->Top());
    };

    plane->MouseDown(mbLeft, {ssLeft}, 3, 3);
    // The press alone starts the drag, and the plane under the mouse does not accept itself.
    EXPECT_EQ(DragCursorShown(), crNoDrop);
    moveTo(plane, 20, 20);
    EXPECT_EQ(DragTarget(), plane);
    EXPECT_EQ(DragCursorShown(), crNoDrop);
    moveTo(Form1->DestImage, 0, 0);
    EXPECT_EQ(DragTarget(), Form1->DestImage);
    EXPECT_EQ(DragCursorShown(), crDrag);
    moveTo(Form1->BackImage, 40, 40);
    EXPECT_EQ(DragTarget(), Form1->BackImage);
    EXPECT_EQ(DragCursorShown(), crNoDrop);
    moveTo(Form1, 5, 5);
    EXPECT_EQ(DragTarget(), Form1);
    EXPECT_EQ(DragCursorShown(), crNoDrop);
    // let go over the background: dropped nowhere, nothing drawn
    plane->MouseUp(mbLeft, {}, Form1->BackImage->Left() + 40 - plane->Left(), Form1->BackImage->Top() + 40 - plane->Top());
    EXPECT_FALSE(Dragging());
    EXPECT_EQ(DragCursorShown(), crDefault);
    // A drag let go where it is refused ends with no target and the point (0, 0).
    EXPECT_EQ(endTarget, nullptr);
    EXPECT_EQ(endAt, (TPoint{0, 0}));
    ExpectSame(dest, PixelsOf(Form1->DestImage), "result");
    ExpectSame(back, PixelsOf(Form1->BackImage), "background");

    // outside the window nothing is under the drag
    plane->MouseDown(mbLeft, {ssLeft}, 3, 3);
    // The plane's left edge is at 72, so -200 lies 128 pixels left of the form's client area.
    plane->MouseMove({ssLeft}, -200, 10);
    EXPECT_EQ(DragTarget(), nullptr);
    EXPECT_EQ(DragCursorShown(), crNoDrop);
    // Leaving the window did not end the drag: back over the result, it can still be dropped.
    moveTo(Form1->DestImage, 12, 34);
    plane->MouseUp(mbLeft, {}, Form1->DestImage->Left() + 12 - plane->Left(), Form1->DestImage->Top() + 34 - plane->Top());
    EXPECT_EQ(endTarget, Form1->DestImage);
    // The end handler gets the point in the target's coordinates, not in the plane's.
    EXPECT_EQ(endAt, (TPoint{12, 34}));
}

TEST_F(StencilDrop, TheResultHearsEnterMoveAndLeaveWithItsOwnCoordinates) {
    struct Heard {
        TDragState state;
        int x, y;
        // Lets EXPECT_EQ compare the two lists entry by entry.
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    // Records the call and passes it on to the form's own handler, so the result still accepts the
    // plane and the drop goes through.
    Form1->DestImage->OnDragOver = [&](TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept) {
        heard.push_back({state, x, y});
        Form1->DestImageDragOver(sender, source, x, y, state, accept);
    };
    Model model(*Form1);
    TImage* plane = Form1->PlaneBlue;
    auto moveTo = [&](int x, int y) {
        plane->MouseMove({ssLeft}, 228 + x - plane->Left(), 189 + y - plane->Top());
    };
    plane->MouseDown(mbLeft, {ssLeft}, 1, 1);
    moveTo(5, 6);
    moveTo(5, 6);  // no move, nothing heard
    moveTo(7, 8);
    // Goes past the left edge of the result, which then hears a leave.
    moveTo(-20, 8);
    moveTo(100, 50);
    plane->MouseUp(mbLeft, {}, 228 + 100 - plane->Left(), 189 + 50 - plane->Top());
    // A leave carries the last point heard inside, (7, 8), and not the point outside that caused
    // it. The release also sends a leave, at the drop point.
    const std::vector<Heard> expected = {{dsDragEnter, 5, 6}, {dsDragMove, 7, 8},    {dsDragLeave, 7, 8},
                                         {dsDragEnter, 100, 50}, {dsDragLeave, 100, 50}};
    EXPECT_EQ(heard, expected);
    model.Drop(Colours(PixelsOf(plane)), 100, 50);
    ExpectSame(model.dest, PixelsOf(Form1->DestImage), "result");
}

// The window's own mouse events: the press on a plane, moves over the result,
// the release there.
TEST_F(StencilDrop, ADragThroughTheWindowDropsThePlaneWhereTheMouseIsLetGo) {
    Model model(*Form1);
    QWidget* window = FormsNative::Handle(*Form1);
    int clicks = 0;
    Form1->PlaneGreen->OnClick = [&](TObject*) { ++clicks; };
    // Takes a point in the window's coordinates; the event needs the matching screen point as
    // well.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(window->mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    };
    // This is (8, 8) on the green plane, which starts at (72, 202).
    send(QEvent::MouseButtonPress, {80, 210}, Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(Dragging());
    // Bare form between plane and result. A move reports no changed button, and the held left
    // button goes in the last argument.
    send(QEvent::MouseMove, {150, 220}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, {228 + 33, 189 + 44}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(DragCursorShown(), crDrag);
    send(QEvent::MouseButtonRelease, {228 + 33, 189 + 44}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(Dragging());
    // Press and release both came from a drag, so the plane must not report a click.
    EXPECT_EQ(clicks, 0);
    model.Drop(Colours(PixelsOf(Form1->PlaneGreen)), 33, 44);
    ExpectSame(model.dest, PixelsOf(Form1->DestImage), "result");
}

TEST_F(StencilDrop, TheLabelsShowTheirTextsOnTheirGrounds) {
    EXPECT_EQ(Form1->Caption(), " Bitmap Masking");
    EXPECT_EQ(Form1->ClientWidth(), 449);
    EXPECT_EQ(Form1->ClientHeight(), 349);
    EXPECT_EQ(Form1->Label3->Caption(), "Изображение фона");
    EXPECT_EQ(Form1->Label1->Caption(), "Маска AND (силуэт)");
    EXPECT_EQ(Form1->Label2->Caption(), "AND");
    EXPECT_EQ(Form1->Label4->Caption(), "Маска OR (спрайт)");
    EXPECT_EQ(Form1->Label5->Caption(), "OR");
    EXPECT_EQ(Form1->Label6->Caption(), "Результат");
    // auto-sized labels take their text's width; the centred ones keep their size
    TCanvas* canvas = Form1->Label1->Canvas();
    EXPECT_EQ(Form1->Label1->Width(), canvas->TextWidth(Form1->Label1->Caption()));
    // Bounds takes left, top, width and height, the same four numbers as in Design.
    EXPECT_EQ(Form1->Label2->BoundsRect(), Bounds(156, 85, 39, 16));

    Form1->PaintStale();
    const Dib& surface = *Form1->SurfacePixels();
    auto colourAt = [&](int x, int y) { return pixels::ToColor(surface, pixels::Get(surface, x, y)); };
    // clBtnFace names a system colour; it needs its RGB value before it can be compared with a
    // pixel.
    const TColor face = ColorToRGB(clBtnFace);
    for (TLabel* label : {Form1->Label2, Form1->Label5, Form1->Label3}) {
        const TColor ground = label == Form1->Label3 ? face : clYellow;
        const TRect b = label->BoundsRect();
        EXPECT_EQ(colourAt(b.Left, b.Top), ground);
        // Right and Bottom lie just past the label, so its last pixel is one less, and the check
        // at b.Right below already looks at the form.
        EXPECT_EQ(colourAt(b.Right - 1, b.Bottom - 1), ground);
        EXPECT_EQ(colourAt(b.Right, b.Top), face) << "right of " << label->Caption();
        // the ink lies in the middle of the label
        int left = b.Right, right = b.Left - 1;
        for (int y = b.Top; y < b.Bottom; ++y)
            for (int x = b.Left; x < b.Right; ++x)
                if (colourAt(x, y) != ground) left = std::min(left, x), right = std::max(right, x);
        ASSERT_LE(left, right) << label->Caption();
        // Compares the free space on both sides, allowing 2 pixels: in a label 39 wide, ink from 4
        // to 33 leaves 4 and 5.
        EXPECT_NEAR(left - b.Left, b.Right - 1 - right, 2) << label->Caption();
    }
}

}  // namespace
