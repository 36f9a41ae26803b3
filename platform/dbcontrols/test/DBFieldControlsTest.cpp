// The edit box, memo and image that show one field of the current record:
// they follow the data set, typing edits it, and what is typed reaches the
// field before any move, post or close, whoever starts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QWidget>

#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/data/test/TestDatabase.h"
#include "platform/dbcontrols/DBEdit.h"
#include "platform/dbcontrols/DBGrids.h"
#include "platform/dbcontrols/DBImage.h"
#include "platform/dbcontrols/DBMemo.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/BmpCodec.h"
#include "picgen/WmfWriter.h"
#include "testing/DialogRecorder.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"

namespace {
// Puts an edit, a memo, an image and a grid on one data source over a small table, so that a test
// can act on one control and watch the others. Each test gets its own database and form and begins
// on the first row, Ada. TearDown frees the form while db, a member, still exists, so the table
// closes before its database goes.
class FieldControls : public testing::Test {
protected:
    void SetUp() override {
        // The second row has no Notes, for the tests of a null field, and no row has a Photo at
        // the start.
        db.Exec("CREATE TABLE card (Id INTEGER PRIMARY KEY, Name VARCHAR(8), Notes VARCHAR(120), Photo BLOB);"
                "INSERT INTO card VALUES (1, 'Ada', 'Likes chess', NULL), (2, 'Ivo', NULL, NULL), (3, 'Oskar', 'Sea', NULL)");
        form = new TForm(nullptr);
        form->SetClientSize(400, 300);
        table = new TTable(form);
        table->DatabaseName = TestDatabase::kAlias;
        table->TableName = "card";
        source = new TDataSource(form);
        source->SetDataSet(table);
        edit = new TDBEdit(form);
        edit->SetParent(form);
        edit->SetBounds(0, 0, 100, 21);
        edit->SetDataSource(source);
        edit->SetDataField("Name");
        memo = new TDBMemo(form);
        memo->SetParent(form);
        memo->SetBounds(0, 30, 100, 60);
        memo->SetDataSource(source);
        memo->SetDataField("Notes");
        image = new TDBImage(form);
        image->SetParent(form);
        image->SetBounds(110, 0, 60, 60);
        image->SetDataSource(source);
        image->SetDataField("Photo");
        grid = new TDBGrid(form);
        grid->SetParent(form);
        grid->SetBounds(0, 100, 400, 200);
        grid->SetDataSource(source);
        form->Show();
        table->Open();
        Application->ProcessMessages();
    }
    void TearDown() override { Free(form); }

    void Focus(TWinControl* control) {
        // PressKey and TypeText name no target, so the focus must have settled before a test sends
        // keys.
        control->SetFocus();
        Application->ProcessMessages();
    }
    // Asks the database itself and not the table, so an edit still pending in the record does not
    // show here.
    String Stored(const String& sql) const { return db.Text(sql); }

    TestDatabase db;
    TForm* form = nullptr;
    TTable* table = nullptr;
    TDataSource* source = nullptr;
    TDBEdit* edit = nullptr;
    TDBMemo* memo = nullptr;
    TDBImage* image = nullptr;
    TDBGrid* grid = nullptr;
};

TEST_F(FieldControls, TheyShowTheCurrentRecordAndFollowIt) {
    EXPECT_EQ(edit->Text(), "Ada");
    EXPECT_EQ(memo->Text(), "Likes chess");
    // Name is declared VARCHAR(8), and the edit takes its limit from the field.
    EXPECT_EQ(edit->MaxLength(), 8) << "the field's size";
    table->Next();
    EXPECT_EQ(edit->Text(), "Ivo");
    EXPECT_EQ(memo->Text(), "") << "an empty field";
    table->Close();
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(memo->Text(), "");
}

TEST_F(FieldControls, TypingPutsTheDataSetIntoEditing) {
    Focus(edit);
    // End drops any selection and puts the caret after "Ada", so the typed x gives "Adax" and does
    // not replace the text.
    PressKey(Qt::Key_End);
    TypeText("x");
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(edit->Text(), "Adax");
    table->Cancel();
    EXPECT_EQ(edit->Text(), "Ada") << "Cancel brings the stored value back";
}

// Whatever moves, posts or closes, what the focused control holds goes first.
struct Settle {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores, as gtest demands.
    const char* what;
    // A plain function pointer: the lambdas in the table capture nothing and take what they act on
    // as arguments.
    void (*act)(TTable& table, TForm& form, TDBGrid& grid);
};

// The grid click lands 3 pixels into the third row, below the title and two whole rows, so it
// moves the table from Ada to Oskar. The other entries reach the same end from code or by closing
// the window.
const Settle kSettles[] = {
    {"NextFromCode", [](TTable& t, TForm&, TDBGrid&) { t.Next(); }},
    {"LastFromCode", [](TTable& t, TForm&, TDBGrid&) { t.Last(); }},
    {"PostFromCode", [](TTable& t, TForm&, TDBGrid&) { t.Post(); }},
    {"GridClick", [](TTable&, TForm&, TDBGrid& g) { ClickAt(&g, 40, g.TitleHeight() + g.RowHeight() * 2 + 3); }},
    {"WindowClosed", [](TTable&, TForm& f, TDBGrid&) { f.Close(); }},
};

// Joins the fixture to the table above, so each TEST_P below runs once for each way of settling.
class TypedThenSettled : public FieldControls, public testing::WithParamInterface<Settle> {};

TEST_P(TypedThenSettled, WhatIsTypedInTheEditIsStored) {
    Focus(edit);
    PressKey(Qt::Key_End);
    TypeText("mo");
    GetParam().act(*table, *form, *grid);
    Application->ProcessMessages();
    // Browse state shows that the edit was finished, and the query after it that the text went
    // into the row with Id 1 although the table may have moved on.
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(Stored("SELECT Name FROM card WHERE Id = 1"), "Adamo");
}

TEST_P(TypedThenSettled, WhatIsTypedInTheMemoIsStored) {
    Focus(memo);
    // Selects the whole memo, so "Go" replaces "Likes chess" and is not added to it.
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeText("Go");
    GetParam().act(*table, *form, *grid);
    Application->ProcessMessages();
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(Stored("SELECT Notes FROM card WHERE Id = 1"), "Go");
}

INSTANTIATE_TEST_SUITE_P(EveryWay, TypedThenSettled, testing::ValuesIn(kSettles),
                         [](const auto& info) { return String(info.param.what); });

// Closing posts first. When the post fails the user sees the error and then a yes-or-no question,
// and the answer decides between keeping the window with its edit and dropping the edit.
TEST_F(FieldControls, ARefusedPostOnClosingKeepsTheWindowUnlessTheUserLetsItGo) {
    DialogRecorder dialogs;
    // Makes the post fail: "Ivo" is already the name in the second row.
    db.Exec("CREATE UNIQUE INDEX OneName ON card (Name)");
    Focus(edit);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeText("Ivo");
    form->Close();  // the default answer: no
    ASSERT_EQ(dialogs.Dialogs().size(), 2u);
    EXPECT_EQ(dialogs.Dialogs()[0].Flags & MB_ICONSTOP, MB_ICONSTOP) << "the error";
    // The second button, No, is the default, so pressing Enter without reading does not throw the
    // typed text away.
    EXPECT_EQ(dialogs.Dialogs()[1].Flags & (MB_YESNO | MB_DEFBUTTON2), MB_YESNO | MB_DEFBUTTON2);
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(edit->Text(), "Ivo") << "nothing typed is lost";
    dialogs.Clear();
    // One answer for each dialog in turn: OK for the error, then Yes to the question.
    dialogs.Answer({IDOK});
    dialogs.Answer({IDYES});
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(table->State(), dsBrowse);
    // Yes closed the window by giving up the edit, so the stored name is the old one.
    EXPECT_EQ(Stored("SELECT Name FROM card WHERE Id = 1"), "Ada");
}

// Both texts are typed before the row vanishes, so the failed post has two controls and the field
// itself to preserve. The data set must stay in editing, or the controls would go back to the
// stored values.
TEST_F(FieldControls, APostRefusedForARowDeletedMeanwhileKeepsWhatWasTyped) {
    Focus(edit);
    PressKey(Qt::Key_End);
    TypeText("x");
    Focus(memo);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeText("Go");
    // Goes round the table, which still holds its copy of the row and finds out only when Post has
    // nothing to update.
    db.Exec("DELETE FROM card WHERE Id = 1");  // another program
    EXPECT_THROW(table->Post(), EDBEngineError);
    Application->ProcessMessages();
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(edit->Text(), "Adax");
    EXPECT_EQ(memo->Text(), "Go");
    EXPECT_EQ(table->FieldByName("Name")->AsString(), "Adax");
    table->Cancel();
    // The row no longer exists in the database; the values come from what the table had read.
    EXPECT_EQ(edit->Text(), "Ada") << "Cancel shows the row as it was read";
    EXPECT_EQ(memo->Text(), "Likes chess");
}

TEST_F(FieldControls, AReadOnlyResultIsNotEdited) {
    auto* query = new TQuery(form);
    query->DatabaseName = TestDatabase::kAlias;
    // The result has Name but neither Notes nor Photo, so of the three field controls just the
    // edit finds its field, and typing there is what the test tries.
    query->SQL->Add("SELECT Name FROM card");
    source->SetDataSet(query);
    query->Open();
    Focus(edit);
    TypeText("z");
    EXPECT_EQ(query->State(), dsBrowse);
    EXPECT_EQ(edit->Text(), "Ada");
}

TEST_F(FieldControls, AnEmptyPictureFieldShowsNothing) { EXPECT_EQ(image->Picture(), nullptr); }

TEST_F(FieldControls, APastedPictureGoesIntoTheFieldAsBmpBytes) {
    QImage picture(3, 2, QImage::Format_RGB32);
    // One colour throughout, so the checks below need not care that BMP files usually store their
    // rows from the bottom up.
    picture.fill(qRgb(10, 200, 30));
    QApplication::clipboard()->setImage(picture);
    Focus(image);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    // The paste alone started the edit; the test never calls Edit.
    ASSERT_EQ(table->State(), dsEdit);
    ASSERT_NE(image->Picture(), nullptr);
    table->Post();
    const TBytes bytes = table->FieldByName("Photo")->AsBytes();
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    const Dib dib = DecodeBmp(bytes, "Photo");
    EXPECT_EQ(dib.width, 3);
    EXPECT_EQ(dib.bitsPerPixel, 24);
    // A 24-bit BMP stores blue, green, red, so qRgb(10, 200, 30) begins with 30 and then 200.
    EXPECT_EQ(dib.pixels[0], 30) << "blue first";
    EXPECT_EQ(dib.pixels[1], 200);
}

TEST_F(FieldControls, PastingWithoutAPictureChangesNothing) {
    QApplication::clipboard()->setText("no picture");
    Focus(image);
    PressKey(Qt::Key_V, Qt::ControlModifier);
    // Still browsing: the clipboard's text did not even start an edit that would then have to be
    // cancelled.
    EXPECT_EQ(table->State(), dsBrowse);
}

// An error raised inside the move could stop the other controls from following. So no dialog may
// have appeared when Next returns, and exactly one must appear once the messages are processed.
TEST_F(FieldControls, BytesThatAreNoPictureRaiseTheGraphicErrorOnceTheMoveIsOver) {
    DialogRecorder dialogs;
    db.Exec("UPDATE card SET Photo = x'00010203' WHERE Id = 2");
    // The update went straight to the database, so the table must read its rows again to see the
    // new bytes.
    table->Refresh();
    table->Next();
    EXPECT_EQ(edit->Text(), "Ivo") << "the other controls followed";
    EXPECT_TRUE(dialogs.Texts().empty());
    Application->ProcessMessages();
    ASSERT_EQ(dialogs.Texts().size(), 1u);
    EXPECT_NE(dialogs.Texts()[0].find("Photo"), String::npos);
    EXPECT_EQ(image->Picture(), nullptr);
}

// A 4 × 4 icon file of 32 bits: the left half opaque red, the right half
// transparent by its opacity, the AND mask all clear as such icons have it.
TBytes TinyIcon() {
    TBytes b;
    // Appends the low byte first, as icon files want it: put(32, 2) adds 32 and then 0.
    auto put = [&b](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) b.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    // A mask row holds 4 pixels of one bit, which is half a byte, but bitmap rows are padded to 4
    // bytes.
    constexpr int kSide = 4, kMaskRow = 4;
    // Header, colours and mask: 40 + 64 + 16 = 120 bytes.
    const uint32_t imageSize = 40 + kSide * kSide * 4 + kSide * kMaskRow;
    put(0, 2), put(1, 2), put(1, 2);                                         // directory: an icon, one image
    put(kSide, 1), put(kSide, 1), put(0, 1), put(0, 1), put(1, 2), put(32, 2);  // its entry
    // The image starts right after the 6 bytes of the directory and the 16 of its single entry, at
    // offset 22.
    put(imageSize, 4), put(6 + 16, 4);
    // The height is given as 8 for an icon of 4 rows because it counts the colour rows and the
    // mask rows together.
    put(40, 4), put(kSide, 4), put(2 * kSide, 4), put(1, 2), put(32, 2);      // the bitmap header, twice as high
    for (int i = 0; i < 6; ++i) put(0, 4);
    // Written low byte first, 0xFFFF0000 becomes blue 0, green 0, red 255, opacity 255. All rows
    // are alike, so their order in the file makes no difference.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) put(x < kSide / 2 ? 0xFFFF0000u : 0x00000000u, 4);
    for (int y = 0; y < kSide; ++y) put(0, kMaskRow);
    return b;
}

TBytes SmallBmp() {
    Dib dib;
    dib.width = 2;
    dib.height = 2;
    dib.bitsPerPixel = 24;
    // Sized by the stride and not by width times three: BMP rows are padded to 4 bytes, so 6 bytes
    // of pixels take 8, and two rows 16.
    dib.pixels.assign(size_t(dib.Stride()) * 2, 0x80);
    return EncodeBmp(dib);
}

// A metafile of 40 × 20 pixels whose left half is a red square and whose
// right half is left undrawn; with the placeable header, or sized by its window.
TBytes HalfRedMetafile(bool placeable) {
    WmfWriter w = placeable ? WmfWriter(Rect(0, 0, 40, 20), 96) : WmfWriter();
    // Without the placeable header the file carries no bounds, so the window set here is what
    // gives the picture its 40 × 20 size.
    if (!placeable) {
        w.SetWindowOrg(0, 0);
        w.SetWindowExt(40, 20);
    }
    // A clear pen draws no outline, so all that shows is the red of the brush.
    w.SelectObject(w.CreatePen(psClear, 0, clBlack));
    w.SelectObject(w.CreateBrush(bsSolid, clRed));
    w.Rectangle(0, 0, 20, 20);
    return w.Bytes();
}

struct Contents {
    const char* what;
    TBytes bytes;
    int width;  // 0: no picture, the graphic error
    bool transparent;
};

// Runs good and spoilt files through DecodeFieldPicture. A width of 0 marks those that must be
// refused with an error naming the field; the others must give the right width and transparency.
TEST(FieldPictures, AreKnownByTheirFirstBytes) {
    const TBytes icon = TinyIcon(), bmp = SmallBmp(), placeable = HalfRedMetafile(true),
                 standard = HalfRedMetafile(false);
    // The spoilt files differ from good ones in one respect each. Byte 20 of a placeable header
    // belongs to its checksum, byte 5 of a standard header is the high byte of the version, and
    // byte 2 of an icon file tells an icon, 1, from a cursor, 2. The files cut short end inside
    // their headers. "BOOK" shares just its first letter with a BMP file, so testing one byte
    // would not be enough.
    const std::vector<Contents> table = {
        {"a BMP file", bmp, 2, false},
        {"an icon file", icon, 4, true},
        {"a placeable metafile", placeable, 40, false},
        {"a metafile with its standard header alone", standard, 40, false},
        {"a placeable metafile cut short", TBytes(placeable.begin(), placeable.begin() + 30), 0, false},
        {"a placeable metafile whose checksum is wrong", [&] { TBytes m = placeable; m[20] ^= 1; return m; }(), 0,
         false},
        {"a metafile of another version", [&] { TBytes m = standard; m[5] = 2; return m; }(), 0, false},
        {"a BMP file cut short", TBytes(bmp.begin(), bmp.begin() + 20), 0, false},
        {"an icon file cut short", TBytes(icon.begin(), icon.begin() + 30), 0, false},
        {"a cursor file", [&] { TBytes c = icon; c[2] = 2; return c; }(), 0, false},
        {"a PNG file", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0}, 0, false},
        {"a GIF file", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, 0, false},
        {"text", {'B', 'O', 'O', 'K'}, 0, false},
        {"one byte", {'B'}, 0, false},
    };
    for (const Contents& c : table) {
        if (c.width == 0) {
            // Caught by hand because the message is checked too; another type of exception would
            // escape and fail the test.
            try {
                DecodeFieldPicture(c.bytes, "Photo");
                ADD_FAILURE() << c.what << " was read";
            } catch (const EInvalidGraphic& e) {
                EXPECT_NE(e.Message().find("Photo"), String::npos) << c.what << ": " << e.Message();
            }
            continue;
        }
        const TFieldPicture picture = DecodeFieldPicture(c.bytes, "Photo");
        EXPECT_EQ(picture.Pixels.width, c.width) << c.what;
        EXPECT_EQ(picture.Transparent, c.transparent) << c.what;
        // Both metafiles are 20 high, one by its placeable header and one by its window.
        if (picture.Metafile) {
            EXPECT_EQ(picture.Pixels.height, 20) << c.what;
        }
    }
}

TEST_F(FieldControls, AnIconShowsTheControlsColourThroughItsTransparentPart) {
    table->Edit();
    table->FieldByName("Photo")->SetAsBytes(TinyIcon());
    table->Post();
    // Lime occurs nowhere in the icon, so where it shows the control's ground has come through.
    image->SetColor(clLime);
    ASSERT_NE(image->Picture(), nullptr);
    EXPECT_TRUE(image->Transparent());
    // Centred in the 60 × 60 control: the icon's columns are 28 to 31.
    const QImage shown = FormsNative::Handle(*image)->grab().toImage();
    // Column 29 is the last of the red half and column 30 the first of the transparent one, so
    // these two probes pin the edge between them.
    EXPECT_EQ(shown.pixelColor(29, 29), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(30, 29), QColor(0, 255, 0));
    EXPECT_EQ(shown.pixelColor(29, 20), QColor(0, 255, 0)) << "above the icon";
}

TEST_F(FieldControls, AMetafileIsPlayedOverTheControlsColourAtTheSizeShown) {
    table->Edit();
    table->FieldByName("Photo")->SetAsBytes(HalfRedMetafile(true));
    table->Post();
    image->SetColor(clLime);
    ASSERT_NE(image->Picture(), nullptr);
    EXPECT_EQ(image->Picture()->height, 20);
    // Centred in the 60 × 60 control: the picture covers 10 to 49 across, 20 to 39 down.
    QImage shown = FormsNative::Handle(*image)->grab().toImage();
    // The red square takes columns 10 to 29 of the control and the undrawn half 30 to 49.
    EXPECT_EQ(shown.pixelColor(15, 30), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(40, 30), QColor(0, 255, 0)) << "the undrawn half";
    EXPECT_EQ(shown.pixelColor(15, 15), QColor(0, 255, 0)) << "above the picture";
    // Stretched, the square fills the left half of the whole area.
    image->SetStretch(true);
    shown = FormsNative::Handle(*image)->grab().toImage();
    // Rows 10 and 50 lay outside the picture before, which covered rows 20 to 39, so red there
    // shows that it grew in height. Column 26 is near the edge of the square, now about 30 columns
    // wide.
    EXPECT_EQ(shown.pixelColor(8, 10), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(26, 50), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(40, 30), QColor(0, 255, 0));
}

struct Placement {
    const char* what;
    bool center, stretch;
    TPoint probe;     // a point of the control, inside its border
    bool onPicture;   // the probe lies on the picture
};

// A black 20 × 20 picture covers 20 to 39 both ways when centred and 0 to 19 when it is not. The
// point (8, 8) therefore tells the two placements apart, and (50, 50) is reached by stretching
// alone.
TEST_F(FieldControls, APictureIsCentredAndCutOrStretched) {
    Dib dib;
    dib.width = 20;
    dib.height = 20;
    dib.bitsPerPixel = 24;
    dib.pixels.assign(size_t(dib.Stride()) * 20, 0);  // black
    db.Exec("UPDATE card SET Photo = NULL");
    table->Edit();
    table->FieldByName("Photo")->SetAsBytes(EncodeBmp(dib));
    table->Post();
    for (const Placement& p : {Placement{"centred", true, false, {30, 30}, true},
                               Placement{"centred, not at the corner", true, false, {8, 8}, false},
                               Placement{"top left", false, false, {8, 8}, true},
                               Placement{"stretched", true, true, {50, 50}, true}}) {
        image->SetCenter(p.center);
        image->SetStretch(p.stretch);
        const QImage shown = FormsNative::Handle(*image)->grab().toImage();
        // Compares two truths, so one line checks both that the picture is there and that it is
        // not. It relies on the control's own colour not being black.
        EXPECT_EQ(shown.pixelColor(p.probe.x, p.probe.y) == QColor(Qt::black), p.onPicture) << p.what;
    }
}
}  // namespace
