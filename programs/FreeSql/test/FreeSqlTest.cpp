// FreeSql in its window, on a sample of its own (a copy of the file, or the
// sample server's database loaded anew): what is typed
// into the memo runs as typed, and the grid's columns follow each result;
// the boxes that follow an empty memo, a refused statement, one without
// rows to show and a text of two statements.
#include <gtest/gtest.h>

#include <optional>

#include "FreeSqlWindow.h"
#include "Query3.h"
#include "platform/forms/Application.h"
#include "sampledb/SampleData.h"
#include "testing/DialogRecorder.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"
#include "testing/SampleAliases.h"
#include "testing/SampleUnderTest.h"

namespace {
// The sample is a member, so it is ready before SetUp creates the form and goes only after
// TearDown has freed it.
class FreeSql : public FreeSqlWindow {
protected:
    // Reads the titles from left to right. A grid without columns gives an empty vector, which is
    // what the cases without a result expect.
    static std::vector<String> Titles() {
        std::vector<String> titles;
        for (int c = 0; c < Form3->DBGrid1->Columns()->Count(); ++c)
            titles.push_back(Form3->DBGrid1->Columns()->Items(c)->TitleText());
        return titles;
    }
    // Asks the sample directly, not through Query3, so the checks see the stored data whatever the
    // window shows. Column names in these texts are quoted because PostgreSQL folds bare names to
    // lower case.
    long long Scalar(const std::string& sql) const { return static_cast<long long>(sample.Number(sql)); }

    SampleUnderTest sample;
};

TEST_F(FreeSql, TheMemoHasTheFocusAndTheGridIsEmptyAtStart) {
    EXPECT_TRUE(Form3->Memo1->Focused());
    EXPECT_EQ(Form3->Memo1->Text(), "");
    EXPECT_FALSE(Form3->Query3->Active());
    EXPECT_EQ(Form3->DBGrid1->Columns()->Count(), 0);
}

// One text to type and what must follow it.
struct Typed {
    const char* what;
    const char* text;
    std::vector<String> titles;          // of the result shown; empty: none
    // No value means that no result is open; 0 means an open result without rows.
    std::optional<int> rows;             // the result's row count
    std::vector<String> boxes;           // the dialogs' texts, in order
    const char* caption;                 // of every box
    // Empty where both engines give the same boxes. For the unknown table they differ: the file's
    // engine reports position 22, just past the 21 characters of the text, and the server 15,
    // where the name begins.
    std::vector<String> serverBoxes;     // over the server, where its words differ
};

// Each case starts with a result already open, so a failing text must also take the old rows and
// columns off the screen.
TEST_F(FreeSql, EachTextRunsAsTypedAndIsFollowedByItsResultOrItsBoxes) {
    const std::vector<String> employee = {"EmpNo", "LastName", "FirstName", "PhoneExt", "HireDate", "Salary"};
    const std::vector<Typed> cases = {
        {"a statement over three lines", "SELECT LastName,\n  Salary\nFROM Employee", {"LastName", "Salary"},
         kSampleEmployees, {}, nullptr, {}},
        {"a file name in quotation marks", "select * from \"employee.db\" where EmpNo < 10", employee, 3, {}, nullptr, {}},
        {"no row matches", "SELECT * FROM Employee WHERE Salary < 0", employee, 0, {}, nullptr, {}},
        {"a syntax error", "SELEC * FROM Employee", {}, std::nullopt,
         {"Ошибка в тексте запроса SQL", "near \"SELEC\": syntax error", "Строка 1, позиция 1 запроса"}, " SQL Error",
         {"Ошибка в тексте запроса SQL", "[42601] syntax error at or near \"SELEC\"", "Строка 1, позиция 1 запроса"}},
        // The file's engine points past the name, the server at its start.
        {"no such table", "SELECT * FROM Nowhere", {}, std::nullopt,
         {"Таблица не найдена: Nowhere", "no such table: Nowhere", "Строка 1, позиция 22 запроса"}, " SQL Error",
         {"Таблица не найдена: nowhere", "[42P01] relation \"nowhere\" does not exist", "Строка 1, позиция 15 запроса"}},
        {"blanks only", "   ", {}, std::nullopt,
         {"Ошибка в тексте запроса SQL", "no statement", "Строка 1, позиция 1 запроса"}, " SQL Error", {}},
        {"line breaks only", "\n\n", {}, std::nullopt,
         {"Ошибка в тексте запроса SQL", "no statement", "Строка 1, позиция 1 запроса"}, " SQL Error", {}},
    };
    DialogRecorder dialogs;
    for (const Typed& c : cases) {
        Run("SELECT Name FROM Country");  // a result on the screen first
        // Without an open result here, the later checks that the query is closed would prove
        // nothing.
        ASSERT_TRUE(Form3->Query3->Active()) << c.what;
        // Only the boxes of the case's own text are to be compared, not those of the statement
        // before it.
        dialogs.Clear();
        Run(c.text);
        // The query gets the memo line by line, each line ended by a break, so one more break
        // follows the text: three blanks arrive as three blanks and "\n", and two breaks arrive as
        // three.
        EXPECT_EQ(Form3->Query3->SQL->Text(), String(c.text) + "\n") << c.what;
        EXPECT_EQ(Titles(), c.titles) << c.what;
        // The server's list is taken only when the sample is on the server and the case has one;
        // blanks, for example, expect the same three boxes on both.
        EXPECT_EQ(dialogs.Texts(), SampleOnServer() && !c.serverBoxes.empty() ? c.serverBoxes : c.boxes) << c.what;
        for (const TDialogRequest& box : dialogs.Dialogs()) {
            EXPECT_EQ(box.Caption, c.caption) << c.what;
            EXPECT_EQ(box.Flags, MB_OK) << c.what;
        }
        // This tests whether a count is present, not whether it is above zero: the case where no
        // row matches holds 0 and still expects an open query with its titles.
        if (c.rows) {
            ASSERT_TRUE(Form3->Query3->Active()) << c.what;
            EXPECT_EQ(Form3->Query3->RecordCount(), *c.rows) << c.what;
            // The grid shows no more rows than fit in it, so a long result is checked against the
            // visible count and a result of 3 rows against 3 if they fit.
            EXPECT_EQ(Form3->DBGrid1->RowsShown(), std::min(*c.rows, Form3->DBGrid1->VisibleRowCount())) << c.what;
        } else {
            EXPECT_FALSE(Form3->Query3->Active()) << c.what;
            EXPECT_EQ(Form3->DBGrid1->RowsShown(), 0) << c.what;
        }
    }
}

TEST_F(FreeSql, AnEmptyMemoIsRefusedAndTheResultShownStays) {
    Run("SELECT Name, Capital FROM Country");
    const int rows = Form3->DBGrid1->RowsShown();
    // A count above zero keeps the comparison at the end from passing on an empty grid.
    ASSERT_GT(rows, 0);
    DialogRecorder dialogs;
    // Nothing is typed, so the click finds the memo empty. Blanks, by contrast, do reach the query
    // and bring the SQL error boxes.
    Run("");
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Texts()[0], "Введите команду SQL");
    EXPECT_EQ(dialogs.Dialogs()[0].Caption, " Ошибка");
    EXPECT_EQ(dialogs.Dialogs()[0].Flags, MB_OK);
    EXPECT_TRUE(Form3->Query3->Active());
    // The query still holds the first statement: the refusal comes before its text is replaced.
    EXPECT_EQ(Form3->Query3->SQL->Text(), "SELECT Name, Capital FROM Country\n");
    EXPECT_EQ(Titles(), (std::vector<String>{"Name", "Capital"}));
    EXPECT_EQ(Form3->DBGrid1->RowsShown(), rows);
}

TEST_F(FreeSql, TheSecondResultBringsItsOwnColumnsAndNothingOfTheFirstsLayout) {
    Run("SELECT * FROM Customer");
    ASSERT_EQ(Form3->DBGrid1->Columns()->Count(), 13);
    // An unusual width marks the first column, so a column kept from the first result would show
    // itself below.
    Form3->DBGrid1->Columns()->Items(0)->SetWidth(300);
    Run("SELECT EmpNo, LastName FROM Employee");
    EXPECT_EQ(Titles(), (std::vector<String>{"EmpNo", "LastName"}));
    TColumn* number = Form3->DBGrid1->Columns()->Items(0);
    EXPECT_LT(number->Width(), 300);
    // The column must be tied to the field of the new result, not to one left from Customer.
    EXPECT_EQ(number->Field(), Form3->Query3->FieldByName("EmpNo"));
    // Widths from the fields' display widths: twenty characters against ten.
    EXPECT_GT(Form3->DBGrid1->Columns()->Items(1)->Width(), number->Width());
    // Column 1 of row 0 is compared with the query's current record, which is the first after
    // opening.
    EXPECT_EQ(Form3->DBGrid1->CellText(1, 0), Form3->Query3->FieldByName("LastName")->DisplayText());
}

TEST_F(FreeSql, AnUpdateRunsAndTheBoxSaysSoTruthfully) {
    // Both figures are taken before the update, since it changes the very salaries they depend on.
    const long long before = Scalar("SELECT \"Salary\" FROM employee WHERE \"EmpNo\" = 2");
    const long long below = Scalar("SELECT count(*) FROM employee WHERE \"Salary\" < 30000");
    // With more than one row to change, a box that said 1 regardless would fail.
    ASSERT_GT(below, 1);
    DialogRecorder dialogs;
    Run("UPDATE Employee SET Salary = Salary + 1 WHERE Salary < 30000 OR EmpNo = 2");
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    // Employee 2 is added only when not already counted among the low salaries. With 10 rows below
    // 30000 and employee 2 at 40000, the update changes 11; with employee 2 at 25000 it changes
    // 10.
    const long long changed = below + (before < 30000 ? 0 : 1);
    EXPECT_EQ(dialogs.Texts()[0],
              "Команда выполнена, изменено строк: " + std::to_string(changed) + "; строк для показа она не вернула.");
    EXPECT_EQ(dialogs.Dialogs()[0].Caption, Application->Title());
    // This box differs from the SQL error boxes in both caption and icon: it bears the
    // application's title and the stop sign.
    EXPECT_EQ(dialogs.Dialogs()[0].Flags, MB_OK | MB_ICONSTOP);
    EXPECT_FALSE(Form3->Query3->Active());
    EXPECT_EQ(Form3->DBGrid1->RowsShown(), 0);
    EXPECT_EQ(Scalar("SELECT \"Salary\" FROM employee WHERE \"EmpNo\" = 2"), before + 1);  // the change stays
}

TEST_F(FreeSql, TwoStatementsInOneTextAreRefusedBeforeAnythingRuns) {
    // Had the first statement run, this count would have become that of all employees.
    const long long unpaid = Scalar("SELECT count(*) FROM employee WHERE \"Salary\" = 0");
    DialogRecorder dialogs;
    Run("UPDATE Employee SET Salary = 0;\nSELECT * FROM Employee");
    // Only the first box's words are fixed; more may follow it, but each must carry the SQL error
    // caption.
    ASSERT_GE(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Texts()[0], "Запрос должен состоять из одной команды SQL");
    for (const TDialogRequest& box : dialogs.Dialogs()) EXPECT_EQ(box.Caption, " SQL Error");
    EXPECT_FALSE(Form3->Query3->Active());
    EXPECT_EQ(Scalar("SELECT count(*) FROM employee WHERE \"Salary\" = 0"), unpaid);
    EXPECT_EQ(Scalar("SELECT count(*) FROM employee"), kSampleEmployees);
}
}  // namespace
