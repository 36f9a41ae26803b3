// The palette editor driven as a user drives it: files chosen through the
// dialog seam, arrows dragged with the mouse over the strip.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PalMain.h"
#include "platform/forms/Application.h"
#include "platform/forms/DragDrop.h"
#include "platform/graphics/BmpCodec.h"
#include "testing/DialogRecorder.h"
#include "testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using Rgb = std::array<int, 3>;

String RunFolderFile(const String& name) { return String(std::getenv("DESKLAB_RUN_DIR")) + "/IndexColors/" + name; }

// The colour table of an 8-bit BMP file with a 40-byte header, read straight from its bytes.
std::vector<Rgb> ColorTableOf(const String& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr size_t kTable = 14 + 40;
    std::vector<Rgb> table;
    for (size_t i = 0; i < 256 && kTable + 4 * i + 3 < bytes.size(); ++i) {
        const uint8_t* q = &bytes[kTable + 4 * i];
        table.push_back({q[2], q[1], q[0]});
    }
    return table;
}

// A number right-aligned in six characters, as the grids show it.
String InSix(int value) {
    const String digits = std::to_string(value);
    return String(6 - digits.size(), ' ') + digits;
}

Rgb EntryRgb(const PALETTEENTRY& e) { return {e.peRed, e.peGreen, e.peBlue}; }

String Shell(const String& command) {
    String out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    return out;
}

std::vector<String> GridTexts(const TStringGrid* grid) {
    std::vector<String> texts;
    for (int row = 0; row < grid->RowCount(); ++row)
        for (int col = 0; col < grid->ColCount(); ++col) texts.push_back(grid->Cells(col, row));
    return texts;
}

class IndexColorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // the palette records of a program just started
        OldPalette = NewPalette = ShownPalette = TPalette256{};
        Application->CreateForm(Form1);
    }
    void TearDown() override {
        Free(Form1);
        Form1 = nullptr;
    }

    // Chooses a menu item as the message loop runs it: exceptions go to the box.
    static void Choose(TMenuItem* item) {
        Application->Dispatch([item] { item->Click(); });
    }
    void Open(const String& path) {
        dialogs.Answer({IDOK, path});
        Choose(Form1->OpenItem);
    }

    // A point of the form's client area over the strip's column, on its last
    // row, which the 12-pixel arrows never cover.
    TPoint OverStrip(int column) const { return {Form1->Arrows->Left() + column, Form1->Arrows->Top() + 12}; }

    void Press(TImage* arrow) { arrow->MouseDown(mbLeft, {ssLeft}, 7, 4); }
    void MoveTo(TImage* arrow, TPoint p) { arrow->MouseMove({ssLeft}, p.x - arrow->Left(), p.y - arrow->Top()); }
    void Release(TImage* arrow, TPoint p) { arrow->MouseUp(mbLeft, {}, p.x - arrow->Left(), p.y - arrow->Top()); }
    void Drag(TImage* arrow, int column) {
        Press(arrow);
        MoveTo(arrow, OverStrip(column));
        Release(arrow, OverStrip(column));
    }

    String Saved(const String& name) const { return (folder / name).string(); }

    DialogRecorder dialogs;
    TempFolder folder{"indexcolors"};
};

// The File menu, saving disabled until a drag, and both dialogs asking for
// 256-colour bitmaps with "bmp" added to a bare name.
TEST_F(IndexColorsTest, TheMenuAndTheDialogsAskForBitmaps) {
    TMainMenu* menu = Form1->Menu();
    ASSERT_EQ(menu, Form1->MainMenu1);
    ASSERT_EQ(menu->Items()->Count(), 1);
    TMenuItem* file = menu->Items()->Items(0);
    EXPECT_EQ(file->Caption(), "Файл ");
    ASSERT_EQ(file->Count(), 2);
    EXPECT_EQ(file->Items(0)->Caption(), "Открыть");
    EXPECT_EQ(file->Items(1)->Caption(), "Сохранить");
    EXPECT_TRUE(file->Items(0)->Enabled());
    EXPECT_FALSE(file->Items(1)->Enabled());

    const String filter = "Windows Image File (256 color)|*.bmp";
    Open((folder / "Ramp").string());  // no such file: the dialog is what counts here
    ASSERT_GE(dialogs.Dialogs().size(), 1u);
    const TDialogRequest& open = dialogs.Dialogs()[0];
    EXPECT_EQ(open.Kind, TDialogKind::OpenFile);
    EXPECT_EQ(open.Filter, filter);
    EXPECT_EQ(open.DefaultExt, "bmp");
    EXPECT_EQ(Form1->OpenDialog1->FileName, (folder / "Ramp.bmp").string());

    Drag(Form1->A1, 10);
    dialogs.Clear();
    Choose(Form1->SaveItem);  // cancelled
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    const TDialogRequest& save = dialogs.Dialogs()[0];
    EXPECT_EQ(save.Kind, TDialogKind::SaveFile);
    EXPECT_EQ(save.Filter, filter);
    EXPECT_EQ(save.DefaultExt, "bmp");
    EXPECT_EQ(Form1->SaveDialog1->Options, (TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofEnableSizing}));
}

struct RemapCase {
    int index1, index2;
    int firstColourUntil;  // entries below take entry 0 of the old palette
    int lastColourFrom;    // entries from here take entry 255
    std::vector<std::pair<int, int>> ramp;  // (new entry, old entry it takes) in between
};

const RemapCase kRemapCases[] = {
    {0, 207, 0, 207, {{0, 0}, {1, 1}, {100, 123}, {206, 253}}},
    {50, 150, 50, 150, {{50, 0}, {100, 127}, {149, 252}}},
    {150, 50, 50, 50, {}},
    {100, 100, 100, 100, {}},
    {0, 255, 0, 255, {{0, 0}, {1, 1}, {128, 128}, {254, 254}}},
};

TEST_F(IndexColorsTest, RemapStretchesTheOldPaletteOverTheRangeAndRampsEveryRow) {
    for (const RemapCase& c : kRemapCases) {
        SCOPED_TRACE(testing::Message() << "Index1 " << c.index1 << ", Index2 " << c.index2);
        Open(RunFolderFile("Ramp.bmp"));
        if (c.index2 != 255) Drag(Form1->A2, c.index2);
        Drag(Form1->A1, c.index1);
        ASSERT_EQ(Form1->Index1, c.index1);
        ASSERT_EQ(Form1->Index2, c.index2);

        const TBitmap* bitmap = Form1->Bitmap;
        ASSERT_EQ(bitmap->Width(), 256);
        const auto* first = static_cast<const uint8_t*>(bitmap->ScanLine(0));
        for (int i = 0; i < 256; ++i) {
            if (i < c.firstColourUntil) {
                EXPECT_EQ(first[i], 0) << "byte " << i;
            }
            if (i >= c.lastColourFrom) {
                EXPECT_EQ(first[i], 255) << "byte " << i;
            }
            if (i > 0) {
                EXPECT_GE(first[i], first[i - 1]) << "byte " << i;
            }
            // the new entry i is the old entry the row's byte i names
            EXPECT_EQ(EntryRgb(NewPalette.palPalEntry[i]), EntryRgb(OldPalette.palPalEntry[first[i]])) << "entry " << i;
        }
        for (auto [entry, old] : c.ramp) EXPECT_EQ(first[entry], old) << "byte " << entry;
        for (int y = 1; y < bitmap->Height(); ++y)
            ASSERT_EQ(0, std::memcmp(bitmap->ScanLine(y), first, 256)) << "row " << y;

        // the old palette drawn over the new ramp shows the new palette
        TCanvas* preview = Form1->Image2->Picture()->Bitmap()->Canvas();
        for (int x = 0; x < Form1->Image2->Width(); ++x) {
            const PALETTEENTRY& e = NewPalette.palPalEntry[x];
            ASSERT_EQ(preview->Pixel(x, 0), RGB(e.peRed, e.peGreen, e.peBlue)) << "column " << x;
        }
    }
}

TEST_F(IndexColorsTest, GridsListTheLoadedPaletteAndTheRightOneFollowsTheDrag) {
    const String ramp = RunFolderFile("Ramp.bmp");
    const std::vector<Rgb> table = ColorTableOf(ramp);
    ASSERT_EQ(table.size(), 256u);
    Open(ramp);

    const std::vector<String> headings = {" Index", "   Red", " Green", "  Blue"};
    for (TStringGrid* grid : {Form1->Grid1, Form1->Grid2}) {
        for (int col = 0; col < 4; ++col) EXPECT_EQ(grid->Cells(col, 0), headings[col]);
        for (int i = 0; i < 256; ++i) {
            EXPECT_EQ(grid->Cells(0, i + 1), InSix(i));
            for (int c = 0; c < 3; ++c) EXPECT_EQ(grid->Cells(c + 1, i + 1), InSix(table[i][c])) << "entry " << i;
        }
    }
    EXPECT_EQ(Form1->Grid1->Cells(1, 1), "   255");  // the ramp starts at red

    // while A2 is held over column 100 the right grid lists 0..100 stretched
    // over the whole palette and 100..255 in the last colour
    Press(Form1->A2);
    MoveTo(Form1->A2, OverStrip(100));
    ASSERT_TRUE(Dragging());
    for (int i = 0; i < 256; ++i) {
        const Rgb expected = i < 100 ? table[i * 255 / 100] : table[255];
        for (int c = 0; c < 3; ++c) EXPECT_EQ(Form1->Grid2->Cells(c + 1, i + 1), InSix(expected[c])) << "entry " << i;
        EXPECT_EQ(Form1->Grid2->Cells(0, i + 1), InSix(i));
        EXPECT_EQ(Form1->Grid1->Cells(1, i + 1), InSix(table[i][0])) << "the left grid keeps the loaded palette";
    }
    for (TStringGrid* grid : {Form1->Grid1, Form1->Grid2}) {
        EXPECT_EQ(grid->Row(), 101);
        EXPECT_LE(grid->TopRow(), 101);
        EXPECT_GT(grid->TopRow() + grid->VisibleRowCount(), 101) << "the current row is scrolled into view";
    }
    // the arrow stays put while it is dragged
    EXPECT_EQ(Form1->A2->Left(), Form1->Arrows->Left() + 201);
    MoveTo(Form1->A2, OverStrip(30));
    EXPECT_EQ(Form1->Grid2->Cells(1, 31), InSix(table[255][0]));
    EXPECT_EQ(Form1->Grid1->Row(), 31);
    Release(Form1->A2, OverStrip(30));
}

TEST_F(IndexColorsTest, ArrowsJumpToTheirIndexWhenTheDragEndsAndOpeningResetsThem) {
    Open(RunFolderFile("Ramp.bmp"));
    // apexes (column 7 of the pictures) at strip columns 0 and 208
    EXPECT_EQ(Form1->A1->Left(), 29);
    EXPECT_EQ(Form1->A2->Left(), 237);
    EXPECT_FALSE(Form1->SaveItem->Enabled());

    Press(Form1->A2);
    MoveTo(Form1->A2, OverStrip(120));
    MoveTo(Form1->A2, {400, 250});  // off the strip, over the form
    Release(Form1->A2, {400, 250});
    EXPECT_FALSE(Dragging());
    EXPECT_EQ(Form1->Index2, 120);
    EXPECT_EQ(Form1->A2->Left(), Form1->Arrows->Left() + 120 - 7);
    EXPECT_EQ(Form1->A1->Left(), 29);
    EXPECT_TRUE(Form1->SaveItem->Enabled());

    Drag(Form1->A1, 40);
    EXPECT_EQ(Form1->A1->Left(), Form1->Arrows->Left() + 40 - 7);

    Open(RunFolderFile("Sunset.bmp"));
    EXPECT_FALSE(Form1->SaveItem->Enabled());
    EXPECT_EQ(Form1->Index1, 0);
    EXPECT_EQ(Form1->Index2, 255);
    EXPECT_EQ(Form1->A1->Left(), 29);
    EXPECT_EQ(Form1->A2->Left(), 237);
    const std::vector<Rgb> sunset = ColorTableOf(RunFolderFile("Sunset.bmp"));
    EXPECT_EQ(Form1->Grid2->Cells(1, 200), InSix(sunset[199][0]));
    EXPECT_EQ(Form1->Grid2->Cells(3, 256), InSix(sunset[255][2]));
}

// What a panel shows, as the user would see it.
std::vector<uint8_t> Shown(TPanel* panel) {
    panel->PaintStale();
    return panel->SurfacePixels()->pixels;
}

TEST_F(IndexColorsTest, ADragBeforeAnyFileWorksOnTheEmptyBitmapAndEnablesSaving) {
    const std::vector<uint8_t> before = Shown(Form1->Panel2);
    Drag(Form1->A1, 30);
    EXPECT_EQ(Shown(Form1->Panel2), before) << "nothing is drawn on the right panel";
    EXPECT_EQ(Form1->Index1, 30);
    EXPECT_EQ(Form1->A1->Left(), Form1->Arrows->Left() + 30 - 7);
    EXPECT_TRUE(Form1->SaveItem->Enabled());
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(Form1->Grid2->Cells(col, 0), "") << "no headings yet";
        EXPECT_EQ(Form1->Grid1->Cells(col, 1), "") << "the left grid stays empty";
    }
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(Form1->Grid2->Cells(0, i + 1), InSix(i));
        for (int c = 1; c < 4; ++c) EXPECT_EQ(Form1->Grid2->Cells(c, i + 1), "     0");
    }
    EXPECT_TRUE(Form1->Bitmap->Empty());
    EXPECT_TRUE(dialogs.Dialogs().empty());
}

// Colormap entries of `identify -verbose`, and the colours of `txt:` pixels.
// An entry reads "     12: ( 51,102,153) #336699 ...", a pixel "3,0: ( 51,102,153) ...".
std::vector<Rgb> IdentifyColormap(const String& verbose) {
    std::vector<Rgb> map;
    std::istringstream lines(verbose.substr(verbose.find("Colormap:")));
    String line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        unsigned index = 0;
        Rgb rgb{};
        if (std::sscanf(line.c_str(), " %u: (%d,%d,%d)", &index, &rgb[0], &rgb[1], &rgb[2]) != 4 ||
            index != map.size())
            break;
        map.push_back(rgb);
    }
    return map;
}

struct TxtPixel {
    int x, y;
    Rgb rgb;
};

// The pixels `convert ... txt:-` lists, one a line after its heading.
std::vector<TxtPixel> TxtPixels(const String& listing) {
    std::vector<TxtPixel> pixels;
    std::istringstream lines(listing);
    for (String line; std::getline(lines, line);) {
        TxtPixel p{};
        if (std::sscanf(line.c_str(), "%d,%d: (%d,%d,%d", &p.x, &p.y, &p.rgb[0], &p.rgb[1], &p.rgb[2]) == 5)
            pixels.push_back(p);
    }
    return pixels;
}

TEST_F(IndexColorsTest, TheSavedFileHoldsTheNewPaletteAsColourTableAndTheRampInItsPixels) {
    Open(RunFolderFile("Ramp.bmp"));
    Drag(Form1->A2, 150);
    Drag(Form1->A1, 50);
    const String out = Saved("stretched");  // the default extension is added
    dialogs.Answer({IDOK, out});
    Choose(Form1->SaveItem);
    ASSERT_EQ(dialogs.Dialogs().size(), 2u) << "the open and the save dialog, nothing else";
    const TDialogRequest& asked = dialogs.Dialogs().back();
    EXPECT_EQ(asked.Kind, TDialogKind::SaveFile);
    EXPECT_EQ(asked.Filter, "Windows Image File (256 color)|*.bmp");
    ASSERT_TRUE(fs::exists(out + ".bmp"));

    const String verbose = Shell("identify -verbose '" + out + ".bmp' 2>&1");
    EXPECT_NE(verbose.find("Type: Palette"), String::npos) << verbose.substr(0, 400);
    EXPECT_NE(verbose.find("Colormap entries: 256"), String::npos);
    const std::vector<Rgb> colormap = IdentifyColormap(verbose);
    ASSERT_EQ(colormap.size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(colormap[i], EntryRgb(NewPalette.palPalEntry[i])) << "entry " << i;

    // every pixel of column x shows the entry the ramp's byte x names
    const std::vector<TxtPixel> pixels = TxtPixels(Shell("convert '" + out + ".bmp' txt:- 2>&1"));
    for (const TxtPixel& p : pixels) {
        const int index = p.x < 50 ? 0 : p.x >= 150 ? 255 : (p.x - 50) * 255 / 100;
        ASSERT_EQ(p.rgb, colormap[index]) << "pixel " << p.x << "," << p.y;
    }
    EXPECT_EQ(pixels.size(), size_t(256 * 64));

    // saving under that name again asks first; no keeps the file and asks for another name
    const auto before = fs::last_write_time(out + ".bmp");
    const uintmax_t size = fs::file_size(out + ".bmp");
    dialogs.Clear();
    dialogs.Answer({IDOK, out + ".bmp"});
    dialogs.Answer({IDNO});
    Choose(Form1->SaveItem);
    ASSERT_EQ(dialogs.Dialogs().size(), 3u);
    EXPECT_EQ(dialogs.Dialogs()[1].Kind, TDialogKind::MessageBox);
    EXPECT_EQ(dialogs.Dialogs()[1].Flags & 0x0F, MB_YESNO);
    EXPECT_NE(dialogs.Dialogs()[1].Text.find(out + ".bmp"), String::npos);
    EXPECT_EQ(dialogs.Dialogs()[2].Kind, TDialogKind::SaveFile) << "asked again, then cancelled";
    EXPECT_EQ(fs::last_write_time(out + ".bmp"), before);
    EXPECT_EQ(fs::file_size(out + ".bmp"), size);
}

// What opening a file could change.
struct Snapshot {
    std::vector<String> grid1, grid2;
    int index1, index2, a1, a2;
    bool saving;
    Dib bitmap, left;
    bool operator==(const Snapshot& o) const {
        return grid1 == o.grid1 && grid2 == o.grid2 && index1 == o.index1 && index2 == o.index2 && a1 == o.a1 &&
               a2 == o.a2 && saving == o.saving && bitmap.pixels == o.bitmap.pixels &&
               bitmap.palette == o.bitmap.palette && bitmap.bitsPerPixel == o.bitmap.bitsPerPixel &&
               left.pixels == o.left.pixels;
    }
};

Snapshot Take() {
    return {GridTexts(Form1->Grid1), GridTexts(Form1->Grid2), Form1->Index1, Form1->Index2, Form1->A1->Left(),
            Form1->A2->Left(), Form1->SaveItem->Enabled(), Form1->Bitmap->Pixels(),
            Form1->Image1->Picture()->Bitmap()->Pixels()};
}

TEST_F(IndexColorsTest, AFileThatIsNotA256ColourBitmapGivesTheExceptionBoxAndChangesNothing) {
    const String text = Saved("notes.bmp");
    std::ofstream(text) << "not a picture at all\n";
    const String trueColour = Saved("photo.bmp");
    const String sixteen = Saved("sixteen.bmp");
    for (auto [path, format] : {std::pair{trueColour, pf24bit}, std::pair{sixteen, pf4bit}}) {
        TBitmap b;
        b.SetPixelFormat(format);
        b.SetSize(256, 4);
        b.SaveToFile(path);
    }

    Open(RunFolderFile("Ramp.bmp"));
    Drag(Form1->A2, 120);
    const Snapshot before = Take();
    for (const String& path : {text, trueColour, sixteen}) {
        SCOPED_TRACE(path);
        dialogs.Clear();
        Open(path);
        ASSERT_EQ(dialogs.Dialogs().size(), 2u);
        const TDialogRequest& box = dialogs.Dialogs()[1];
        EXPECT_EQ(box.Kind, TDialogKind::MessageBox);
        EXPECT_EQ(box.Flags, MB_OK | MB_ICONSTOP);
        EXPECT_EQ(box.Caption, Application->Title());
        EXPECT_NE(box.Text.find(path), String::npos) << box.Text;
        EXPECT_TRUE(Take() == before);
    }
}

// A bitmap of fewer than 256 colours after one of 256: its palette fills the
// first rows, the rest are black, and nothing of the first file is left to be
// saved.
TEST_F(IndexColorsTest, AShortPaletteLeavesTheRestBlackNotThePreviousFilesColours) {
    const String few = Saved("few.bmp");
    {
        Dib dib;
        dib.width = 256;
        dib.height = 2;
        dib.bitsPerPixel = 8;
        for (int i = 0; i < 16; ++i) dib.palette.push_back(TRGBQuad{uint8_t(i), uint8_t(100 + i), uint8_t(200 + i), 0});
        dib.pixels.assign(dib.Stride() * 2, 3);
        SaveBmpFile(dib, few);
    }
    Open(RunFolderFile("Ramp.bmp"));
    Open(few);
    for (TStringGrid* grid : {Form1->Grid1, Form1->Grid2})
        for (int i = 0; i < 256; ++i) {
            const Rgb expected = i < 16 ? Rgb{200 + i, 100 + i, i} : Rgb{0, 0, 0};
            for (int c = 0; c < 3; ++c) ASSERT_EQ(grid->Cells(c + 1, i + 1), InSix(expected[c])) << "entry " << i;
        }

    Drag(Form1->A2, 207);
    dialogs.Answer({IDOK, Saved("out.bmp")});
    Choose(Form1->SaveItem);
    const std::vector<Rgb> saved = ColorTableOf(Saved("out.bmp"));
    ASSERT_EQ(saved.size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(saved[i], EntryRgb(NewPalette.palPalEntry[i])) << "entry " << i;
    for (int i = 207; i < 256; ++i) EXPECT_EQ(saved[i], (Rgb{0, 0, 0})) << "entry " << i << " takes the black last entry";
}

TEST_F(IndexColorsTest, ANarrowBitmapGetsOnlyTheColumnsItHas) {
    const String narrow = Saved("narrow.bmp");
    {
        TBitmap b;
        b.SetPixelFormat(pf8bit);
        b.SetSize(101, 3);  // rows of 101 bytes padded to 104
        for (int y = 0; y < 3; ++y) std::memset(b.ScanLine(y), 7, 101);
        b.SaveToFile(narrow);
    }
    Open(narrow);
    Drag(Form1->A1, 0);
    Drag(Form1->A2, 0);  // every byte from index 0 on is 255
    const Dib& pixels = Form1->Bitmap->Pixels();
    ASSERT_EQ(pixels.Stride(), 104u);
    for (int y = 0; y < 3; ++y) {
        const uint8_t* row = pixels.Row(y);
        for (int x = 0; x < 101; ++x) ASSERT_EQ(row[x], 255) << x << "," << y;
        for (int x = 101; x < 104; ++x) EXPECT_EQ(row[x], 0) << "padding " << x << " of row " << y;
    }
    EXPECT_EQ(pixels.pixels.size(), 3u * 104);
}

}  // namespace
