#pragma once
// Sixty stars streaming out of a source point that the mouse moves, drawn
// into an 8-bit bitmap from the idle loop.
#include <cstdint>

#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"

struct TStar {
    int32_t Distance;  // pixels travelled from the source point
    int32_t Speed;     // pixels added each frame, 1 to 5
    int32_t Diameter;  // side of the bounding square, 1 to 5
    float SinA;        // along x
    float CosA;        // along y
};

inline constexpr int StarCount = 60;
extern TStar Stars[StarCount];

class TSkyForm : public TForm {
public:
    explicit TSkyForm(TComponent* Owner);

    TBitmap* Bitmap = nullptr;
    int FieldWidth = 0, FieldHeight = 0;
    int SourceX = 0, SourceY = 0;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void AppIdle(TObject* Sender, bool& Done);
    // Draws one frame and shows it.
    void MoveStars();

private:
    void Design();
};

extern TSkyForm* SkyForm;
