#include "Plasma.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/forms/Forms.h"
#include "platform/system/Random.h"

TSkyForm* SkyForm = nullptr;

uint8_t Phase1 = 0, Phase2 = 0, Phase3 = 0, Phase4 = 0;

namespace {
constexpr double kPi = 3.141592653589793;
const char* const kCaption = " Генератор плазмы";

// (sin + 1) × 32 stays below 64, so four entries add up to at most 252.
constexpr int kMaxEntry = 63;

// The frame's colour for a sum v of four table entries.
constexpr uint32_t PlasmaColor(uint32_t v) { return ((255 - v) << 16) | (v << 8) | ((v >> 1) + 128); }
}  // namespace

TSkyForm::TSkyForm(TComponent* Owner) : TForm(Owner) {
    Design();
    Application->OnIdle = Handler(this, &TSkyForm::AppIdle);
}

void TSkyForm::Design() {
    SetPosition(poDesigned);
    SetLeft(218);
    SetTop(173);
    SetOuterSize(560, 340);
    SetCaption(kCaption);
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -10, clWindowText, {}, DEFAULT_CHARSET});
    OnCreate = Handler(this, &TSkyForm::FormCreate);
    OnDestroy = Handler(this, &TSkyForm::FormDestroy);
    OnResize = Handler(this, &TSkyForm::FormResize);
}

void TSkyForm::FormCreate(TObject*) {
    Bitmap = new TBitmap;
    Bitmap->SetPixelFormat(pf32bit);
    Bitmap->IgnorePalette = true;
    Bitmap->SetWidth(ClientWidth());
    Bitmap->SetHeight(ClientHeight());
    // The divisor 255 puts entry 255 one full period after entry 0.
    for (int i = 0; i < 256; ++i) SineTable[i] = uint8_t((std::sin(2 * kPi * i / 255) + 1) * 32);
}

void TSkyForm::FormDestroy(TObject*) {
    delete Bitmap;
    Bitmap = nullptr;
}

void TSkyForm::FormResize(TObject*) {
    Bitmap->SetWidth(ClientWidth());
    Bitmap->SetHeight(ClientHeight());
}

void TSkyForm::AppIdle(TObject*, bool& Done) {
    Done = false;
    PlasmaGenerator();
}

void TSkyForm::PlasmaGenerator() {
    ComputeFrame();
    AdvancePhases();
    Canvas()->Draw(0, 0, Bitmap);
}

void TSkyForm::ComputeFrame() {
    const int width = Bitmap->Width();
    if (width == 0) return;  // rows without pixels have no memory to write
    // The column indexes start every row at the same phases, so the columns'
    // share of the sum is the same in every row.
    columnSums_.resize(size_t(width));
    uint8_t j3 = Phase3, j4 = Phase4;
    for (int x = 0; x < width; ++x) {
        columnSums_[x] = uint8_t(SineTable[j3] + SineTable[j4]);
        j3 += 1;
        j4 += 7;
    }
    // A row depends only on the sum of its two row entries: a row whose sum
    // came before is a copy of that earlier row.
    std::array<int, 2 * kMaxEntry + 1> firstRowOfSum;
    firstRowOfSum.fill(-1);
    uint8_t j1 = Phase1, j2 = Phase2;
    for (int y = 0; y < Bitmap->Height(); ++y) {
        auto* row = static_cast<uint32_t*>(Bitmap->ScanLine(y));
        const int rowSum = SineTable[j1] + SineTable[j2];
        if (int& first = firstRowOfSum[rowSum]; first >= 0) {
            std::memcpy(row, Bitmap->ScanLine(first), size_t(width) * sizeof(uint32_t));
        } else {
            first = y;
            // Plain arithmetic, no table: the compiler computes several pixels at once.
            for (int x = 0; x < width; ++x) row[x] = PlasmaColor(uint32_t(rowSum) + columnSums_[x]);
        }
        j1 += 2;
        j2 += 1;
    }
}

void TSkyForm::AdvancePhases() {
    Phase3 -= 2;
    Phase4 += random(8);
    Phase1 += 4;
    Phase2 -= random(6);
}
