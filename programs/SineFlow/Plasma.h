#pragma once
// A plasma computed pixel by pixel into the rows of a 32-bit bitmap from a
// table of sines, one frame for every pass of the idle loop.
#include <cstdint>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"

// The four indexes into the sine table that move the pattern; they wrap at 256.
extern uint8_t Phase1, Phase2, Phase3, Phase4;

class TSkyForm : public TForm {
public:
    explicit TSkyForm(TComponent* Owner);

    TBitmap* Bitmap = nullptr;
    uint8_t SineTable[256] = {};

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormResize(TObject* Sender);
    void AppIdle(TObject* Sender, bool& Done);
    // Computes one frame, moves the phases on and shows the frame.
    void PlasmaGenerator();
    // Writes the frame of the current phases into Bitmap's rows, nothing else.
    void ComputeFrame();

private:
    void Design();
    void AdvancePhases();
    std::vector<uint8_t> columnSums_;
};

extern TSkyForm* SkyForm;
