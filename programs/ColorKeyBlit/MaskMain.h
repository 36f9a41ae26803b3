#pragma once
// Colour-key transparency by hand: the plane's 8-bit pixels are stamped into
// the mountain's own pixel buffer, index 0 left out, and the buffer is sent
// to the window.
#include <cstdint>

#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DibAccess.h"

extern TBitmap* BackBitmap;
extern TBitmap* PlaneBitmap;
extern BITMAPINFO* BackInfo;
extern BITMAPINFO* PlaneInfo;
extern uint8_t* BackBits;
extern uint8_t* PlaneBits;
extern uint32_t InfoSize, ImageSize;

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormDestroy(TObject* Sender);

private:
    void Design();
    // Copies the bitmap's pixels into a new 8-bit, top-down buffer and its info block.
    void ReadPixels(TBitmap* Bitmap, const char* FileName, BITMAPINFO*& Info, uint8_t*& Bits);
};

extern TForm1* Form1;
