// LetterIndex in its window: the filter each tab sets, the tab already
// selected, and the tabs wrapping as the window narrows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "TabsMain.h"
#include "platform/forms/Application.h"
#include "testing/Mouse.h"
#include "testing/SampleCopy.h"

namespace {
// Gives each test its own sample data and a newly created, visible form.
class LetterIndex : public testing::Test {
protected:
    void SetUp() override {
        // A name with a small initial, which no capital letter's filter takes.
        sqlite3* db = nullptr;
        // The row must be in the table before CreateForm, because the form's constructor opens it.
        sqlite3_open(sample.Path().c_str(), &db);
        sqlite3_exec(db, "INSERT INTO employee (EmpNo, LastName, FirstName) VALUES (901, 'al-Amin', 'Rami')", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
        Application->CreateForm(Form1);
        Form1->Show();
    }
    void TearDown() override {
        Free(Form1);
        Form1 = nullptr;
    }

    // Clicks the middle of the tab with this text, so the filter changes through the control's own
    // event and not by a direct call. FAIL leaves only this helper; the calling test goes on.
    static void ClickTab(const String& letter) {
        TTabControl* tabs = Form1->Letters;
        for (int i = 0; i < tabs->Tabs->Count(); ++i) {
            if (tabs->Tabs->Strings(i) != letter) continue;
            const TRect r = tabs->TabRect(i);
            ClickAt(tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
            return;
        }
        FAIL() << "no tab " << letter;
    }

    // The last names the grid's data set holds, in order.
    static std::vector<String> Names() {
        std::vector<String> names;
        TTable* table = Form1->EmpTable;
        // Moves the table's own cursor, so an active filter limits the names collected.
        for (table->First(); !table->Eof(); table->Next()) names.push_back(table->FieldByName("LastName")->AsString());
        // The walk ends past the last record; going back to the first lets a test check RecNo
        // after calling this.
        table->First();
        return names;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it outlives the form
    // that uses it.
    SampleCopy sample;
};

TEST_F(LetterIndex, StartsUnfilteredWithTheTabASelected) {
    EXPECT_EQ(Form1->Letters->TabIndex(), 0);
    EXPECT_EQ(Form1->Letters->Tabs->Count(), 26);
    EXPECT_FALSE(Form1->EmpTable->Filtered());
    // The row added in SetUp is counted too, since no filter is on.
    EXPECT_EQ(Form1->EmpTable->RecordCount(), 43);
}

TEST_F(LetterIndex, TheGridFillsTheDisplayAreaUnderThreeRowsOfTabs) {
    EXPECT_EQ(Form1->Letters->BoundsRect(), Bounds(0, 0, 480, 245));
    EXPECT_EQ(Form1->Letters->RowCount(), 3);
    EXPECT_EQ(Form1->DBGrid1->BoundsRect(), Bounds(4, 60, 472, 181));
    EXPECT_EQ(Form1->DBGrid1->BoundsRect(), Form1->Letters->DisplayRect());
}

// B comes first because A is selected at the start, and clicking the selected tab sets no filter.
TEST_F(LetterIndex, BThenAShowsOnlyCapitalANamesInEmpNoOrderOnTheFirst) {
    ClickTab("B");
    EXPECT_EQ(Names(), (std::vector<String>{"Baranov", "Bexley", "Brandt"}));
    ClickTab("A");
    EXPECT_EQ(Form1->EmpTable->Filter(), "LastName = 'A*'");
    // al-Amin is absent, which shows that the filter tells capital from small letters.
    EXPECT_EQ(Names(), (std::vector<String>{"Abbott", "Arden", "Ashby"}));
    EXPECT_EQ(Form1->EmpTable->RecNo(), 1);
    EXPECT_EQ(Form1->DBGrid1->RowsShown(), 3);
}

TEST_F(LetterIndex, ALetterNoNameBeginsWithLeavesTheGridEmpty) {
    ClickTab("Q");
    EXPECT_TRUE(Form1->EmpTable->IsEmpty());
    EXPECT_EQ(Form1->DBGrid1->RowsShown(), 0);
}

TEST_F(LetterIndex, TheFilterForKIsTheLetterBetweenAQuoteAndAnAsterisk) {
    ClickTab("K");
    EXPECT_EQ(Form1->EmpTable->Filter(), "LastName = 'K*'");
    EXPECT_EQ(Names(), (std::vector<String>{"Kellan", "Korolev"}));
}

TEST_F(LetterIndex, ClickingTheSelectedTabChangesNothing) {
    // No change event comes from this click, so the filter text stays empty and the small-initial
    // name stays in the table.
    ClickTab("A");
    EXPECT_FALSE(Form1->EmpTable->Filtered());
    EXPECT_EQ(Form1->EmpTable->Filter(), "");
    ClickTab("C");
    // The second click must keep the filter set by the first.
    ClickTab("C");
    EXPECT_EQ(Names(), (std::vector<String>{"Carver", "Coombe"}));
}

TEST_F(LetterIndex, NarrowingTheWindowWrapsTheTabsAndShrinksTheGrid) {
    TTabControl* tabs = Form1->Letters;
    const int rows = tabs->RowCount();
    const int gridTop = Form1->DBGrid1->Top(), gridHeight = Form1->DBGrid1->Height();
    EXPECT_EQ(Form1->DBGrid1->Top(), tabs->DisplayRect().Top);
    // Half of the 480 pixels the tabs had, so they need more rows, and the grid below starts lower
    // and loses height.
    Form1->SetClientSize(240, 245);
    EXPECT_GT(tabs->RowCount(), rows);
    EXPECT_GT(Form1->DBGrid1->Top(), gridTop);
    EXPECT_LT(Form1->DBGrid1->Height(), gridHeight);
    EXPECT_EQ(Form1->DBGrid1->Top(), tabs->DisplayRect().Top);
    EXPECT_EQ(Form1->DBGrid1->Top() + Form1->DBGrid1->Height(), tabs->DisplayRect().Bottom);
    for (int i = 0; i < tabs->Tabs->Count(); ++i) EXPECT_LE(tabs->TabRect(i).Right, tabs->Width());
    // The tab at the end of the alphabet still answers a click.
    const TRect z = tabs->TabRect(25);
    // Index 25 is Z, counting from 0; its rectangle is read after the resize because wrapping
    // moves the tabs.
    ClickAt(tabs, (z.Left + z.Right) / 2, (z.Top + z.Bottom) / 2);
    EXPECT_EQ(Names(), (std::vector<String>{"Zelenko"}));
}
}  // namespace
