// TwinSprites against an independent model of its motion and composition.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MoveMain.h"
#include "platform/forms/Application.h"
#include "platform/graphics/PixelOps.h"
#include "platform/system/Random.h"

namespace {

// A generator both the program (through SetRandomSource) and the model draw from.
struct Lcg {
    // Unsigned, so the multiplication wraps modulo 2^32 instead of overflowing.
    uint32_t state;
    int operator()() {
        state = state * 1103515245u + 12345u;
        // Keeps 30 bits, so the int is never negative and the remainder taken in Draw stays within
        // 0 to n - 1.
        return int((state >> 1) & 0x3FFFFFFF);
    }
};

// The motion as the window's description states it, written apart from the program.
struct ModelPlane {
    int x, y, dx, dy, imageX, maskX;
    TRect bounds, update;
};

// Holds its own copy of the generator. Given the same seed it matches the program only while both
// draw equally often and in the same order; one extra draw would shift every later speed.
struct Model {
    static constexpr int W = 455, H = 260, S = 61, Max = 16;
    ModelPlane p[2];
    int scroll = 0, collisions = 0, updated[2] = {0, 0};
    Lcg gen;
    int Draw(int n) { return gen() % n; }

    explicit Model(Lcg g) : gen(g) {
        Init(0, 0, S);
        Init(1, 0, H - S);
    }
    void Init(int i, int x, int y) {
        // maskX stays 0 until the first tick chooses a cell; imageX starts at 0 for plane 0 and at
        // 183 for plane 1.
        p[i] = {x, y, 0, 0, i * 3 * S, 0, {x, y, x + S, y + S}, {}};
        p[i].dx = Draw(Max) + 1;
        p[i].dy = Draw(Max) + 1;
    }
    void Move(int i) {
        ModelPlane& s = p[i];
        const TRect previous = s.bounds;
        s.x += s.dx;
        s.y += s.dy;
        if (s.x > W) {
            s.x = -S;
            s.dx = Draw(Max) + 1;
        }
        // The lowest position inside the view is 199. At most one of these two rules can fire in a
        // tick, so a vertical turn costs a single draw.
        if (s.y > H - S) s.dy = -(Draw(Max) + 1);
        if (s.y < 0) s.dy = Draw(Max) + 1;
        s.bounds = {s.x, s.y, s.x + S, s.y + S};
        s.update = {std::min(previous.Left, s.bounds.Left), std::min(previous.Top, s.bounds.Top),
                    std::max(previous.Right, s.bounds.Right), std::max(previous.Bottom, s.bounds.Bottom)};
        // Clipping matters most on re-entry: a plane that leaves from x = 450 has a union from -61
        // to 511, which is cut to 0 to 455.
        s.update.Left = std::max(s.update.Left, 0);
        s.update.Right = std::min(s.update.Right, W);
        updated[i] = s.update.Width() * s.update.Height();
    }
    // One tick; returns the scroll offset the frame was composed with.
    int Tick(ModelPlane drawn[2]) {
        Move(0);
        Move(1);
        if (p[0].imageX != 0) p[0].imageX = 0, p[0].maskX = 4 * S;
        else p[0].imageX = S, p[0].maskX = 5 * S;
        if (p[1].imageX == 3 * S) p[1].imageX = 2 * S, p[1].maskX = 4 * S;
        else p[1].imageX = 3 * S, p[1].maskX = 5 * S;
        // Saved before the offset advances, because the frame is composed with the old value,
        // which can be as high as 457.
        const int composedWith = scroll;
        if (scroll >= W) scroll -= W;
        scroll += 3;
        // Copied before a collision changes x and the speeds, so the caller gets the planes as the
        // frame shows them.
        drawn[0] = p[0];
        drawn[1] = p[1];
        const TRect& a = p[0].bounds;
        const TRect& b = p[1].bounds;
        // The strict comparisons mean that planes whose edges only touch, such as 100 to 161 and
        // 161 to 222, do not collide.
        const bool overlap = std::max(a.Left, b.Left) < std::min(a.Right, b.Right) &&
                             std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom);
        if (overlap) {
            ++collisions;
            if (p[0].x < p[1].x) {
                p[1].x += S;
                p[0].dx += 1;
                p[0].dy += 1;
            } else {
                p[0].x += S;
                p[1].dx += 1;
                p[1].dy -= 1;
            }
        }
        return composedWith;
    }
};

class TwinSprites : public testing::Test {
protected:
    void SetUp() override {
        // Must come before the form is created, since its constructor already draws the four
        // starting speeds.
        SetRandomSource(Lcg{2024});
        Application->CreateForm(Form1);
        Form1->PaintStale();  // the first paint, as showing the window makes it
    }
    void TearDown() override {
        Free(Form1);
        Form1 = nullptr;
        SetRandomSource(nullptr);
    }
};

// A failed ASSERT_EQ leaves only this helper and the calling test goes on, so the tick and plane
// in the message are needed to find the first difference.
void ExpectSame(const ModelPlane& m, const TSpriteInfo& s, int tick, int plane) {
    ASSERT_EQ(s.X, m.x) << "tick " << tick << " plane " << plane;
    ASSERT_EQ(s.Y, m.y) << "tick " << tick << " plane " << plane;
    ASSERT_EQ(s.DX, m.dx) << "tick " << tick << " plane " << plane;
    ASSERT_EQ(s.DY, m.dy) << "tick " << tick << " plane " << plane;
    ASSERT_EQ(s.ImageX, m.imageX) << "tick " << tick << " plane " << plane;
    ASSERT_EQ(s.MaskX, m.maskX) << "tick " << tick << " plane " << plane;
}

TEST_F(TwinSprites, StartsBothPlanesAtTheLeftEdgeWithDrawnSpeeds) {
    // Seeded like the program's source in SetUp, so its four starting draws give the speeds that
    // the form must have.
    Model model(Lcg{2024});
    EXPECT_EQ(ViewWidth, 455);
    EXPECT_EQ(ViewHeight, 260);
    EXPECT_EQ(SpriteInfo[0].X, 0);
    EXPECT_EQ(SpriteInfo[0].Y, 61);
    EXPECT_EQ(SpriteInfo[1].X, 0);
    EXPECT_EQ(SpriteInfo[1].Y, 199);
    for (int i = 0; i < 2; ++i) {
        ExpectSame(model.p[i], SpriteInfo[i], 0, i);
        EXPECT_EQ(SpriteInfo[i].Bounds, Rect(0, SpriteInfo[i].Y, 61, SpriteInfo[i].Y + 61));
    }
    EXPECT_EQ(SpriteInfo[1].ImageX, 183);
    EXPECT_TRUE(Form1->Timer1->Enabled());
    EXPECT_EQ(Form1->Timer1->Interval(), 40u);
    // No tick has run yet, so the caption is still the one set by Design.
    EXPECT_EQ(Form1->Caption(), "Form1");
    EXPECT_EQ(Form1->ClientWidth(), 455);
    EXPECT_EQ(Form1->ClientHeight(), 260);
}

TEST_F(TwinSprites, ALongRunFollowsTheModelTickByTick) {
    Model model(Lcg{2024});
    std::vector<int> scrolls;
    int reentries = 0, bounces = 0;
    for (int tick = 1; tick <= 3000; ++tick) {
        ModelPlane drawn[2];
        // Taken before the model moves, to recognise a re-entry or a change of direction
        // afterwards.
        const int before0 = model.p[0].x, dyBefore1 = model.p[1].dy;
        scrolls.push_back(model.Tick(drawn));
        Form1->Timer1->Tick();
        for (int i = 0; i < 2; ++i) ExpectSame(model.p[i], SpriteInfo[i], tick, i);
        ASSERT_EQ(ScrollX, model.scroll) << tick;
        ASSERT_EQ(Collisions, model.collisions) << tick;
        ASSERT_EQ(UpdatedPixels[0], model.updated[0]) << tick;
        ASSERT_EQ(UpdatedPixels[1], model.updated[1]) << tick;
        reentries += model.p[0].x == -61 && before0 != -61;
        // Counts changes in whether plane 1 moves down. A collision that lowers its speed from 1
        // to 0 counts too.
        bounces += (dyBefore1 > 0) != (model.p[1].dy > 0);
    }
    // the run saw what the rules are about
    EXPECT_GT(model.collisions, 0);
    EXPECT_GT(reentries, 0);
    EXPECT_GT(bounces, 0);
    // the offset runs 0, 3, …, 453, 456, then 4, 7, …
    ASSERT_GE(scrolls.size(), 160u);
    EXPECT_EQ(scrolls[0], 0);
    EXPECT_EQ(scrolls[1], 3);
    EXPECT_EQ(scrolls[151], 453);
    EXPECT_EQ(scrolls[152], 456);
    // 456 is used for one frame, then becomes 456 - 455 + 3 = 4.
    EXPECT_EQ(scrolls[153], 4);
    EXPECT_EQ(scrolls[154], 7);
}

struct TieCase {
    // Where each plane stands after the move of the tick, when the overlap is tested.
    int x0, x1;
    int jumper;  // the plane that jumps ahead
};

class Collision : public TwinSprites, public testing::WithParamInterface<TieCase> {};

TEST_P(Collision, ThePlaneFurtherRightJumpsAndTheOtherSpeedsUp) {
    const TieCase c = GetParam();
    // Both planes on one spot, level and slow, far from the edges.
    SpriteInfo[0].X = c.x0 - 1;
    // One less than the wanted position, because the tick adds DX = 1 before it looks for a
    // collision.
    SpriteInfo[1].X = c.x1 - 1;
    for (TSpriteInfo& s : SpriteInfo) {
        s.Y = 99;
        s.DX = 1;
        s.DY = 1;
        // MoveSprite takes Bounds as the old position, so it has to agree with the X and Y set
        // here.
        s.Bounds = Rect(s.X, s.Y, s.X + 61, s.Y + 61);
    }
    Form1->Timer1->Tick();
    EXPECT_EQ(Collisions, 1);
    const int other = 1 - c.jumper;
    // For the case 100 and 130 the rectangles overlap from 130 to 161, and plane 1 jumps to 191.
    EXPECT_EQ(SpriteInfo[c.jumper].X, (c.jumper == 0 ? c.x0 : c.x1) + 61);
    EXPECT_EQ(SpriteInfo[c.jumper].DX, 1);
    EXPECT_EQ(SpriteInfo[other].DX, 2);
    // The vertical change depends on the plane: plane 0 goes from 1 to 2, plane 1 from 1 to 0.
    EXPECT_EQ(SpriteInfo[other].DY, other == 0 ? 2 : 0);
    // rectangles stay where they were drawn
    EXPECT_EQ(SpriteInfo[c.jumper].Bounds.Left, c.jumper == 0 ? c.x0 : c.x1);
}

INSTANTIATE_TEST_SUITE_P(TieBreaks, Collision,
                         testing::Values(TieCase{100, 100, 0},    // equal X: plane 0 jumps
                                         TieCase{100, 130, 1},    // plane 1 further right
                                         TieCase{130, 100, 0}));  // plane 0 further right

// The frame as composed from the pictures: scrolled sky, then both planes through their masks.
std::vector<uint32_t> ExpectedFrame(const Dib& sky, const Dib& sheet, int scroll, const ModelPlane drawn[2]) {
    const int W = 455, H = 260;
    std::vector<uint32_t> frame(size_t(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int u = x + scroll;
            // A single subtraction, not a remainder: at scroll 456 the last column, 454, reads sky
            // column 455, as the program's copy does. A remainder would read column 0 there.
            if (u >= W) u -= W;
            const TColor c = pixels::ToColor(sky, pixels::Get(sky, u, y));
            // Packs the colour with red in the high byte, the layout in which the window's surface
            // pixels are compared.
            frame[size_t(y) * W + x] = (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
        }
    auto sheetValue = [&](int x, int y) {
        const TColor c = pixels::ToColor(sheet, pixels::Get(sheet, x, y));
        return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
    };
    // Plane 1 comes second, as in the program, so it covers plane 0 where they overlap.
    for (int i = 0; i < 2; ++i) {
        const ModelPlane& p = drawn[i];
        for (int y = 0; y < 61; ++y)
            for (int x = 0; x < 61; ++x) {
                const int fx = p.bounds.Left + x, fy = p.bounds.Top + y;
                // Planes overshoot the top and bottom and re-enter at x = -61, so part of a cell
                // may lie outside the frame.
                if (fx < 0 || fy < 0 || fx >= W || fy >= H) continue;
                uint32_t& d = frame[size_t(fy) * W + fx];
                d = (d & sheetValue(p.maskX + x, y)) | sheetValue(p.imageX + x, y);
            }
    }
    return frame;
}

TEST_F(TwinSprites, ComposedFramesMatchAnIndependentComposition) {
    Model model(Lcg{2024});
    const Dib& sky = Form1->Background->Picture()->Bitmap()->Pixels();
    const Dib& sheet = Form1->Sprites->Picture()->Bitmap()->Pixels();
    int checked = 0, overlapping = 0, wrapped = 0;
    for (int tick = 1; tick <= 400; ++tick) {
        ModelPlane drawn[2];
        const int scroll = model.Tick(drawn);
        Form1->Timer1->Tick();
        const bool overlap = std::max(drawn[0].bounds.Left, drawn[1].bounds.Left) <
                                 std::min(drawn[0].bounds.Right, drawn[1].bounds.Right) &&
                             std::max(drawn[0].bounds.Top, drawn[1].bounds.Top) <
                                 std::min(drawn[0].bounds.Bottom, drawn[1].bounds.Bottom);
        // Comparing a frame takes 118300 pixel checks, so only telling ticks are chosen: the first
        // three, overlaps, offsets past the width and every fiftieth.
        const bool interesting = tick <= 3 || overlap || scroll > 455 || tick % 50 == 0;
        if (!interesting) continue;
        const std::vector<uint32_t> expected = ExpectedFrame(sky, sheet, scroll, drawn);
        Form1->PaintStale();  // whatever waits to be repainted must not cover the frame
        const Dib* shown = Form1->SurfacePixels();
        for (int y = 0; y < 260; ++y)
            for (int x = 0; x < 455; ++x)
                ASSERT_EQ(pixels::Get(*shown, x, y), expected[size_t(y) * 455 + x])
                    << "tick " << tick << " at " << x << "," << y << " scroll " << scroll;
        ++checked;
        overlapping += overlap;
        wrapped += scroll > 455;
    }
    EXPECT_GT(checked, 8);
    // Offsets past 455 come at tick 153 with 456 and at tick 305 with 457, so 400 ticks include
    // both.
    EXPECT_GT(wrapped, 0);
    EXPECT_GT(overlapping, 0);
}

TEST_F(TwinSprites, TheCaptionCountsCollisionsAndUpdatedPixels) {
    Form1->Timer1->Tick();
    // The eight spaces are the seven of the gap and the one that starts the next label. The
    // counters are read from the program, so this checks the wording and not the counts.
    const String expected = " Столкновений: " + std::to_string(Collisions) + "        Обновляемых пикселов: " +
                            std::to_string(UpdatedPixels[0] + UpdatedPixels[1]) + " из 118300";
    EXPECT_EQ(Form1->Caption(), expected);
}

TEST_F(TwinSprites, PaintingShowsTheUnscrolledSkyWithoutPlanes) {
    // Five ticks bring the offset to 15, so a repaint that used the scrolled sky would show.
    for (int i = 0; i < 5; ++i) Form1->Timer1->Tick();
    Form1->Invalidate();
    Form1->PaintStale();
    const Dib& sky = Form1->Background->Picture()->Bitmap()->Pixels();
    const Dib* shown = Form1->SurfacePixels();
    // Steps of 7 and 5 sample 38 rows by 91 columns, 3458 points.
    for (int y = 0; y < 260; y += 7)
        for (int x = 0; x < 455; x += 5) {
            const TColor c = pixels::ToColor(sky, pixels::Get(sky, x, y));
            ASSERT_EQ(pixels::ToColor(*shown, pixels::Get(*shown, x, y)), c) << x << "," << y;
        }
}

}  // namespace
