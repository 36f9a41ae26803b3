// PayRaise in its window, on a sample of its own (a copy of the file, or the
// sample server's database loaded anew): a SELECT for every key typed into
// the limit box, and raises checked against salaries computed here from the
// sample as it was, read back on a connection of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Query6.h"
#include "platform/forms/Application.h"
#include "sampledb/SampleData.h"
#include "testing/DialogRecorder.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"
#include "testing/SampleUnderTest.h"

namespace {
const String kUpdate = "UPDATE Employee SET Salary=Salary+(Salary*:add)/100 WHERE Salary<:sal";

// The statements the query opened on, as the grid saw each open.
class OpenProbe : public TDataLink {
public:
    std::vector<String> opened;
    void ActiveChanged() override {
        if (Active()) opened.push_back(Form6->Query6->SQL->Strings(0));
    }
};

using Salaries = std::map<int, double>;

class PayRaise : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(Form6);
        Form6->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        Free(Form6);
        Form6 = nullptr;
    }

    static void TypeInto(TEdit* edit, const String& text) {
        edit->SetFocus();
        Application->ProcessMessages();
        TypeText(text);
    }
    static void ClickRaise() { ClickAt(Form6->Button1, 10, 10); }

    // Every salary by employee, read on a connection of its own.
    Salaries Stored() const { return StoredIn(sample); }
    static Salaries StoredIn(const SampleUnderTest& sample) {
        const std::vector<double> numbers = sample.Numbers("SELECT \"EmpNo\" FROM employee ORDER BY \"EmpNo\"");
        const std::vector<double> salaries = sample.Numbers("SELECT \"Salary\" FROM employee ORDER BY \"EmpNo\"");
        Salaries stored;
        for (size_t i = 0; i < numbers.size() && i < salaries.size(); ++i)
            stored[static_cast<int>(numbers[i])] = salaries[i];
        return stored;
    }
    // The salaries after a raise, computed here.
    static Salaries Raised(Salaries salaries, int percent, int limit) {
        for (auto& [number, salary] : salaries)
            if (salary < limit) salary = salary + (salary * percent) / 100;
        return salaries;
    }
    // The employee numbers the grid's query lists, all of them.
    static std::vector<int> Listed() {
        std::vector<int> numbers;
        TQuery* query = Form6->Query6;
        if (!query->Active()) return numbers;
        for (query->First(); !query->Eof(); query->Next()) numbers.push_back(query->FieldByName("EmpNo")->AsInteger());
        query->First();
        return numbers;
    }
    static std::vector<int> Below(const Salaries& salaries, double limit) {
        std::vector<int> numbers;
        for (const auto& [number, salary] : salaries)
            if (salary < limit) numbers.push_back(number);
        return numbers;
    }
    static std::vector<int> Sorted(std::vector<int> numbers) {
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    static void ExpectSame(const Salaries& got, const Salaries& want, const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (const auto& [number, salary] : want) EXPECT_DOUBLE_EQ(got.at(number), salary) << what << ", EmpNo " << number;
    }

    SampleUnderTest sample;
};

TEST_F(PayRaise, EachKeyOfTheLimitRunsTheSelectWithTheLimitTypedSoFar) {
    EXPECT_EQ(Form6->DBGrid1->RowsShown(), 0);
    OpenProbe probe;
    probe.SetDataSource(Form6->DataSource6);
    DialogRecorder dialogs;
    TypeInto(Form6->Edit1, "40000");
    EXPECT_EQ(probe.opened, (std::vector<String>{
                                "SELECT * FROM Employee WHERE Salary<4", "SELECT * FROM Employee WHERE Salary<40",
                                "SELECT * FROM Employee WHERE Salary<400", "SELECT * FROM Employee WHERE Salary<4000",
                                "SELECT * FROM Employee WHERE Salary<40000"}));
    EXPECT_EQ(Sorted(Listed()), Below(Stored(), 40000));
    EXPECT_GT(Form6->DBGrid1->RowsShown(), 0);
    EXPECT_EQ(Form6->Caption(), " Динамический запрос с модификацией данных");  // typing changes no caption

    PressKey(Qt::Key_A, Qt::ControlModifier);  // emptied: the limit of an empty box
    PressKey(Qt::Key_Delete);
    EXPECT_EQ(probe.opened.back(), "SELECT * FROM Employee WHERE Salary<1000000");
    EXPECT_EQ(Form6->Query6->RecordCount(), kSampleEmployees);
    EXPECT_TRUE(dialogs.Dialogs().empty());
    probe.SetDataSource(nullptr);
}

TEST_F(PayRaise, ALimitThatIsNoNumberSendsNoSelectAndTheRowsStay) {
    TypeInto(Form6->Edit1, "30000");
    const std::vector<int> listed = Listed();
    DialogRecorder dialogs;
    TypeInto(Form6->Edit1, "x");
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Texts()[0], "Введите сумму числом, например 2500.50");
    EXPECT_EQ(dialogs.Dialogs()[0].Caption, " Ошибка");
    EXPECT_EQ(Form6->Query6->SQL->Strings(0), "SELECT * FROM Employee WHERE Salary<30000");
    EXPECT_TRUE(Form6->Query6->Active());
    EXPECT_EQ(Listed(), listed);
    // The refused text is still the limit: the raise refuses it too, and nothing changes.
    const Salaries before = Stored();
    TypeInto(Form6->Edit2, "10");
    ClickRaise();
    EXPECT_EQ(dialogs.Texts().back(), "'30000x' не является целым числом.");
    ExpectSame(Stored(), before, "a refused limit");
}

struct Raise {
    const char* what;
    const char* limit;     // typed into Edit1; null: nothing typed
    const char* percent;   // typed into Edit2
    int clicks;
    const char* refusal;   // the exception box; null: the raise runs
};

TEST_F(PayRaise, EachRaiseChangesExactlyTheSalariesBelowTheLimitOrNone) {
    const std::vector<Raise> cases = {
        {"ten per cent below 40000", "40000", "10", 1, nullptr},
        {"twice compounds", "40000", "10", 2, nullptr},
        {"a raise lifting rows above the limit", "40000", "50", 1, nullptr},
        {"a cut", "30000", "-20", 1, nullptr},
        {"an empty percentage", "40000", "", 1, nullptr},
        {"a fractional limit", "2500.5", "10", 1, "'2500.5' не является целым числом."},
        {"a fractional percentage", "40000", "1.5", 1, "'1.5' не является целым числом."},
        {"the button before any limit", nullptr, "10", 1, "'' не является целым числом."},
    };
    DialogRecorder dialogs;
    for (const Raise& c : cases) {
        SampleUnderTest fresh;  // each case on the sample as built
        Free(Form6);
        Application->CreateForm(Form6);
        Form6->Show();
        const Salaries before = StoredIn(fresh);
        if (c.limit) TypeInto(Form6->Edit1, c.limit);
        TypeInto(Form6->Edit2, c.percent);
        dialogs.Clear();
        for (int i = 0; i < c.clicks; ++i) ClickRaise();
        EXPECT_EQ(Form6->Caption(), kUpdate) << c.what;  // the markers, never the values
        const Salaries after = StoredIn(fresh);

        if (c.refusal) {
            ASSERT_EQ(dialogs.Dialogs().size(), 1u) << c.what;
            EXPECT_EQ(dialogs.Texts()[0], c.refusal) << c.what;
            EXPECT_EQ(dialogs.Dialogs()[0].Flags, MB_OK | MB_ICONSTOP) << c.what;
            EXPECT_FALSE(Form6->Query6->Active()) << c.what;
            EXPECT_EQ(Form6->DBGrid1->RowsShown(), 0) << c.what;
            ExpectSame(after, before, c.what);
            continue;
        }
        EXPECT_TRUE(dialogs.Dialogs().empty()) << c.what;
        const int limit = std::stoi(c.limit);
        const int percent = *c.percent ? std::stoi(c.percent) : 0;
        Salaries expected = before;
        for (int i = 0; i < c.clicks; ++i) expected = Raised(expected, percent, limit);
        ExpectSame(after, expected, c.what);
        // The grid lists the employees below the limit now: the raised ones above it are gone.
        EXPECT_EQ(Form6->Query6->SQL->Strings(0), "SELECT * FROM Employee WHERE Salary<" + String(c.limit)) << c.what;
        EXPECT_EQ(Sorted(Listed()), Below(after, limit)) << c.what;
    }
}

TEST_F(PayRaise, ARaiseCanLiftEmployeesAboveTheLimitOutOfTheGrid) {
    const Salaries before = Stored();
    TypeInto(Form6->Edit1, "40000");
    TypeInto(Form6->Edit2, "50");
    const std::vector<int> listedBefore = Sorted(Listed());
    ClickRaise();
    const Salaries after = Stored();
    std::vector<int> lifted;
    for (int number : listedBefore)
        if (after.at(number) >= 40000) lifted.push_back(number);
    ASSERT_FALSE(lifted.empty());  // the sample has salaries between 26 667 and 40 000
    for (int number : lifted) {
        EXPECT_DOUBLE_EQ(after.at(number), before.at(number) * 1.5);
        const std::vector<int> listed = Listed();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), number), 0);
    }
}

TEST_F(PayRaise, TypingThePercentageRunsNothing) {
    OpenProbe probe;
    probe.SetDataSource(Form6->DataSource6);
    TypeInto(Form6->Edit2, "15");
    EXPECT_TRUE(probe.opened.empty());
    EXPECT_FALSE(Form6->Query6->Active());
    probe.SetDataSource(nullptr);
}
}  // namespace
