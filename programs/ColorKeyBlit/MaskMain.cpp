/*
 * Stamps a small 8-bit picture into a larger one wherever the mouse is pressed. The constructor
 * loads both files, and ReadPixels copies each into a heap buffer with its own info block.
 * FormMouseDown writes into the background buffer itself, so stamps add up for as long as the form
 * lives. The buffers and bitmaps are globals, which FormDestroy releases and resets.
 */
#include "MaskMain.h"

#include <cstdlib>

TForm1* Form1 = nullptr;

TBitmap* BackBitmap = nullptr;
TBitmap* PlaneBitmap = nullptr;
BITMAPINFO* BackInfo = nullptr;
BITMAPINFO* PlaneInfo = nullptr;
uint8_t* BackBits = nullptr;
uint8_t* PlaneBits = nullptr;
uint32_t InfoSize, ImageSize;

namespace {
const char* const kBackFile = "Mount.bmp";
const char* const kPlaneFile = "Plane.bmp";
const char* const kNot256Colours = "Файл \"%s\" не 256-цветный: нужны 8 бит на точку и таблица из 256 цветов";
constexpr int kColours = 256;

// Rows of 8-bit pixels are padded to a multiple of 4 bytes.
int RowLength(int width) { return (width + 3) / 4 * 4; }
}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    Design();
    try {
        BackBitmap = new TBitmap;
        BackBitmap->LoadFromFile(kBackFile);
        PlaneBitmap = new TBitmap;
        PlaneBitmap->LoadFromFile(kPlaneFile);
        ReadPixels(BackBitmap, kBackFile, BackInfo, BackBits);
        ReadPixels(PlaneBitmap, kPlaneFile, PlaneInfo, PlaneBits);
    } catch (...) {
        // A window that is never made runs no destroy handler.
        FormDestroy(this);
        throw;
    }
}

void TForm1::Design() {
    SetClientSize(449, 206);
    SetBorderStyle(bsSingle);
    SetPosition(poDesktopCenter);
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -10});
    SetCaption(" Transparent DIB ");
    OnMouseDown = Handler(this, &TForm1::FormMouseDown);
    OnDestroy = Handler(this, &TForm1::FormDestroy);
}

void TForm1::ReadPixels(TBitmap* Bitmap, const char* FileName, BITMAPINFO*& Info, uint8_t*& Bits) {
    // The buffers hold 8-bit indices into one 256-colour table; other pictures are refused.
    if (Bitmap->PixelFormat() != pf8bit || Bitmap->Pixels().palette.size() != size_t(kColours))
        throw EInvalidGraphic(Format(kNot256Colours, FileName));
    // Both calls share these two globals, so after construction they hold the sizes of the plane,
    // which is read last.
    GetDIBSizes(Bitmap, InfoSize, ImageSize);
    // Zeroed memory leaves the header fields not set below at 0; a biClrUsed of 0 means the full
    // 256 colours at 8 bits.
    Info = static_cast<BITMAPINFO*>(std::calloc(1, InfoSize));
    Info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    Info->bmiHeader.biWidth = Bitmap->Width();
    Info->bmiHeader.biHeight = -Bitmap->Height();  // top row first
    Info->bmiHeader.biPlanes = 1;
    Info->bmiHeader.biBitCount = 8;
    Info->bmiHeader.biCompression = BI_RGB;
    Bits = static_cast<uint8_t*>(std::malloc(ImageSize));
    // Fills the colour table behind the header as well as the pixels, so Info must have room for
    // both.
    GetDIBits(Bitmap, 0, Bitmap->Height(), Bits, Info, DIB_RGB_COLORS);
}

void TForm1::FormMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
    const int W = BackBitmap->Width(), H = BackBitmap->Height();
    const int w = PlaneBitmap->Width(), h = PlaneBitmap->Height();
    const int R = RowLength(W), r = RowLength(w);
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            const uint8_t k = PlaneBits[i * r + j];
            // Index 0 is the key; pixels beyond the background's edges have no place in it.
            if (k == 0 || X + j < 0 || X + j >= W || Y + i < 0 || Y + i >= H) continue;
            // Rows start at multiples of the padded length: with a width of 45, R is 48 and pixel
            // (10, 8) is byte 8 * 48 + 10 = 394.
            BackBits[(Y + i) * R + X + j] = k;
        }
    }
    // Sends the whole background and not just the new stamp, which also brings back earlier stamps
    // if the window was wiped.
    SetDIBitsToDevice(Canvas(), 0, 0, W, H, 0, 0, 0, H, BackBits, BackInfo, DIB_RGB_COLORS);
}

// Also runs after a constructor that failed halfway. Freeing or deleting null does nothing, and
// resetting each pointer makes a second call harmless.
void TForm1::FormDestroy(TObject*) {
    std::free(PlaneBits);
    PlaneBits = nullptr;
    std::free(PlaneInfo);
    PlaneInfo = nullptr;
    delete PlaneBitmap;
    PlaneBitmap = nullptr;
    std::free(BackBits);
    BackBits = nullptr;
    std::free(BackInfo);
    BackInfo = nullptr;
    delete BackBitmap;
    BackBitmap = nullptr;
}
