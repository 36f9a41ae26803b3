// The navigator bar over a real table: which buttons are enabled in each
// state of the data set, how the visible ones share the bar's width, what
// each button does, the question before deleting and the tool tips.
#include <gtest/gtest.h>

#include <QToolButton>

#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/data/test/TestDatabase.h"
#include "platform/dbcontrols/DBNavigator.h"
#include "platform/dbcontrols/internal/NavigatorGlyphs.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/internal/FormsNative.h"
#include "testing/ButtonBarProbe.h"
#include "testing/DialogRecorder.h"

namespace {
// A bar 240 wide, so that ten buttons get 24 each, and a closed table behind a data source. The
// bar is left unbound, since the tests differ in when they bind it. The form is the owner of the
// components and is freed in TearDown, before the database member is destroyed.
class Navigator : public testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetClientSize(400, 100);
        bar = new TDBNavigator(form);
        bar->SetParent(form);
        bar->SetBounds(0, 0, 240, 25);
        source = new TDataSource(form);
        table = new TTable(form);
        table->DatabaseName = TestDatabase::kAlias;
        table->TableName = "employee.db";
        source->SetDataSet(table);
        form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override { Free(form); }

    // The enabled buttons, as a string of ten marks in the buttons' order.
    String Enabled() const {
        // Position in the string equals the button's value in the enumeration, so marks can be
        // compared as a whole or cut with substr.
        String marks;
        for (int b = 0; b < kNavigateButtonCount; ++b) marks += bar->ButtonEnabled(TNavigateBtn(b)) ? '1' : '0';
        return marks;
    }

    // Runs the statement on a connection of its own, so it sees what the table has really stored
    // and not what the table holds in memory. A statement that fails or gives no row yields -1,
    // which no count can equal. The value is read before the statement is finalized, as SQLite
    // requires.
    long long Count(const String& sql) const {
        sqlite3* handle = nullptr;
        sqlite3_open(db.Path().c_str(), &handle);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr);
        const long long value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        sqlite3_close(handle);
        return value;
    }

    TestDatabase db;
    TForm* form = nullptr;
    TDBNavigator* bar = nullptr;
    TDataSource* source = nullptr;
    TTable* table = nullptr;
};

TEST_F(Navigator, NoButtonWorksWithoutAnOpenDataSet) {
    EXPECT_EQ(Enabled(), "0000000000") << "no data source";
    bar->SetDataSource(source);
    EXPECT_EQ(Enabled(), "0000000000") << "a closed data set";
    table->Open();
    EXPECT_NE(Enabled(), "0000000000") << "opened after the bar was bound";
    table->Close();
    EXPECT_EQ(Enabled(), "0000000000");
}

// Buttons in order: first prior next last insert delete edit post cancel refresh.
TEST_F(Navigator, EachButtonFollowsTheStateOfTheDataSet) {
    bar->SetDataSource(source);
    table->Open();
    // Read by position: no first or prior, then next, last, insert, delete and edit, no post or
    // cancel, then refresh.
    EXPECT_EQ(Enabled(), "0011111001") << "first row";
    table->Next();
    EXPECT_EQ(Enabled(), "1111111001") << "a middle row";
    table->Last();
    EXPECT_EQ(Enabled(), "1100111001") << "last row";
    table->Edit();
    // Editing swaps edit for post and cancel. The moves stay as they were on the last row.
    EXPECT_EQ(Enabled(), "1100110111") << "editing";
    table->Cancel();
    // Cancelling the edit first returns the table to browsing, so the insert starts from the last
    // row again.
    table->Insert();
    // All four moves are enabled although the table stood on its last row: the new row counts as
    // neither end.
    EXPECT_EQ(Enabled(), "1111110111") << "inserting";
    table->Cancel();
    db.Exec("DELETE FROM employee");
    // The rows were deleted behind the table's back, so it has to read again before its state and
    // the buttons can change.
    table->Refresh();
    EXPECT_EQ(Enabled(), "0000101001") << "empty: editing starts a new row";
}

TEST_F(Navigator, AReadOnlyResultOnlyMovesAndRefreshes) {
    auto* query = new TQuery(form);
    query->DatabaseName = TestDatabase::kAlias;
    query->SQL->Add("SELECT LastName FROM employee");
    // The same data source now serves a query, whose result cannot be edited: insert, delete and
    // edit stay off even on an open data set.
    source->SetDataSet(query);
    bar->SetDataSource(source);
    query->Open();
    EXPECT_EQ(Enabled(), "0011000001");
}

TEST_F(Navigator, TheVisibleButtonsShareTheWidthEvenlyAndFollowResizes) {
    EXPECT_EQ(bar->ButtonBounds(nbFirst), Bounds(0, 0, 24, 25));
    // Ten buttons share 240 pixels, so the tenth starts at 9 * 24 = 216.
    EXPECT_EQ(bar->ButtonBounds(nbRefresh), Bounds(216, 0, 24, 25));
    bar->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast});
    // Lets pending layout events run before the positions are read.
    Application->ProcessMessages();
    // Four visible buttons get 240 / 4 = 60 each, and the last starts at 180.
    EXPECT_EQ(bar->ButtonBounds(nbFirst), Bounds(0, 0, 60, 25));
    EXPECT_EQ(bar->ButtonBounds(nbLast), Bounds(180, 0, 60, 25));
    EXPECT_EQ(bar->ButtonBounds(nbInsert), TRect()) << "hidden";
    // A hidden button remains a child of the bar, so indexing the children by button value still
    // works.
    EXPECT_FALSE(FormsNative::Handle(*bar)->findChildren<QToolButton*>()[nbInsert]->isVisible());
    // 250 does not divide by four: the share is 62.5, so some buttons get 62 and others 63.
    bar->SetWidth(250);
    Application->ProcessMessages();
    int right = 0;
    for (TNavigateBtn b : {nbFirst, nbPrior, nbNext, nbLast}) {
        const TRect r = bar->ButtonBounds(b);
        // Each button has to start where the one before ended. With the final check on 250, the
        // spare pixels can be neither lost nor counted twice.
        EXPECT_EQ(r.Left, right) << "no gap and no overlap";
        EXPECT_TRUE(r.Width() == 62 || r.Width() == 63) << r.Width();
        right = r.Right;
    }
    EXPECT_EQ(right, 250);
}

TEST_F(Navigator, TheButtonsMoveAndEditTheDataSet) {
    bar->SetDataSource(source);
    table->Open();
    bar->BtnClick(nbLast);
    EXPECT_EQ(table->RecNo(), table->RecordCount());
    bar->BtnClick(nbPrior);
    EXPECT_EQ(table->RecNo(), table->RecordCount() - 1);
    bar->BtnClick(nbFirst);
    EXPECT_EQ(table->RecNo(), 1);
    bar->BtnClick(nbNext);
    EXPECT_EQ(table->RecNo(), 2);
    bar->BtnClick(nbEdit);
    EXPECT_EQ(table->State(), dsEdit);
    table->FieldByName("LastName")->SetAsString("Okafor");
    bar->BtnClick(nbCancel);
    // The cancelled edit leaves the stored name of record 2 in place.
    EXPECT_EQ(table->FieldByName("LastName")->AsString(), "Yates");
    bar->BtnClick(nbInsert);
    EXPECT_EQ(table->State(), dsInsert);
    table->FieldByName("LastName")->SetAsString("Okafor");
    bar->BtnClick(nbPost);
    EXPECT_EQ(table->State(), dsBrowse);
    // Asks the database itself, since the table would show the new name even if it had not been
    // written.
    EXPECT_EQ(Count("SELECT count(*) FROM employee WHERE LastName = 'Okafor'"), 1);
    // Changes the first record outside the table. Moving to it and refreshing has to bring in the
    // new name.
    db.Exec("UPDATE employee SET LastName = 'Renamed' WHERE EmpNo = 2");
    bar->BtnClick(nbFirst);
    bar->BtnClick(nbRefresh);
    EXPECT_EQ(table->FieldByName("LastName")->AsString(), "Renamed");
}

TEST_F(Navigator, DeletingAsksFirst) {
    DialogRecorder dialogs;
    bar->SetDataSource(source);
    table->Open();
    const int rows = table->RecordCount();
    // The answer is given ahead, because the question comes up inside BtnClick and has to be
    // answered before that returns.
    dialogs.Answer({IDCANCEL});
    bar->BtnClick(nbDelete);
    ASSERT_EQ(dialogs.Texts(), std::vector<String>{"Удалить запись?"});
    EXPECT_EQ(table->RecordCount(), rows) << "cancelled";
    dialogs.Answer({IDOK});
    bar->BtnClick(nbDelete);
    EXPECT_EQ(table->RecordCount(), rows - 1);
    // The table stood on its first record, number 2, so that is the one that must be gone.
    EXPECT_EQ(Count("SELECT count(*) FROM employee WHERE EmpNo = 2"), 0);
}

TEST_F(Navigator, ADisabledButtonDoesNothing) {
    bar->SetDataSource(source);
    table->Open();
    // On the first row, while browsing, both post and prior are disabled, so neither click may
    // change the state or the record.
    bar->BtnClick(nbPost);
    bar->BtnClick(nbPrior);
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(table->RecNo(), 1);
}

TEST_F(Navigator, ToolTipsShowOnlyWithShowHint) {
    const auto buttons = FormsNative::Handle(*bar)->findChildren<QToolButton*>();
    // Stops the test here if the count is wrong, since the buttons are indexed by value below.
    ASSERT_EQ(buttons.size(), kNavigateButtonCount);
    EXPECT_EQ(TipOver(buttons[nbNext]), "");
    bar->SetShowHint(true);
    EXPECT_EQ(TipOver(buttons[nbNext]), "Следующая запись");
    EXPECT_EQ(TipOver(buttons[nbDelete]), "Удалить запись");
    // Setting the bar's own value, even to false, detaches it from the form's, which is why the
    // form's setting has no effect until ParentShowHint is turned on.
    bar->SetShowHint(false);
    EXPECT_EQ(TipOver(buttons[nbNext]), "");
    form->SetShowHint(true);
    EXPECT_EQ(TipOver(buttons[nbPost]), "") << "the bar's own setting holds";
    bar->SetParentShowHint(true);
    EXPECT_EQ(TipOver(buttons[nbPost]), "Сохранить запись") << "the form's";
}

TEST_F(Navigator, ADataSourceSetAtRunTimeIsServedAtOnce) {
    auto* otherTable = new TTable(form);
    otherTable->DatabaseName = TestDatabase::kAlias;
    otherTable->TableName = "customer.db";
    auto* other = new TDataSource(form);
    other->SetDataSet(otherTable);
    table->Open();
    otherTable->Open();
    // Moved before the bar is bound, so the bar has to read the state when it gets the source and
    // cannot wait for the next change.
    table->Last();
    bar->SetDataSource(source);
    EXPECT_EQ(Enabled().substr(0, 4), "1100");
    bar->SetDataSource(other);
    // The other table is on its first row, so the move marks turn round.
    EXPECT_EQ(Enabled().substr(0, 4), "0011");
    bar->BtnClick(nbNext);
    EXPECT_EQ(otherTable->RecNo(), 2);
    EXPECT_EQ(table->RecNo(), table->RecordCount()) << "the other table stays";
}
DrawnGlyph GlyphOf(TNavigateBtn button) { return DrawnGlyphOf(NavigatorGlyphName(button)); }

struct GlyphInk {
    TNavigateBtn button;
    QRgb ink;  // the colour the glyph is drawn in
};

TEST_F(Navigator, EveryButtonShowsItsOwnGeneratedGlyphInItsInk) {
    // The order matters: edit is checked while browsing, then the table goes into editing at post
    // and stays there for cancel and refresh. With edit after post, its button would be disabled.
    const GlyphInk inks[] = {
        {nbFirst, qRgb(0, 0, 0)},     {nbPrior, qRgb(0, 0, 0)},    {nbNext, qRgb(0, 0, 0)},
        {nbLast, qRgb(0, 0, 0)},      {nbInsert, qRgb(0, 0, 0)},   {nbDelete, qRgb(0, 0, 0)},
        {nbEdit, qRgb(0, 0, 0)},      {nbPost, qRgb(0, 128, 0)},   {nbCancel, qRgb(192, 0, 0)},
        {nbRefresh, qRgb(0, 0, 128)},
    };
    // Gives each of the ten buttons 40 pixels.
    bar->SetBounds(0, 0, 400, 25);
    bar->SetDataSource(source);
    table->Open();
    // On a middle row all four moves are enabled.
    table->Next();
    std::vector<QImage> seen;
    for (const GlyphInk& g : inks) {
        const DrawnGlyph glyph = GlyphOf(g.button);
        EXPECT_EQ(glyph.pixels.size(), QSize(kNavigatorGlyphSize, kNavigatorGlyphSize));
        int inked = 0;
        for (int y = 0; y < kNavigatorGlyphSize; ++y)
            for (int x = 0; x < kNavigatorGlyphSize; ++x) {
                const QRgb c = glyph.pixels.pixel(x, y);
                // Just two colours are allowed, ground and ink, so smoothed edges would fail here.
                EXPECT_TRUE(c == glyph.ground || c == g.ink) << g.button << " at " << x << "," << y;
                inked += c == g.ink;
            }
        // A glyph left blank would pass the colour check, so some ink is required.
        EXPECT_GE(inked, 10) << g.button;
        // Compares with the glyphs seen so far, which covers each pair once.
        for (const QImage& other : seen) EXPECT_NE(glyph.pixels, other) << g.button << " is drawn as another";
        seen.push_back(glyph.pixels);

        // Post and cancel are enabled only while editing.
        if (g.button == nbPost) table->Edit();
        ASSERT_TRUE(bar->ButtonEnabled(g.button)) << g.button;
        EXPECT_TRUE(ShowsGlyph(ShownPart(*bar, bar->ButtonBounds(g.button)), glyph)) << g.button;
    }
    table->Cancel();
    // Disabled, a glyph is greyed: its ink no longer shows as drawn.
    ASSERT_FALSE(bar->ButtonEnabled(nbPost));
    EXPECT_FALSE(ShowsGlyph(ShownPart(*bar, bar->ButtonBounds(nbPost)), GlyphOf(nbPost)));
}

}  // namespace
