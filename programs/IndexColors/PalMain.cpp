/*
 * Squeezes the palette of a 256-colour bitmap between two indexes that the user sets by dragging
 * arrows. Opening a file fills OldPalette and both grids; each move of an arrow then recomputes
 * NewPalette and the bitmap's pixels, and shows the outcome in Image2 and Grid2. Every
 * recomputation starts from OldPalette, so moves do not add up. FillGrid reads ShownPalette, which
 * has to be set before it is called. Saving becomes possible once a drag has ended, and puts
 * NewPalette into the bitmap before writing it.
 */
#include "PalMain.h"

#include <algorithm>

TForm1* Form1 = nullptr;

// The colours as read from the file; only opening a file changes them.
TPalette256 OldPalette;
// The stretched colours. RemapPalette fills the entries, and SaveItemClick the two header fields.
TPalette256 NewPalette;
TPalette256 ShownPalette;

namespace {
const char* const kFilter = "Windows Image File (256 color)|*.bmp";
const char* const kDefaultExt = "bmp";
const char* const kHeadings[] = {" Index", "   Red", " Green", "  Blue"};
// Right-aligned in six characters, so the digits line up in the grids' fixed-width font.
const char* const kCellFormat = "%6d";
const char* const kNotIndexed = "Файл \"%s\" не 256-цветный: глубина цвета %d бит";
constexpr int kLastEntry = kPaletteSize - 1;
// An arrow's left edge is the strip's left plus the index less this, which puts the tip on the
// index: with the strip at 36, index 0 places the arrow at 29.
constexpr int kApexColumn = 7;  // of the arrow pictures
constexpr uint16_t kPaletteVersion = 0x300;

// Only 8-bit rows hold the index ramp RemapPalette writes; other depths are
// refused here, before anything changes.
void RefuseUnlessIndexed8(const TBitmap& bitmap, const String& fileName) {
    // Called on a bitmap that is not yet the form's own, so after a throw the previous file is
    // still in use.
    if (bitmap.PixelFormat() != pf8bit)
        throw EInvalidGraphic(Format(kNotIndexed, fileName.c_str(), bitmap.Pixels().bitsPerPixel));
}
}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    Design();
    Bitmap = new TBitmap;
}

void TForm1::Design() {
    SetBounds(137, 140, Width(), Height());
    SetClientSize(616, 261);
    SetCaption(" Модификация логической палитры");
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu, biMinimize});
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -10});
    SetPosition(poScreenCenter);
    Icon()->LoadFromResource("IndexColors/Icon.ico");
    OnDestroy = Handler(this, &TForm1::FormDestroy);

    MainMenu1 = new TMainMenu(this);
    FileItem = new TMenuItem(this);
    FileItem->SetCaption("Файл ");
    MainMenu1->Items()->Add(FileItem);
    OpenItem = new TMenuItem(this);
    OpenItem->SetCaption("Открыть");
    OpenItem->OnClick = Handler(this, &TForm1::OpenItemClick);
    FileItem->Add(OpenItem);
    SaveItem = new TMenuItem(this);
    SaveItem->SetCaption("Сохранить");
    // NewPalette has no colours until an arrow has been dragged.
    SaveItem->SetEnabled(false);
    SaveItem->OnClick = Handler(this, &TForm1::SaveItemClick);
    FileItem->Add(SaveItem);
    SetMenu(MainMenu1);

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->DefaultExt = kDefaultExt;
    OpenDialog1->Filter = kFilter;
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->DefaultExt = kDefaultExt;
    SaveDialog1->Filter = kFilter;
    SaveDialog1->Options = {ofOverwritePrompt, ofHideReadOnly, ofEnableSizing};

    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    Panel1->SetBounds(34, 7, 211, 55);
    Panel1->SetBevelInner(bvLowered);
    Panel1->SetParentColor(true);
    Panel1->TabOrder = 1;
    Panel1->SetCursor(crNone);
    Image1 = new TImage(this);
    Image1->SetParent(Panel1);
    Image1->SetAlign(alClient);
    Image1->SetCursor(crNone);

    Panel2 = new TPanel(this);
    Panel2->SetParent(this);
    Panel2->SetBounds(364, 7, 211, 55);
    Panel2->SetBevelInner(bvLowered);
    Panel2->SetParentColor(true);
    Panel2->TabOrder = 2;
    Panel2->SetCursor(crNone);
    Image2 = new TImage(this);
    Image2->SetParent(Panel2);
    Image2->SetAlign(alClient);
    Image2->SetCursor(crNone);

    Label2 = new TLabel(this);
    Label2->SetParent(this);
    Label2->SetBounds(0, 48, 35, 13);
    Label2->SetCaption("Drag ->");
    Label1 = new TLabel(this);
    Label1->SetParent(this);
    Label1->SetBounds(248, 48, 35, 13);
    Label1->SetCaption("<- Drag");

    Arrows = new TImage(this);
    Arrows->SetParent(this);
    Arrows->SetBounds(36, 62, 208, 13);
    Arrows->OnDragOver = Handler(this, &TForm1::ArrowsDragOver);

    A1 = new TImage(this);
    A2 = new TImage(this);
    const struct {
        TImage* arrow;
        int left;
        const char* picture;
    } arrows[] = {{A1, 22, "IndexColors/ArrowRed.bmp"}, {A2, 236, "IndexColors/ArrowMagenta.bmp"}};
    for (const auto& a : arrows) {
        a.arrow->SetParent(this);
        a.arrow->SetBounds(a.left, 62, 12, 12);
        a.arrow->Picture()->LoadFromResource(a.picture);
        a.arrow->SetCursor(crArrow);
        a.arrow->DragCursor = crArrow;
        // The drag starts by itself when the mouse is pressed on an arrow; the strip then follows
        // it in ArrowsDragOver, and ArrowsEndDrag finishes it.
        a.arrow->DragMode = dmAutomatic;
        a.arrow->OnEndDrag = Handler(this, &TForm1::ArrowsEndDrag);
    }

    Grid1 = DesignGrid(26, 271, 0);
    Grid2 = DesignGrid(332, 269, 3);
    Grid1->SetFocus();
}

TStringGrid* TForm1::DesignGrid(int left, int width, int tabOrder) {
    auto* grid = new TStringGrid(this);
    grid->SetParent(this);
    grid->SetBounds(left, 78, width, 157);
    grid->SetColCount(4);
    // One row more than the entries, for the headings: entry i is in row i + 1.
    grid->SetRowCount(kPaletteSize + 1);
    grid->SetDefaultColWidth(58);
    grid->SetDefaultRowHeight(20);
    grid->SetFont({"Courier New", -11});
    grid->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goRowSelect});
    grid->SetScrollBars(ssVertical);
    grid->TabOrder = tabOrder;
    return grid;
}

// The bitmap is no component and has no owner to free it, so the form does it here.
void TForm1::FormDestroy(TObject*) {
    delete Bitmap;
    Bitmap = nullptr;
}

void TForm1::OpenItemClick(TObject*) {
    if (!OpenDialog1->Execute()) return;
    // Loaded into a local bitmap first: a file that cannot be read, or has another depth, throws
    // before the form's bitmap, indexes or palettes change.
    TBitmap opened;
    opened.LoadFromFile(OpenDialog1->FileName);
    RefuseUnlessIndexed8(opened, OpenDialog1->FileName);
    Bitmap->Assign(opened);
    Bitmap->IgnorePalette = true;
    Image1->Canvas()->Draw(0, 0, Bitmap);
    for (int col = 0; col < 4; ++col) {
        Grid1->SetCells(col, 0, kHeadings[col]);
        Grid2->SetCells(col, 0, kHeadings[col]);
    }
    Index1 = 0;
    Index2 = kLastEntry;
    // NewPalette may still hold the previous file's colours, so saving waits for a new drag.
    SaveItem->SetEnabled(false);
    // A palette of fewer entries leaves the rest black, not the previous file's colours.
    OldPalette = TPalette256{};
    GetPaletteEntries(Bitmap->Palette(), 0, kPaletteSize, OldPalette.palPalEntry);
    // Both grids start with the file's colours; from the first drag on only Grid2 is refilled, and
    // Grid1 keeps them for comparison.
    ShownPalette = OldPalette;
    FillGrid(Grid1);
    FillGrid(Grid2);
    A1->SetLeft(Arrows->Left() - kApexColumn);
    A2->SetLeft(Arrows->Left() + Arrows->Width() - kApexColumn);
}

void TForm1::FillGrid(TStringGrid* Grid) {
    for (int i = 0; i < kPaletteSize; ++i) {
        const PALETTEENTRY& e = ShownPalette.palPalEntry[i];
        const int values[] = {i, e.peRed, e.peGreen, e.peBlue};
        for (int col = 0; col < 4; ++col) Grid->SetCells(col, i + 1, Format(kCellFormat, values[col]));
    }
}

// Runs at each move over the strip, so the picture and Grid2 follow the mouse. One pixel is one
// index: X is used as it stands.
void TForm1::ArrowsDragOver(TObject*, TObject* Source, int X, int, TDragState, bool&) {
    if (Source == A1) Index1 = X;
    if (Source == A2) Index2 = X;
    RemapPalette();
    ShownPalette = NewPalette;
    FillGrid(Grid2);
    // Row 0 holds the headings, so index X is selected at row X + 1 in both grids.
    Grid1->SetRow(X + 1);
    Grid2->SetRow(X + 1);
}

// Entries below L take the first old colour, those from H on the last, and the whole old palette
// is squeezed into the span between. The same formula gives the pixels their indexes.
void TForm1::RemapPalette() {
    const int L = Index1, H = Index2;
    const PALETTEENTRY* old = OldPalette.palPalEntry;
    PALETTEENTRY* stretched = NewPalette.palPalEntry;
    for (int i = 0; i < L; ++i) stretched[i] = old[0];
    // With L = 50 and H = 150, entry 100 takes old entry 50 * 255 / 100 = 127. The loop runs only
    // when L < H, so the divisor is never zero; when the arrows have crossed, the next loop
    // overwrites whatever the first wrote from H on.
    for (int i = L; i < H; ++i) stretched[i] = old[(i - L) * kLastEntry / (H - L)];
    for (int i = H; i < kPaletteSize; ++i) stretched[i] = old[kLastEntry];
    // A row narrower than the ramp gets the columns it has.
    const int columns = std::min(Bitmap->Width(), kPaletteSize);
    for (int y = 0; y < Bitmap->Height(); ++y) {
        // The row's own pixels are replaced: after this, a pixel's index depends on its column
        // alone, and every row is the same.
        auto* row = static_cast<uint8_t*>(Bitmap->ScanLine(y));
        for (int i = 0; i < std::min(L, columns); ++i) row[i] = 0;
        // i - L is less than H - L, so the result stays below kLastEntry and fits a byte.
        for (int i = L; i < std::min(H, columns); ++i) row[i] = uint8_t((i - L) * kLastEntry / (H - L));
        for (int i = H; i < columns; ++i) row[i] = kLastEntry;
    }
    // Until a save replaces the bitmap's palette, column i shows the old colour at its new index,
    // which is the colour just put into NewPalette entry i.
    Image2->Canvas()->Draw(0, 0, Bitmap);
}

// Settles the arrow on the last index seen over the strip, not on the point of release, so letting
// go elsewhere does no harm. Index 50 puts A1 at 36 + 50 - 7 = 79.
void TForm1::ArrowsEndDrag(TObject* Sender, TObject*, int, int) {
    if (Sender == A1) A1->SetLeft(Arrows->Left() + Index1 - kApexColumn);
    if (Sender == A2) A2->SetLeft(Arrows->Left() + Index2 - kApexColumn);
    SaveItem->SetEnabled(true);
}

void TForm1::SaveItemClick(TObject*) {
    if (!SaveDialog1->Execute()) return;
    // CreatePalette reads the version and the count from the header, and RemapPalette sets only
    // the entries.
    NewPalette.palVersion = kPaletteVersion;
    NewPalette.palNumEntries = kPaletteSize;
    // The cast relies on TPalette256 having the layout of LOGPALETTE, with the entries right after
    // the two header fields. The palette must be in the bitmap before it is written.
    Bitmap->SetPalette(CreatePalette(reinterpret_cast<const LOGPALETTE*>(&NewPalette)));
    Bitmap->SaveToFile(SaveDialog1->FileName);
}
