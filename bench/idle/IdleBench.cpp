// Prints how long one plasma frame takes beside std::memset of the same
// bitmap's pixels, the two timed in turn round after round so that the
// machine's drifting load weighs on both alike, as medians, for several sets
// of phases at the window's size and at full HD; the parts of the frame
// (rows computed, rows copied) each beside memset of the rows they fill; and
// how many frames the idle loop makes per second on the offscreen platform.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "Plasma.h"
#include "platform/forms/Application.h"
#include "platform/forms/Timer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 31;
constexpr double kGoal = 1.5;

struct Phases {
    uint8_t p1, p2, p3, p4;
};
constexpr std::array<Phases, 5> kPhaseSets = {{{17, 99, 201, 5}, {0, 0, 0, 0}, {64, 128, 32, 200},
                                               {250, 3, 77, 140}, {9, 180, 45, 91}}};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of one call, for a batch of calls.
double BatchMilliseconds(const std::function<void()>& work, int calls) {
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i) work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / calls;
}

// Medians of a and b over rounds that run a batch of each in turn, the first
// swapped every round; an unmeasured round warms both up.
std::pair<double, double> Interleaved(const std::function<void()>& a, const std::function<void()>& b, int calls) {
    std::vector<double> as, bs;
    for (int round = -1; round < kRounds; ++round) {
        double ta, tb;
        if (round % 2 == 0) {
            ta = BatchMilliseconds(a, calls);
            tb = BatchMilliseconds(b, calls);
        } else {
            tb = BatchMilliseconds(b, calls);
            ta = BatchMilliseconds(a, calls);
        }
        if (round >= 0) {
            as.push_back(ta);
            bs.push_back(tb);
        }
    }
    return {Median(as), Median(bs)};
}

void SetPhases(const Phases& p) { Phase1 = p.p1, Phase2 = p.p2, Phase3 = p.p3, Phase4 = p.p4; }

// The pixels of the current phases by the formula itself, one pixel at a time.
bool FrameFollowsFormula(TSkyForm& form) {
    for (int y = 0; y < form.Bitmap->Height(); ++y) {
        const auto* row = static_cast<const uint32_t*>(form.Bitmap->ScanLine(y));
        for (int x = 0; x < form.Bitmap->Width(); ++x) {
            const unsigned v = form.SineTable[uint8_t(Phase1 + 2 * y)] + form.SineTable[uint8_t(Phase2 + y)] +
                               form.SineTable[uint8_t(Phase3 + x)] + form.SineTable[uint8_t(Phase4 + 7 * x)];
            if (row[x] != (((255 - v) << 16) | (v << 8) | (v / 2 + 128))) return false;
        }
    }
    return true;
}

// Rows whose two row entries add up to a sum no row above had: the frame
// computes these and copies the others from the first row of their sum.
int ComputedRows(const TSkyForm& form) {
    std::array<bool, 256> seen{};
    int computed = 0;
    for (int y = 0; y < form.Bitmap->Height(); ++y) {
        const int sum = form.SineTable[uint8_t(Phase1 + 2 * y)] + form.SineTable[uint8_t(Phase2 + y)];
        if (!seen[size_t(sum)]) ++computed;
        seen[size_t(sum)] = true;
    }
    return computed;
}

void Memset(TBitmap& bitmap, int rows) {
    std::memset(bitmap.ScanLine(0), 0x33, size_t(bitmap.Width()) * 4 * size_t(rows));
}

// Every row copied from the top one, as the frame copies its repeated rows.
void CopyRows(TBitmap& bitmap, int rows) {
    const void* top = bitmap.ScanLine(0);
    for (int y = 1; y <= rows; ++y) std::memcpy(bitmap.ScanLine(y), top, size_t(bitmap.Width()) * 4);
}

// Returns the largest ratio of the phase sets.
double CompareWithMemset(TSkyForm& form, int width, int height) {
    form.Bitmap->SetSize(width, height);
    const int calls = std::max(5, 20'000'000 / (width * height));
    std::printf("%d x %d, %d rounds of %d frames, medians:\n", width, height, kRounds, calls);
    double worst = 0;
    for (const Phases& phases : kPhaseSets) {
        SetPhases(phases);
        const auto [plasma, fill] = Interleaved([&] { form.ComputeFrame(); }, [&] { Memset(*form.Bitmap, height); }, calls);
        form.ComputeFrame();  // the memset may have run last
        const bool exact = FrameFollowsFormula(form);
        const double ratio = plasma / fill;
        worst = std::max(worst, ratio);
        std::printf("  phases %3d %3d %3d %3d: plasma %7.3f ms (values %s), memset %7.3f ms: %4.2f x  (%d rows computed, "
                    "%d copied)\n",
                    phases.p1, phases.p2, phases.p3, phases.p4, plasma, exact ? "exact" : "WRONG", fill, ratio,
                    ComputedRows(form), height - ComputedRows(form));
    }
    // What the parts cost: the copies alone, beside memset of as many rows.
    SetPhases(kPhaseSets[0]);
    const int copied = height - ComputedRows(form);
    const auto [copies, copiedFill] =
        Interleaved([&] { CopyRows(*form.Bitmap, copied); }, [&] { Memset(*form.Bitmap, copied); }, calls);
    std::printf("  the %d copied rows alone: %7.3f ms, memset of as many rows %7.3f ms: %4.2f x\n", copied, copies,
                copiedFill, copies / copiedFill);
    return worst;
}

void IdleLoopRate() {
    SkyForm->FormResize(SkyForm);  // the bitmap back at the client size
    long frames = 0;
    const TIdleEvent programIdle = Application->OnIdle;
    Application->OnIdle = [&](TObject* sender, bool& done) {
        ++frames;
        programIdle(sender, done);
    };
    constexpr unsigned kMilliseconds = 3000;
    TTimer stop(Application);
    stop.SetInterval(kMilliseconds);
    stop.OnTimer = [](TObject*) { Application->Terminate(); };
    const auto start = Clock::now();
    Application->Run();
    const std::chrono::duration<double> spent = Clock::now() - start;
    std::printf("idle loop at %d x %d (client): %.0f frames per second\n", SkyForm->ClientWidth(),
                SkyForm->ClientHeight(), frames / spent.count());
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TApplication application(argc, argv);
    Application->CreateForm(SkyForm);
    const int width = SkyForm->ClientWidth(), height = SkyForm->ClientHeight();
    const double window = CompareWithMemset(*SkyForm, width, height);
    const double fullHd = CompareWithMemset(*SkyForm, 1920, 1080);
    const double worst = std::max(window, fullHd);
    std::printf("goal: a plasma frame <= %.1f x memset of its bitmap: at most %.2f x  %s\n", kGoal, worst,
                worst <= kGoal ? "met" : "NOT met");
    if (worst > kGoal)
        std::printf("  what remains: memset only stores, at the widest stores the processor has; the frame stores\n"
                    "  every pixel too and besides reads: a computed row its column sums, turned into colours a few\n"
                    "  pixels per instruction of the build's baseline vector set, and a copied row its source row\n"
                    "  (the copied rows' line shows that cost alone). Computing every row instead of copying costs\n"
                    "  more, and no frame can store fewer bytes than memset: that read beside each store is the limit.\n");
    IdleLoopRate();
    return 0;
}
