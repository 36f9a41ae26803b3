// Prints how long one plasma frame takes beside writing one constant into
// every pixel of the same bitmap (row by row, and by copying a filled top row
// as the plasma copies its repeated rows), and how many frames the idle loop
// makes per second at the window's design size on the offscreen platform.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "Plasma.h"
#include "platform/forms/Application.h"
#include "platform/forms/Timer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The best time of one call over a few batches, in milliseconds.
double BestMilliseconds(const std::function<void()>& work, int callsPerBatch) {
    double best = 1e300;
    for (int batch = 0; batch < 15; ++batch) {
        const auto start = Clock::now();
        for (int i = 0; i < callsPerBatch; ++i) work();
        const std::chrono::duration<double, std::milli> spent = Clock::now() - start;
        best = std::min(best, spent.count() / callsPerBatch);
    }
    return best;
}

// The plain way: every row filled in turn.
void FillConstant(TBitmap& bitmap, uint32_t value) {
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* row = static_cast<uint32_t*>(bitmap.ScanLine(y));
        std::fill(row, row + bitmap.Width(), value);
    }
}

// The top row filled, then copied into the others.
void FillConstantByRowCopies(TBitmap& bitmap, uint32_t value) {
    if (bitmap.Empty()) return;
    auto* top = static_cast<uint32_t*>(bitmap.ScanLine(0));
    std::fill(top, top + bitmap.Width(), value);
    for (int y = 1; y < bitmap.Height(); ++y) std::memcpy(bitmap.ScanLine(y), top, size_t(bitmap.Width()) * 4);
}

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

void CompareWithFill(TSkyForm& form, int width, int height) {
    form.Bitmap->SetSize(width, height);
    Phase1 = 17, Phase2 = 99, Phase3 = 201, Phase4 = 5;
    const int calls = std::max(5, 40'000'000 / (width * height));
    const double plasma = BestMilliseconds([&] { form.ComputeFrame(); }, calls);
    const bool exact = FrameFollowsFormula(form);
    const double fill = BestMilliseconds([&] { FillConstant(*form.Bitmap, 0x00336699); }, calls);
    const double copies = BestMilliseconds([&] { FillConstantByRowCopies(*form.Bitmap, 0x00336699); }, calls);
    std::printf("%4d x %4d  plasma %7.3f ms (values %s)  constant fill %7.3f ms: ratio %4.2f  "
                "by row copies %7.3f ms: ratio %4.2f\n",
                width, height, plasma, exact ? "exact" : "WRONG", fill, plasma / fill, copies, plasma / copies);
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
    CompareWithFill(*SkyForm, 560, 340);
    CompareWithFill(*SkyForm, 1920, 1080);
    IdleLoopRate();
    return 0;
}
