// ColumnOrder in its window, on a copy of the sample database: title clicks
// re-run the query in that column's order and name the field in the banner;
// the grid follows once per click; a table gone after the start gives the
// exception box, and the clicks after it do nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "Query2.h"
#include "platform/forms/Application.h"
#include "sampledb/SampleData.h"
#include "testing/DialogRecorder.h"
#include "testing/Mouse.h"
#include "testing/SampleCopy.h"

namespace {
const String kChooseBanner = "Выберите заголовок с названием поля";

// Counts what the grid's data source tells its controls.
class LinkProbe : public TDataLink {
public:
    int events = 0;
    void ActiveChanged() override { ++events; }
    void DataSetChanged() override { ++events; }
    void DataSetScrolled(int) override { ++events; }
    void RecordChanged(TField*) override { ++events; }
};

class ColumnOrder : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(Form2);
        Form2->Show();
    }
    void TearDown() override {
        Free(Form2);
        Form2 = nullptr;
    }

    int ColumnOf(const String& field) const {
        for (int c = 0; c < Form2->DBGrid1->Columns()->Count(); ++c)
            if (Form2->DBGrid1->Columns()->Items(c)->FieldName == field) return c;
        return -1;
    }
    void ClickTitle(const String& field) {
        ClickAt(Form2->DBGrid1, Form2->DBGrid1->ColumnX(ColumnOf(field)) + 3, 3);
    }
    // The employee numbers the grid shows, top to bottom.
    std::vector<String> ShownEmpNos() const {
        std::vector<String> shown;
        for (int r = 0; r < Form2->DBGrid1->RowsShown(); ++r) shown.push_back(Form2->DBGrid1->CellText(ColumnOf("EmpNo"), r));
        return shown;
    }
    // The first employee numbers (the first column) SQLite itself gives for a
    // statement on the file; the same statement, so ties come in the same order.
    std::vector<String> EmpNosBySqlite(const String& sql, size_t count) const {
        sqlite3* db = nullptr;
        sqlite3_open_v2(sample.Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        std::vector<String> numbers;
        while (numbers.size() < count && sqlite3_step(stmt) == SQLITE_ROW)
            numbers.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return numbers;
    }

    SampleCopy sample;
};

struct TitleClick {
    const char* field;
    int startRow;  // the grid's row before the click
};

TEST_F(ColumnOrder, AtStartEveryEmployeeIsListedInTheTablesOrder) {
    EXPECT_TRUE(Form2->Query2->Active());
    EXPECT_EQ(Form2->Query2->SQL->Text(), "SELECT * FROM \"Employee.db\"\n");
    EXPECT_EQ(Form2->Query2->RecordCount(), kSampleEmployees);
    EXPECT_EQ(Form2->Label2->Caption(), kChooseBanner);
    EXPECT_EQ(ShownEmpNos(), EmpNosBySqlite("SELECT * FROM employee", ShownEmpNos().size()));
    EXPECT_GT(Form2->DBGrid1->RowsShown(), 3);
}

TEST_F(ColumnOrder, ATitleClickSortsOnItsFieldAscendingAndNamesItInTheBanner) {
    const std::vector<TitleClick> clicks = {
        {"Salary", 0}, {"Salary", 0}, {"LastName", 0}, {"HireDate", 4}, {"EmpNo", 6}, {"FirstName", 2}};
    DialogRecorder dialogs;
    for (const TitleClick& c : clicks) {
        Form2->Query2->MoveBy(c.startRow);
        ASSERT_EQ(Form2->DBGrid1->CurrentRow(), c.startRow) << c.field;
        ClickTitle(c.field);
        EXPECT_EQ(Form2->Query2->SQL->Text(), "SELECT * FROM Employee ORDER BY " + String(c.field) + "\n");
        EXPECT_EQ(Form2->Label2->Caption(), "Запрос с сортировкой по полю " + String(c.field));
        EXPECT_EQ(Form2->Query2->RecNo(), 1) << c.field;
        EXPECT_EQ(Form2->DBGrid1->CurrentRow(), 0) << c.field;
        EXPECT_EQ(Form2->DBGrid1->TopIndex(), 0) << c.field;
        const auto shown = ShownEmpNos();
        EXPECT_EQ(shown, EmpNosBySqlite("SELECT * FROM employee ORDER BY " + String(c.field), shown.size())) << c.field;
        EXPECT_EQ(Form2->Query2->RecordCount(), kSampleEmployees);
    }
    // The lowest salary first, however often Salary is clicked: never toggled to descending.
    ClickTitle("Salary");
    ClickTitle("Salary");
    sqlite3* db = nullptr;
    sqlite3_open(sample.Path().c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT min(Salary) FROM employee", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    EXPECT_EQ(Form2->Query2->FieldByName("Salary")->AsFloat(), sqlite3_column_double(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(Form2->Caption(), " Динамический запрос с сортировкой значений поля");
    EXPECT_TRUE(dialogs.Dialogs().empty());
}

TEST_F(ColumnOrder, TheGridFollowsOncePerClickNotOncePerRow) {
    LinkProbe probe;
    probe.SetDataSource(Form2->DataSource2);
    probe.events = 0;
    ClickTitle("LastName");
    EXPECT_EQ(probe.events, 1);
    ClickTitle("Salary");
    EXPECT_EQ(probe.events, 2);
    probe.SetDataSource(nullptr);
}

TEST_F(ColumnOrder, ATableGoneAfterTheStartIsShownInTheExceptionBoxAndLaterClicksDoNothing) {
    sqlite3* db = nullptr;
    sqlite3_open(sample.Path().c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE employee", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    DialogRecorder dialogs;
    ClickTitle("Salary");
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].Flags, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(dialogs.Dialogs()[0].Caption, Application->Title());
    EXPECT_EQ(dialogs.Texts()[0].rfind("Таблица не найдена: Employee", 0), 0u) << dialogs.Texts()[0];
    EXPECT_EQ(Form2->Label2->Caption(), kChooseBanner);
    EXPECT_FALSE(Form2->Query2->Active());
    EXPECT_EQ(Form2->DBGrid1->RowsShown(), 0);
    ClickTitle("LastName");  // the columns stay; the query is closed, so nothing happens
    EXPECT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(Form2->Query2->SQL->Text(), "SELECT * FROM Employee ORDER BY Salary\n");
}
}  // namespace
