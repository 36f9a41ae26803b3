// The plasma window against the formula worked out here pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "Plasma.h"
#include "platform/forms/Application.h"
#include "platform/system/Random.h"

namespace {

struct Phases {
    uint8_t p1, p2, p3, p4;
    bool operator==(const Phases&) const = default;
};

Phases CurrentPhases() { return {Phase1, Phase2, Phase3, Phase4}; }

void SetPhases(const Phases& p) {
    Phase1 = p.p1;
    Phase2 = p.p2;
    Phase3 = p.p3;
    Phase4 = p.p4;
}

int Sine(int i) { return int((std::sin(2 * 3.141592653589793 * i / 255) + 1) * 32); }

// Pixel (x, y) of the frame drawn from phases p.
uint32_t Expected(const Phases& p, int x, int y) {
    const unsigned v = Sine((p.p1 + 2 * y) % 256) + Sine((p.p2 + y) % 256) + Sine((p.p3 + x) % 256) +
                       Sine((p.p4 + 7 * x) % 256);
    const unsigned red = 255 - v, green = v, blue = 128 + v / 2;
    return red << 16 | green << 8 | blue;
}

// Counts the pixels of rows that differ from the frame of p; rows are width × height.
int WrongPixels(const Phases& p, int width, int height, const std::function<const void*(int)>& rowOf) {
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const uint32_t*>(rowOf(y));
        for (int x = 0; x < width; ++x) wrong += row[x] != Expected(p, x, y);
    }
    return wrong;
}

// The generator hands out the queued numbers, then zeros.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::deque<int> numbers) : numbers_(std::move(numbers)) {
        SetRandomSource([this] {
            if (numbers_.empty()) return 0;
            const int n = numbers_.front();
            numbers_.pop_front();
            return n;
        });
    }
    ~ScriptedRandom() { SetRandomSource({}); }

private:
    std::deque<int> numbers_;
};

class SineFlowTest : public ::testing::Test {
protected:
    void TearDown() override { Close(); }

    // Starts the window as the program does: phases at 0, form created and shown.
    void Start() {
        SetPhases({0, 0, 0, 0});
        Application->CreateForm(SkyForm);
        SkyForm->Show();
        Application->ProcessMessages();
    }
    void Close() {
        if (!SkyForm) return;
        Free(SkyForm);
        SkyForm = nullptr;
    }
    // One turn of the message loop: waiting messages, then the idle event.
    bool Turn() {
        Application->ProcessMessages();
        return Application->Idle();
    }
    std::vector<uint8_t> BitmapBytes() const {
        const Dib& d = SkyForm->Bitmap->Pixels();
        return d.pixels;
    }
};

TEST_F(SineFlowTest, SineTableHasItsTellingValues) {
    Start();
    const uint8_t* table = SkyForm->SineTable;
    struct Entry {
        int index, value;
    };
    for (const Entry& e : {Entry{0, 32}, {1, 32}, {2, 33}, {127, 32}, {128, 31}, {254, 31}, {255, 31}})
        EXPECT_EQ(table[e.index], e.value) << "entry " << e.index;
    for (int i = 54; i <= 73; ++i) EXPECT_EQ(table[i], 63) << "entry " << i;
    for (int i = 182; i <= 201; ++i) EXPECT_EQ(table[i], 0) << "entry " << i;
    // The plateaus end where stated.
    EXPECT_LT(table[53], 63);
    EXPECT_LT(table[74], 63);
    EXPECT_GT(table[181], 0);
    EXPECT_GT(table[202], 0);
    // No entry passes 63, so no four of them pass 252 and an 8-bit sum never wraps.
    int largest = 0;
    for (int i = 0; i < 256; ++i) largest = std::max<int>(largest, table[i]);
    EXPECT_EQ(largest, 63);
    EXPECT_LE(4 * largest, 252);
}

TEST_F(SineFlowTest, FrameMatchesTheFormulaAndPhasesMoveInOrder) {
    Start();
    struct Case {
        int width, height;
        Phases phases;
    };
    // Smaller sizes first, so each later frame also shows an enlarged window filled anew.
    const Case cases[] = {
        {1, 1, {0, 0, 0, 0}},
        {13, 9, {250, 3, 17, 200}},      // width not a multiple of 4
        {37, 300, {129, 255, 254, 1}},   // a height past 255: the row indexes wrap
        {552, 313, {10, 77, 190, 252}},  // the design's client size
        {301, 40, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        SkyForm->SetClientSize(c.width, c.height);
        ASSERT_EQ(SkyForm->ClientWidth(), c.width);
        ASSERT_EQ(SkyForm->ClientHeight(), c.height);
        Application->ProcessMessages();
        SetPhases(c.phases);
        {
            ScriptedRandom numbers({13, 17});
            EXPECT_FALSE(Application->Idle()) << "the idle handler asks to be called again";
        }
        ASSERT_EQ(SkyForm->Bitmap->Width(), c.width);
        ASSERT_EQ(SkyForm->Bitmap->Height(), c.height);
        EXPECT_EQ(WrongPixels(c.phases, c.width, c.height, [](int y) { return SkyForm->Bitmap->ScanLine(y); }), 0);
        // The first random number moves Phase4 (13 mod 8), the second Phase2 (17 mod 6).
        const Phases p = c.phases;
        EXPECT_EQ(CurrentPhases(), (Phases{uint8_t(p.p1 + 4), uint8_t(p.p2 - 5), uint8_t(p.p3 - 2), uint8_t(p.p4 + 5)}));

        // The window shows the whole frame, and keeps it through the next repaint.
        Application->ProcessMessages();
        Dib* shown = SkyForm->SurfacePixels();
        ASSERT_EQ(shown->width, c.width);
        ASSERT_EQ(shown->height, c.height);
        EXPECT_EQ(WrongPixels(c.phases, c.width, c.height, [&](int y) { return shown->Row(y); }), 0);
    }
}

TEST_F(SineFlowTest, EmptyClientStillMovesThePhases) {
    Start();
    for (const auto& [width, height] : {std::pair{0, 40}, std::pair{40, 0}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        SkyForm->SetClientSize(width, height);
        Application->ProcessMessages();
        ASSERT_TRUE(SkyForm->Bitmap->Empty());
        SetPhases({100, 2, 1, 252});
        ScriptedRandom numbers({13, 17, 7, 11});
        Turn();
        EXPECT_EQ(CurrentPhases(), (Phases{104, 253, 255, 1}));
        Turn();
        // Phase4 + 7 mod 8, Phase2 − 11 mod 6.
        EXPECT_EQ(CurrentPhases(), (Phases{108, 248, 253, 8}));
    }
}

TEST_F(SineFlowTest, TheIdleHandlerGoesWithTheWindow) {
    Start();
    EXPECT_FALSE(Turn());
    Close();
    // the loop runs on: no frame is computed, and it may wait for messages
    const Phases before = CurrentPhases();
    EXPECT_TRUE(Turn());
    EXPECT_EQ(CurrentPhases(), before);
}

TEST_F(SineFlowTest, TwoRunsStartedAlikeGiveTheSameFrames) {
    constexpr int kFrames = 40;
    // A fresh process's generator is as if seeded with 1; the window must not seed it again.
    srandom_seed(1);
    std::vector<Phases> expected;
    Phases p{0, 0, 0, 0};
    for (int i = 0; i < kFrames; ++i) {
        p.p3 -= 2;
        p.p4 += random(8);
        p.p1 += 4;
        p.p2 -= random(6);
        expected.push_back(p);
    }

    auto run = [&] {
        srandom_seed(1);
        Start();
        std::vector<std::vector<uint8_t>> frames;
        for (int i = 0; i < kFrames; ++i) {
            Turn();
            EXPECT_EQ(CurrentPhases(), expected[i]) << "frame " << i;
            frames.push_back(BitmapBytes());
        }
        Close();
        return frames;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (int i = 0; i < kFrames; ++i) EXPECT_TRUE(first[i] == second[i]) << "frame " << i;
    EXPECT_FALSE(first.front() == first.back()) << "the pattern moves";
}

}  // namespace
