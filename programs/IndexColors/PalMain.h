#pragma once
// The logical palette of a 256-colour bitmap: listed, stretched between two
// indexes chosen with arrow markers, previewed, and saved with the bitmap.
#include <cstdint>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Grids.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Palette.h"

inline constexpr int kPaletteSize = 256;

// A logical palette with room for every entry, laid out as CreatePalette reads it.
struct TPalette256 {
    uint16_t palVersion;
    uint16_t palNumEntries;
    PALETTEENTRY palPalEntry[kPaletteSize];
};

extern TPalette256 OldPalette;    // the opened bitmap's palette
extern TPalette256 NewPalette;    // the stretched palette
extern TPalette256 ShownPalette;  // what FillGrid lists

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* Owner);

    TPanel* Panel1;
    TImage* Image1;
    TPanel* Panel2;
    TImage* Image2;
    TLabel* Label2;
    TLabel* Label1;
    TImage* Arrows;
    TImage* A1;
    TImage* A2;
    TStringGrid* Grid1;
    TStringGrid* Grid2;
    TMainMenu* MainMenu1;
    TMenuItem* FileItem;
    TMenuItem* OpenItem;
    TMenuItem* SaveItem;
    TOpenDialog* OpenDialog1;
    TSaveDialog* SaveDialog1;

    TBitmap* Bitmap;
    int Index1 = 0;  // chosen with A1: the first index of the stretched range
    int Index2 = 0;  // chosen with A2: the index just after it

    void FormDestroy(TObject* Sender);
    void OpenItemClick(TObject* Sender);
    void ArrowsDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void ArrowsEndDrag(TObject* Sender, TObject* Target, int X, int Y);
    void SaveItemClick(TObject* Sender);

private:
    void Design();
    TStringGrid* DesignGrid(int left, int width, int tabOrder);
    void RemapPalette();
    void FillGrid(TStringGrid* Grid);
};

extern TForm1* Form1;
