// PayAbove in its window: the statement built from the typed amount (or the
// refusal that leaves everything as it was), the rows the grid shows, and
// the SQL error display.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "Query1.h"
#include "platform/data/Aliases.h"
#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/internal/QtBridge.h"
#include "sampledb/SampleData.h"
#include "testing/DialogRecorder.h"
#include "testing/SampleAliases.h"
#include "testing/TempFolder.h"

namespace {
const String kDesignedCaption = " Формирование динамического запроса";

class PayAbove : public testing::Test {
protected:
    void SetUp() override {
        UseSampleAliases();
        setenv("XDG_CONFIG_HOME", "/nonexistent/desklab-test", 1);
        Application->CreateForm(Form1);
        Form1->Show();
    }
    void TearDown() override {
        Free(Form1);
        Form1 = nullptr;
        unsetenv("DESKLAB_ALIASES");
    }

    static void Click(const String& typed) {
        Form1->Edit1->SetText(typed);
        Application->Dispatch([] { Form1->Button1->Click(); });
    }

    // What the grid shows: each shown row's cells.
    static std::vector<std::vector<String>> Shown() {
        std::vector<std::vector<String>> rows;
        TDBGrid* grid = Form1->DBGrid1;
        for (int r = 0; r < grid->RowsShown(); ++r) {
            std::vector<String> row;
            for (int c = 0; c < grid->Columns()->Count(); ++c) row.push_back(grid->CellText(c, r));
            rows.push_back(row);
        }
        return rows;
    }

    // The employees above a salary, counted by SQLite itself in the built database.
    static int EmployeesAbove(double salary) {
        TQuery count(nullptr);
        count.DatabaseName = "BCDEMOS";
        count.SQL->Add("SELECT count(*) FROM employee WHERE Salary > :s");
        count.ParamByName("s")->SetAsFloat(salary);
        count.Open();
        return count.Fields(0)->AsInteger();
    }
};

struct Threshold {
    const char* typed;
    const char* statement;  // null: refused
};

TEST_F(PayAbove, TheTypedAmountBuildsTheStatementOrIsRefusedTouchingNothing) {
    const std::vector<Threshold> cases = {
        {"", "SELECT * FROM Employee WHERE Salary>0"},
        {"0", "SELECT * FROM Employee WHERE Salary>0"},
        {"2500.50", "SELECT * FROM Employee WHERE Salary>2500.50"},
        {"-5", "SELECT * FROM Employee WHERE Salary>-5"},
        {"+7", "SELECT * FROM Employee WHERE Salary>+7"},
        {"1.", "SELECT * FROM Employee WHERE Salary>1."},
        {".5", "SELECT * FROM Employee WHERE Salary>.5"},
        {"1.2.3", nullptr},
        {"abc", nullptr},
        {"1e5", nullptr},
        {"5;DROP TABLE Employee", nullptr},
        {" 5", nullptr},
        {"5 ", nullptr},
        {"-", nullptr},
        {".", nullptr},
    };
    DialogRecorder dialogs;
    Click("40000");  // something on the screen for a refusal to leave alone
    const String caption = Form1->Caption();
    const String statement = Form1->Query1->SQL->Text();
    const auto rows = Shown();
    ASSERT_FALSE(rows.empty());
    for (const Threshold& c : cases) {
        dialogs.Clear();
        Click(c.typed);
        if (c.statement) {
            EXPECT_EQ(Form1->Caption(), c.statement) << c.typed;
            EXPECT_EQ(Form1->Query1->SQL->Count(), 1);
            EXPECT_EQ(Form1->Query1->SQL->Strings(0), c.statement);
            EXPECT_TRUE(Form1->Query1->Active()) << c.typed;
            EXPECT_TRUE(dialogs.Dialogs().empty()) << c.typed;
            Click("40000");
        } else {
            EXPECT_EQ(Form1->Caption(), caption) << c.typed;
            EXPECT_EQ(Form1->Query1->SQL->Text(), statement) << c.typed;
            EXPECT_TRUE(Form1->Query1->Active()) << c.typed;
            EXPECT_EQ(Shown(), rows) << c.typed;
            ASSERT_EQ(dialogs.Dialogs().size(), 1u) << c.typed;
            EXPECT_EQ(dialogs.Dialogs()[0].Caption, " Ошибка");
        }
    }
    TQuery survivors(nullptr);  // and the table is still all there
    survivors.DatabaseName = "BCDEMOS";
    survivors.SQL->Add("SELECT count(*) FROM Employee");
    survivors.Open();
    EXPECT_EQ(survivors.Fields(0)->AsInteger(), kSampleEmployees);
}

TEST_F(PayAbove, AnEmptyBoxListsEveryEmployeePaidAboveNothing) {
    EXPECT_EQ(Form1->Caption(), kDesignedCaption);
    EXPECT_EQ(Form1->DBGrid1->RowsShown(), 0);
    DialogRecorder dialogs;
    Click("");
    EXPECT_EQ(Form1->Caption(), "SELECT * FROM Employee WHERE Salary>0");
    EXPECT_EQ(Form1->Query1->RecordCount(), EmployeesAbove(0));
    EXPECT_EQ(Form1->Query1->RecordCount(), kSampleEmployees);
    const auto rows = Shown();
    ASSERT_EQ(rows.size(), static_cast<size_t>(std::min(Form1->DBGrid1->VisibleRowCount(), kSampleEmployees)));
    // The columns of the design, titled with their field names, in the locale's forms.
    const std::vector<String> titles = {"EmpNo", "LastName", "FirstName", "Salary", "HireDate", "PhoneExt"};
    for (size_t c = 0; c < titles.size(); ++c)
        EXPECT_EQ(Form1->DBGrid1->Columns()->Items(static_cast<int>(c))->TitleText(), titles[c]);
    EXPECT_EQ(rows[0][0], Form1->Query1->FieldByName("EmpNo")->DisplayText());
    EXPECT_EQ(rows[0][4].size(), 10u);  // dd.mm.yyyy
    EXPECT_EQ(rows[0][4][2], '.');
    EXPECT_TRUE(dialogs.Dialogs().empty());
}

TEST_F(PayAbove, TheButtonHoldsTheFocusAtStart) {
    Application->ProcessMessages();
    EXPECT_TRUE(Form1->Button1->Focused());
    EXPECT_FALSE(Form1->Edit1->Focused());
}

TEST_F(PayAbove, AThresholdAboveEverySalaryShowsNoRowsAndNoMessage) {
    DialogRecorder dialogs;
    Click("1000000");
    EXPECT_EQ(Form1->Caption(), "SELECT * FROM Employee WHERE Salary>1000000");
    EXPECT_TRUE(Form1->Query1->Active());
    EXPECT_EQ(Form1->Query1->RecordCount(), 0);
    EXPECT_EQ(Form1->DBGrid1->RowsShown(), 0);
    EXPECT_TRUE(dialogs.Dialogs().empty());
}

TEST_F(PayAbove, TwoClicksWithTheSameTextGiveTheSameCaptionAndRows) {
    Click("50000");
    const String caption = Form1->Caption();
    const auto rows = Shown();
    const int count = Form1->Query1->RecordCount();
    EXPECT_EQ(count, EmployeesAbove(50000));
    Click("50000");
    EXPECT_EQ(Form1->Caption(), caption);
    EXPECT_EQ(Form1->Query1->SQL->Count(), 1);  // cleared before each build
    EXPECT_EQ(Shown(), rows);
    EXPECT_EQ(Form1->Query1->RecordCount(), count);
}

// While it lives, BCDEMOS names a database whose Employee table has no Salary.
class EmployeesWithoutSalary {
public:
    EmployeesWithoutSalary() {
        sqlite3* db = nullptr;
        sqlite3_open((folder_ / "broken.db").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE Employee (EmpNo INTEGER, LastName VARCHAR(20))", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        std::ofstream(folder_ / "aliases") << "BCDEMOS = broken.db\n";
        setenv("DESKLAB_ALIASES", (folder_ / "aliases").c_str(), 1);
    }
    ~EmployeesWithoutSalary() { unsetenv("DESKLAB_ALIASES"); }

private:
    TempFolder folder_{"payabove-broken"};
};

TEST_F(PayAbove, EachEngineErrorGetsABoxInOrderAndTheGridStaysEmpty) {
    Click("100");  // rows on the screen first, for the failure to clear
    ASSERT_GT(Form1->DBGrid1->RowsShown(), 0);
    EmployeesWithoutSalary broken;

    DialogRecorder dialogs;
    Click("100");
    EXPECT_EQ(Form1->Caption(), "SELECT * FROM Employee WHERE Salary>100");
    ASSERT_EQ(dialogs.Dialogs().size(), 3u);
    EXPECT_EQ(dialogs.Texts()[0], "Неизвестное поле: Salary");
    EXPECT_EQ(dialogs.Texts()[1], "no such column: Salary");
    EXPECT_EQ(dialogs.Texts()[2], "Строка 1, позиция 30 запроса");
    for (const TDialogRequest& box : dialogs.Dialogs()) {
        EXPECT_EQ(box.Caption, " SQL Error");
        EXPECT_EQ(box.Flags, MB_OK);
    }
    EXPECT_FALSE(Form1->Query1->Active());
    EXPECT_EQ(Form1->DBGrid1->RowsShown(), 0);
}

// The boxes are the application's own: while one shows, what the user does
// to the window does not reach it, so the handler is never entered again
// before its boxes are closed.
TEST_F(PayAbove, WhileAnErrorBoxShowsTheWindowTakesNoClickAndNoKey) {
    EmployeesWithoutSalary broken;
    int clicks = 0;
    bool running = false;
    const TNotifyEvent handler = Form1->Button1->OnClick;
    Form1->Button1->OnClick = [&](TObject* sender) {
        ++clicks;
        if (running) return;  // a click let through: counted, not run again under the box
        running = true;
        handler(sender);
        running = false;
    };
    QWidget* window = FormsNative::Window(*Form1);
    QWidget* button = FormsNative::Handle(*Form1->Button1);
    const QPoint onButton = button->mapTo(window, button->rect().center());
    auto userClicksAndTypes = [&] {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, onButton);
        QTest::keyClick(window->windowHandle(), Qt::Key_7);
    };

    std::vector<String> shown;
    std::function<void()> atEachBox = [&] {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
        if (!box) return;
        EXPECT_EQ(QApplication::activeModalWidget(), box);
        shown.push_back(FromQt(box->text()));
        userClicksAndTypes();
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(Form1->Edit1->Text(), "100");
        QTimer::singleShot(0, atEachBox);  // the next box, once this one is closed
        box->button(QMessageBox::Ok)->click();
    };
    QTimer::singleShot(0, atEachBox);
    Form1->Edit1->SetText("100");
    Application->Dispatch([&] { Form1->Button1->Click(); });  // the real boxes: no responder
    EXPECT_EQ(shown, (std::vector<String>{"Неизвестное поле: Salary", "no such column: Salary", "Строка 1, позиция 30 запроса"}));
    EXPECT_EQ(clicks, 1);

    DialogRecorder dialogs;  // with no box open, the same click gets through
    userClicksAndTypes();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(dialogs.Dialogs().size(), 3u);
}

// Another program's connection, given up when a case ends however it ends.
struct OtherConnection {
    sqlite3* db = nullptr;
    void Close() {
        if (!db) return;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
    ~OtherConnection() { Close(); }
};

struct BadDatabase {
    const char* what;
    std::function<void(const std::filesystem::path& file, sqlite3*& holder)> arrange;
    const char* engineMessage;  // the first box, before the file's name
};

TEST_F(PayAbove, ADatabaseThatCannotBeReadIsNamedInTheBoxesAndLeftAsItWas) {
    const TempFolder folder("payabove-bad");
    const auto& dir = folder.Path();
    const auto file = dir / "bcdemos.db";
    const String sample = ResolveAlias(kSampleAlias);  // the built one, before the aliases file says otherwise
    const std::vector<BadDatabase> cases = {
        {"missing", [](const std::filesystem::path&, sqlite3*&) {}, "Файл базы данных не найден: "},
        {"not SQLite", [](const std::filesystem::path& f, sqlite3*&) { std::ofstream(f) << String(2048, 'x'); },
         "Файл не является базой данных: "},
        {"locked by another writer",
         [&](const std::filesystem::path& f, sqlite3*& holder) {
             std::filesystem::copy_file(sample, f);
             sqlite3_open(f.c_str(), &holder);
             // In exclusive locking mode a writer keeps even WAL readers out.
             sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE employee SET Salary = 1",
                          nullptr, nullptr, nullptr);
         },
         "База данных занята другим процессом: "},
    };
    for (const BadDatabase& c : cases) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry);
        std::ofstream(dir / "aliases") << "BCDEMOS = bcdemos.db\n";
        setenv("DESKLAB_ALIASES", (dir / "aliases").c_str(), 1);
        OtherConnection holder;
        c.arrange(file, holder.db);
        const auto bytes = [&] {
            std::ifstream in(file, std::ios::binary);
            return String(std::istreambuf_iterator<char>(in), {});
        };
        const String before = bytes();

        DialogRecorder dialogs;
        Click("100");  // returns: a lock is waited for a bounded time only
        ASSERT_GE(dialogs.Dialogs().size(), 1u) << c.what;
        EXPECT_EQ(dialogs.Texts()[0], c.engineMessage + file.string() + " (BCDEMOS)") << c.what;
        for (const TDialogRequest& box : dialogs.Dialogs()) EXPECT_EQ(box.Caption, " SQL Error") << c.what;
        EXPECT_FALSE(Form1->Query1->Active()) << c.what;
        EXPECT_EQ(Form1->DBGrid1->RowsShown(), 0) << c.what;
        holder.Close();
        EXPECT_EQ(bytes(), before) << c.what;
        EXPECT_EQ(std::filesystem::exists(file), !before.empty()) << c.what;  // nothing made where nothing was
    }
}

TEST_F(PayAbove, TheGridReadsOnlyTheRowsItShows) {
    Click("");
    EXPECT_LE(Form1->Query1->RowsRead(), Form1->DBGrid1->VisibleRowCount() + 1);
    Form1->Query1->Last();  // the grid follows: the last row is the current one, and shown
    EXPECT_GE(Form1->DBGrid1->CurrentRow(), 0);
    EXPECT_LT(Form1->DBGrid1->CurrentRow(), Form1->DBGrid1->VisibleRowCount());
    EXPECT_EQ(Form1->DBGrid1->TopIndex() + Form1->DBGrid1->CurrentRow(), kSampleEmployees - 1);
}
}  // namespace
