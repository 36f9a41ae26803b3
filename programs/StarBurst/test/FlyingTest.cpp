// The star window against a model of the sixty stars kept here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Flying.h"
#include "platform/forms/Application.h"
#include "platform/system/Random.h"

namespace {

constexpr int kStars = 60;
const String kCaptionStart = " Звездный Генератор -- координаты источника (";

struct Box {
    int left, top, size;
    bool Holds(int x, int y) const { return x >= left && x < left + size && y >= top && y < top + size; }
    // Where the white inside of the star lies: the box without its one-pixel rim.
    bool InsideHolds(int x, int y) const {
        return x > left && x < left + size - 1 && y > top && y < top + size - 1;
    }
};

// The stars as the window should move them.
class StarModel {
public:
    StarModel(const std::vector<int>& speeds, const std::vector<int>& diameters) {
        for (int i = 0; i < kStars; ++i) {
            const double angle = i * (6.0 * 3.141592653589793 / 180.0);
            stars_.push_back({0, speeds[i], diameters[i], float(std::sin(angle)), float(std::cos(angle))});
        }
    }

    // One frame in a field of width × height from source (sx, sy); returns the boxes drawn.
    std::vector<Box> Step(int width, int height, int sx, int sy) {
        std::vector<Box> boxes;
        restarts_ = 0;
        for (Star& s : stars_) {
            s.distance += s.speed;
            int x = int(sx + s.distance * double(s.sinA));
            int y = int(sy + s.distance * double(s.cosA));
            if (x < 0 || y < 0 || x >= width || y >= height) {
                s.distance = 0;
                x = sx;
                y = sy;
                ++restarts_;
            }
            boxes.push_back({x, y, s.diameter});
        }
        return boxes;
    }
    int Distance(int i) const { return stars_[i].distance; }
    int Restarts() const { return restarts_; }

private:
    struct Star {
        int distance, speed, diameter;
        float sinA, cosA;
    };
    std::vector<Star> stars_;
    int restarts_ = 0;
};

// Hands the window the speeds and diameters in the order it asks for them
// (speed, then diameter, star by star), each hidden in a larger number.
void ScriptStars(const std::vector<int>& speeds, const std::vector<int>& diameters) {
    std::vector<int> numbers;
    for (int i = 0; i < kStars; ++i) {
        numbers.push_back(5 * (i + 3) + speeds[i] - 1);
        numbers.push_back(5 * (2 * i + 7) + diameters[i] - 1);
    }
    SetRandomSource([numbers, next = size_t(0)]() mutable { return next < numbers.size() ? numbers[next++] : 0; });
}

// Checks a frame of the bitmap against the boxes of the model: no white pixel
// outside every star's inside, and the whole inside white for each star that
// no later star overlaps.
void ExpectFrameShows(const std::vector<Box>& boxes, int frame) {
    TCanvas* field = SkyForm->Bitmap->Canvas();
    const int width = SkyForm->Bitmap->Width(), height = SkyForm->Bitmap->Height();
    std::vector<bool> inside(size_t(width) * height);
    for (const Box& b : boxes)
        for (int y = std::max(0, b.top); y < std::min(height, b.top + b.size); ++y)
            for (int x = std::max(0, b.left); x < std::min(width, b.left + b.size); ++x)
                if (b.InsideHolds(x, y)) inside[size_t(y) * width + x] = true;
    int strayWhite = 0, otherColour = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const TColor c = field->Pixel(x, y);
            if (c != clBlack && c != clWhite) ++otherColour;
            if (c == clWhite && !inside[size_t(y) * width + x]) ++strayWhite;
        }
    EXPECT_EQ(otherColour, 0) << "frame " << frame;
    EXPECT_EQ(strayWhite, 0) << "frame " << frame;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        bool covered = false;
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& later = boxes[j];
            covered = covered || (later.left < b.left + b.size && b.left < later.left + later.size &&
                                  later.top < b.top + b.size && b.top < later.top + later.size);
        }
        if (covered) continue;
        for (int y = b.top; y < b.top + b.size; ++y)
            for (int x = b.left; x < b.left + b.size; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                if (b.InsideHolds(x, y)) {
                    EXPECT_EQ(field->Pixel(x, y), clWhite) << "star " << i << " frame " << frame;
                }
                // The middle of each edge of a star from 3 pixels up lies on its black rim.
                const bool edgeMiddle = b.size >= 3 && ((x == b.left + b.size / 2 && (y == b.top || y == b.top + b.size - 1)) ||
                                        (y == b.top + b.size / 2 && (x == b.left || x == b.left + b.size - 1)));
                if (edgeMiddle) {
                    EXPECT_EQ(field->Pixel(x, y), clBlack) << "star " << i << " frame " << frame;
                }
            }
    }
}

class StarBurstTest : public ::testing::Test {
protected:
    void TearDown() override {
        Free(SkyForm);
        SkyForm = nullptr;
        SetRandomSource({});
    }
    void Start(const std::vector<int>& speeds, const std::vector<int>& diameters) {
        ScriptStars(speeds, diameters);
        Application->CreateForm(SkyForm);
        SkyForm->Show();
        Application->ProcessMessages();
    }
    void Start() { Start(std::vector<int>(kStars, 3), std::vector<int>(kStars, 5)); }
    // One turn of the message loop: waiting messages, then the idle event.
    void Turn() {
        Application->ProcessMessages();
        EXPECT_FALSE(Application->Idle()) << "the idle handler asks to be called again";
    }
    static String Caption(int x, int y) { return kCaptionStart + IntToStr(x) + ", " + IntToStr(y) + ")"; }
};

TEST_F(StarBurstTest, StarsFollowTheModelOverManyFrames) {
    std::vector<int> speeds, diameters;
    for (int i = 0; i < kStars; ++i) {
        speeds.push_back(1 + (i * 7) % 5);
        diameters.push_back(1 + (i + 2) % 5);  // the four axis stars get 3
    }
    Start(speeds, diameters);
    const int width = SkyForm->ClientWidth(), height = SkyForm->ClientHeight();
    ASSERT_EQ(width, 552);
    ASSERT_EQ(height, 373);
    StarModel model(speeds, diameters);
    int sx = width / 2, sy = height / 2, restarts = 0;
    for (int frame = 0; frame < 400; ++frame) {
        if (frame == 150) {
            // Stars in flight keep their distance and go on from the new source.
            sx = 100, sy = 300;
            SkyForm->MouseDown(mbLeft, {ssLeft}, sx, sy);
        }
        Turn();
        const std::vector<Box> boxes = model.Step(width, height, sx, sy);
        restarts += model.Restarts();
        for (int i = 0; i < kStars; ++i) ASSERT_EQ(Stars[i].Distance, model.Distance(i)) << "star " << i << " frame " << frame;
        if (frame % 37 == 0) ExpectFrameShows(boxes, frame);
    }
    EXPECT_GT(restarts, 100) << "the frames should take stars to every edge";
}

TEST_F(StarBurstTest, StarsRestartAtTheFarEdgeAndNotAtZero) {
    // In a 240 × 120 field from (120, 60), stars 0, 15, 30, 45 fly down, right, up and left.
    struct Case {
        int star, speed, restartFrame;
    };
    const Case cases[] = {
        {15, 4, 30},  // x reaches 240 = FieldWidth in frame 30
        {0, 3, 20},   // y reaches 120 = FieldHeight in frame 20
        {30, 5, 13},  // y is 0 in frame 12, still inside; below 0 in frame 13
        {45, 2, 61},  // x is 0 in frame 60, still inside; below 0 in frame 61
    };
    std::vector<int> speeds(kStars, 1), diameters(kStars, 3);
    for (const Case& c : cases) speeds[c.star] = c.speed;
    Start(speeds, diameters);
    SkyForm->SetClientSize(240, 120);
    ASSERT_EQ(SkyForm->SourceX, 120);
    ASSERT_EQ(SkyForm->SourceY, 60);
    for (int frame = 1; frame <= 61; ++frame) {
        Turn();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "star " << c.star << " frame " << frame);
            if (frame < c.restartFrame) {
                EXPECT_EQ(Stars[c.star].Distance, c.speed * frame);
            } else if (frame == c.restartFrame) {
                EXPECT_EQ(Stars[c.star].Distance, 0);
            }
        }
    }
}

TEST_F(StarBurstTest, CaptionGivesTheSourceFromTheCentre) {
    Start();
    Turn();
    EXPECT_EQ(SkyForm->Caption(), Caption(0, 0));

    SkyForm->MouseDown(mbLeft, {ssLeft}, 0, 0);
    Turn();
    EXPECT_EQ(SkyForm->Caption(), Caption(-276, 186));

    // Dragged out of the window: every star starts again off the field, which stays black.
    SkyForm->MouseMove({ssLeft}, -30, 500);
    for (int i = 0; i < 5; ++i) Turn();
    EXPECT_EQ(SkyForm->Caption(), Caption(-306, -314));
    ExpectFrameShows({}, 0);
    for (const TStar& star : Stars) EXPECT_EQ(star.Distance, 0);
    Application->ProcessMessages();
    const Dib* shown = SkyForm->SurfacePixels();
    int lit = 0;
    for (int y = 0; y < shown->height; ++y)
        for (int x = 0; x < shown->width; ++x) lit += reinterpret_cast<const uint32_t*>(shown->Row(y))[x] != 0;
    EXPECT_EQ(lit, 0) << "the window shows the black field";
}

TEST_F(StarBurstTest, OnlyALeftDragMovesTheSource) {
    Start();
    struct Step {
        bool down;
        TMouseButton button;
        TShiftState shift;
        int x, y;
        int expectX, expectY;
    };
    const Step steps[] = {
        {false, mbLeft, {}, 10, 20, 276, 186},                   // a move with no button held
        {false, mbLeft, {ssLeft}, 50, 60, 50, 60},               // a drag with the left button
        {false, mbLeft, {ssLeft, ssShift}, 51, 61, 51, 61},      // still a left drag with a key held
        {false, mbLeft, {ssRight}, 70, 80, 51, 61},              // a drag with the right button
        {false, mbLeft, {ssShift, ssCtrl}, 90, 95, 51, 61},      // keys but no button
        {true, mbRight, {ssRight}, 5, 6, 5, 6},                  // a press of any button
        {true, mbMiddle, {ssMiddle}, 300, 200, 300, 200},
    };
    for (const Step& s : steps) {
        if (s.down) SkyForm->MouseDown(s.button, s.shift, s.x, s.y);
        else SkyForm->MouseMove(s.shift, s.x, s.y);
        EXPECT_EQ(SkyForm->SourceX, s.expectX) << "at " << s.x << ", " << s.y;
        EXPECT_EQ(SkyForm->SourceY, s.expectY) << "at " << s.x << ", " << s.y;
    }
    Turn();
    EXPECT_EQ(SkyForm->Caption(), Caption(300 - 276, 186 - 200));
}

TEST_F(StarBurstTest, ResizeRecentresTheSource) {
    Start();
    SkyForm->MouseDown(mbLeft, {ssLeft}, 10, 20);
    Turn();
    EXPECT_EQ(SkyForm->Caption(), Caption(-266, 166));

    SkyForm->SetClientSize(301, 151);
    EXPECT_EQ(SkyForm->SourceX, 150);
    EXPECT_EQ(SkyForm->SourceY, 75);
    Turn();
    EXPECT_EQ(SkyForm->Caption(), Caption(0, 0));
    EXPECT_EQ(SkyForm->Bitmap->Width(), 301);
    EXPECT_EQ(SkyForm->Bitmap->Height(), 151);
}

TEST_F(StarBurstTest, TheIdleHandlerGoesWithTheWindow) {
    Start();
    Turn();
    Free(SkyForm);
    SkyForm = nullptr;
    // the loop runs on: nothing is drawn, and it may wait for messages
    EXPECT_TRUE(Application->Idle());
}

}  // namespace
