// CellSeek in its window: what a cell click copies, what the find button
// finds or refuses, Enter in the edit boxes, and the button's glyph.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "FieldMain.h"
#include "platform/data/Aliases.h"
#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/internal/QtBridge.h"
#include "testing/DialogRecorder.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"

namespace {
// Reads the first column of the first row over a separate read-only connection, so that expected
// values do not come from the table component under test. No row or a null gives an empty string.
std::string SqlText(const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(ResolveAlias("BCDEMOS").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    std::string value;
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

class CellSeek : public testing::Test {
protected:
    // The environment is set before the form is created, since its constructor already opens the
    // table through the BCDEMOS alias. A configuration folder that does not exist keeps the user's
    // own settings out.
    void SetUp() override {
        unsetenv("DESKLAB_ALIASES");
        setenv("XDG_CONFIG_HOME", "/nonexistent/desklab-test", 1);
        Application->CreateForm(Form1);
        Form1->Show();
    }
    void TearDown() override {
        Free(Form1);
        Form1 = nullptr;
    }

    static void Find(const String& field, const String& value) {
        Form1->Edit1->SetText(field);
        Form1->Edit2->SetText(value);
        // Through Dispatch an exception from the handler ends in an error box, which dialogs
        // records, and does not break off the test.
        Application->Dispatch([] { Form1->BitBtn1->Click(); });
    }

    // Clicks the cell of a column in the shown row `row`, the grid scrolled
    // by its bar to bring a column beyond its width into view first.
    static void ClickCell(int column, int row) {
        TDBGrid* grid = Form1->DBGrid1;
        // A negative position means the column is scrolled out of view. The bar moves by columns,
        // so the index serves as its value.
        if (grid->ColumnX(column) < 0)
            static_cast<QAbstractScrollArea*>(FormsNative::Handle(*grid))->horizontalScrollBar()->setValue(column);
        const int x = grid->ColumnX(column) + 4;
        // Goes down pixel by pixel until CellAt reports the wanted cell, so no row height is
        // assumed. The small offsets keep the click off the cell's edges.
        for (int y = 0; y < grid->ClientHeight(); ++y) {
            int c = 0, r = 0;
            if (grid->CellAt(x, y, c, r) && c == column && r == row) {
                ClickAt(grid, x, y + 2);
                return;
            }
        }
        // FAIL returns from this helper only; the calling test goes on with its own checks.
        FAIL() << "cell " << column << ", " << row << " is not shown";
    }

    static int Current() { return Form1->CustTable->FieldByName("CustNo")->AsInteger(); }

    DialogRecorder dialogs;  // an unexpected box is recorded, not waited for
};

TEST_F(CellSeek, TheButtonAtStartSeeksTheFieldEdit1AndShowsTheError) {
    // The boxes still hold the texts from Design(), so a field named Edit1 is looked for. The
    // search fails before either message is set, which leaves the status bar empty.
    Application->Dispatch([] { Form1->BitBtn1->Click(); });
    ASSERT_EQ(dialogs.Texts().size(), 1u);
    EXPECT_NE(dialogs.Texts()[0].find("Edit1"), String::npos) << dialogs.Texts()[0];
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), "");
    EXPECT_EQ(Form1->CustTable->RecNo(), 1);
}

TEST_F(CellSeek, ALowerCasePrefixOfACompanyFindsTheFirstInCustNoOrder) {
    // Takes the seventh company from the data, so no name is written into the test and the match
    // need not be the row the table starts on.
    const std::string company = SqlText("SELECT Company FROM customer ORDER BY CustNo LIMIT 1 OFFSET 6");
    String prefix = company.substr(0, 3);
    // The cast matters because tolower is undefined for negative values, which a plain char may
    // hold.
    for (char& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Several companies may share the prefix; SqlText takes the first row, and so the lowest
    // CustNo.
    const std::string first =
        SqlText("SELECT CustNo FROM customer WHERE lower(substr(Company, 1, 3)) = '" + prefix + "' ORDER BY CustNo");
    Find("Company", prefix);
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), " Запись найдена");
    EXPECT_EQ(Current(), std::stoi(first));
}

TEST_F(CellSeek, ACustNoNoCustomerHasLeavesTheRowAndSaysSo) {
    // Starting from the third row shows that a failed search stays put; from the first, a jump
    // back to the start would go unnoticed.
    Form1->CustTable->SetRecNo(3);
    const int before = Current();
    Find("CustNo", "99999");
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), " Нет такой записи");
    EXPECT_EQ(Current(), before);
    // The small letters show that field names match in any case.
    Find("custno", std::to_string(before).c_str());
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), " Запись найдена");
}

TEST_F(CellSeek, LettersForCustNoAreAConversionErrorThatChangesNothing) {
    // A search without a result first puts a text into the status bar, so that the failing one
    // below can be seen to leave it alone.
    Find("Company", "zzzz-none");
    ASSERT_EQ(Form1->StatusBar1->SimpleText(), " Нет такой записи");
    Form1->CustTable->SetRecNo(2);
    dialogs.Clear();
    Find("CustNo", "abc");
    EXPECT_EQ(dialogs.Texts().size(), 1u);
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), " Нет такой записи");
    EXPECT_EQ(Form1->CustTable->RecNo(), 2);
}

struct CopiedCell {
    const char* name;
    int column;
    const char* field;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in testing::Test a second
// time beside the one from CellSeek.
class CellClicks : public CellSeek, public testing::WithParamInterface<CopiedCell> {};

TEST_P(CellClicks, CopyTheFieldNameAndItsEditText) {
    const CopiedCell c = GetParam();
    // Shown rows count from 0 and records from 1, so row 1 is record 2.
    ClickCell(c.column, 1);
    EXPECT_EQ(Form1->CustTable->RecNo(), 2);
    TField* field = Form1->CustTable->FieldByName(c.field);
    EXPECT_EQ(Form1->Edit1->Text(), c.field);
    EXPECT_EQ(Form1->Edit2->Text(), field->Text());
    // Two empty texts would also pass the comparison above.
    EXPECT_FALSE(Form1->Edit2->Text().empty());
    // What was copied finds the row again.
    Form1->CustTable->First();
    Application->Dispatch([] { Form1->BitBtn1->Click(); });
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), " Запись найдена");
    EXPECT_TRUE(dialogs.Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(CellSeek, CellClicks,
                         testing::Values(CopiedCell{"Number", 0, "CustNo"}, CopiedCell{"Text", 1, "Company"},
                                         CopiedCell{"DateTime", 8, "LastInvoiceDate"}),
                         [](const testing::TestParamInfo<CopiedCell>& info) { return info.param.name; });

TEST_F(CellSeek, TheEditTextOfADateTimeHoldsItsDateAndTime) {
    TField* date = Form1->CustTable->FieldByName("LastInvoiceDate");
    // Goes to the first customer with a date, since a null field has no text to measure.
    Form1->CustTable->First();
    while (!Form1->CustTable->Eof() && date->IsNull()) Form1->CustTable->Next();
    // Turns the record number into a shown row: record 3 with the grid at its top is 3 - 1 - 0 =
    // 2.
    ClickCell(8, Form1->CustTable->RecNo() - 1 - Form1->DBGrid1->TopIndex());
    EXPECT_EQ(Form1->Edit2->Text(), date->Text());
    // 10 characters of date, a blank and 8 of time make 19; a date alone would give 10.
    EXPECT_EQ(Form1->Edit2->Text().size(), std::string("dd.mm.yyyy hh:mm:ss").size()) << Form1->Edit2->Text();
}

TEST_F(CellSeek, TheGridStandsOnTheStatusBarAtTheBottomOfThePanel) {
    EXPECT_EQ(Form1->StatusBar1->Top() + Form1->StatusBar1->Height(), Form1->Panel1->Height() - 1);
    EXPECT_EQ(Form1->DBGrid1->Top() + Form1->DBGrid1->Height(), Form1->StatusBar1->Top());
    EXPECT_EQ(Form1->DBGrid1->Height(), 135);
    EXPECT_TRUE(Form1->StatusBar1->SimplePanel());
}

TEST_F(CellSeek, ATitleClickChangesNeitherEditBox) {
    TDBGrid* grid = Form1->DBGrid1;
    // Two pixels below the top edge lies the title row, above the first record.
    ClickAt(grid, grid->ColumnX(1) + 4, 2);
    EXPECT_EQ(Form1->Edit1->Text(), "Edit1");
    EXPECT_EQ(Form1->Edit2->Text(), "Edit2");
}

TEST_F(CellSeek, EnterInEitherEditBoxPressesTheButton) {
    for (TEdit* edit : {Form1->Edit1, Form1->Edit2}) {
        // Cleared on each pass, or the second box would pass on the text left by the first.
        Form1->StatusBar1->SetSimpleText("");
        Form1->Edit1->SetText("CustNo");
        Form1->Edit2->SetText("99999");
        edit->SetFocus();
        PressKey(Qt::Key_Return, Qt::NoModifier, edit);
        EXPECT_EQ(Form1->StatusBar1->SimpleText(), " Нет такой записи");
    }
}

TEST_F(CellSeek, TheGlyphShowsTheHandOnTheFaceAndItsGreyedCopyWhenDisabled) {
    TBitBtn* button = Form1->BitBtn1;
    EXPECT_EQ(button->NumGlyphs(), 2);
    EXPECT_EQ(button->Glyph().Width(), 32);
    EXPECT_EQ(button->Glyph().Height(), 16);
    const QImage up = ImageOf(button->ShownGlyph());
    ASSERT_EQ(up.width(), 16);
    // ShownGlyph follows the button's state, so the button is disabled just long enough to fetch
    // the other image.
    button->SetEnabled(false);
    const QImage greyed = ImageOf(button->ShownGlyph());
    button->SetEnabled(true);
    ASSERT_EQ(greyed.width(), 16);
    // The mask drops the alpha byte, leaving red, green and blue to compare.
    const QRgb face = ToQColor(clBtnFace).rgb() & 0xFFFFFF, olive = 0x808000;
    bool red = false, greyRed = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            red = red || (up.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
            greyRed = greyRed || (greyed.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
            EXPECT_NE(up.pixel(x, y) & 0xFFFFFF, olive) << "the olive ground is transparent";
        }
    // The bottom left corner belongs to the ground, so the button's face shows through there.
    EXPECT_EQ(up.pixel(0, 15) & 0xFFFFFF, face);
    EXPECT_TRUE(red) << "the marker is red";
    EXPECT_FALSE(greyRed) << "the disabled image is grey";
}
}  // namespace
