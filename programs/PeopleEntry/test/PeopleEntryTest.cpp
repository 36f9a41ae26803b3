// PeopleEntry in its window over a Test table of the test's own, and the
// program started as a whole: the file found beside the executable from any
// folder, and a missing, foreign or tableless file refused at start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/data/Aliases.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "sampledb/SampleSchema.h"
#include "test.h"
#include "testing/DialogRecorder.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"
#include "testing/ProgramRun.h"
#include "testing/TempFolder.h"
#include "testing/WorkFolder.h"

namespace fs = std::filesystem;

namespace {
using Rows = std::vector<std::pair<String, String>>;

// Runs SQL on a connection opened for this call alone; SQLite creates the file if it is absent.
// The error text is copied into a String before sqlite3_free releases it, and the connection is
// closed before the throw, so a failed statement leaves no handle open.
void Exec(const fs::path& file, const String& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const String message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (!message.empty()) throw std::runtime_error(message + " in " + sql);
}

// A db1.mdb with the Test table as the build writes it, holding these rows.
void WritePeople(const fs::path& file, const Rows& rows) {
    for (const String& statement : CreateStatements(PeopleTable())) Exec(file, statement);
    for (const auto& [name, surname] : rows)
        Exec(file, "INSERT INTO Test (name, surname) VALUES ('" + name + "', '" + surname + "')");
}

// The stored rows, read by a connection of our own.
Rows Stored(const fs::path& file) {
    sqlite3* db = nullptr;
    // A second, read-only connection sees committed rows only, which is how the tests tell a
    // pending row from a posted one. It cannot create the file either.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // coalesce turns NULL into an empty string, so a box left untyped compares equal to "" and no
    // null pointer reaches String. Ordering by rowid puts a newly added row last.
    sqlite3_prepare_v2(db, "SELECT coalesce(name, ''), coalesce(surname, '') FROM Test ORDER BY rowid", -1, &stmt,
                       nullptr);
    Rows rows;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                          reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The rows differ in both columns, so a wrong, lost or moved row shows up in a comparison. The
// tests index them: kThree[0] is the row shown on opening and kThree[1] the one the navigator
// cases act on.
const Rows kThree = {{"Анна", "Соколова"}, {"Илья", "Громов"}, {"Вера", "Лукина"}};

// The form reads Data/ beside the running executable: here that is a link
// to the test's own folder.
class PeopleEntry : public testing::Test {
protected:
    // The file and the link must both be there before CreateForm, because the form's constructor
    // already opens the query. A link left behind by an interrupted run is removed first, since
    // creating one over an existing name fails.
    void Open(const Rows& rows) {
        WritePeople(File(), rows);
        fs::remove(Link());
        fs::create_directory_symlink(folder.Path(), Link());
        Application->CreateForm(Form1);
        Form1->Show();
        Application->ProcessMessages();
    }
    // Frees the form while its file is still reachable, then clears the global pointer so that the
    // next test does not start with a dangling one. Removing the link leaves the folder it points
    // to alone.
    void TearDown() override {
        Free(Form1);
        Form1 = nullptr;
        fs::remove(Link());
    }
    static fs::path Link() { return fs::path(ExecutableFolder()) / "Data"; }
    fs::path File() const { return folder / "db1.mdb"; }

    // Clicks the middle of the button. A button without width fails the assertion, which returns
    // from Press before any click is made.
    static void Press(TNavigateBtn button) {
        const TRect r = Form1->DBNavigator1->ButtonBounds(button);
        ASSERT_GT(r.Width(), 0);
        ClickInside(Form1->DBNavigator1, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
        Application->ProcessMessages();
    }
    static void Add() {
        // The middle of the 75 by 25 button: 75 / 2 = 37 and 25 / 2 = 12 in whole numbers.
        ClickInside(Form1->Button1, 37, 12);
        Application->ProcessMessages();
    }
    // Focus comes first, because keys go to the focused control. Ctrl+A then selects the old text,
    // so the typed text replaces it rather than being added to it.
    static void Type(TDBEdit* edit, const String& text) {
        edit->SetFocus();
        Application->ProcessMessages();
        PressKey(Qt::Key_A, Qt::ControlModifier);
        TypeText(text);
    }
    static std::pair<String, String> Shown() { return {Form1->DBEdit1->Text(), Form1->DBEdit2->Text()}; }

    // googletest builds a new fixture object for each test, so each one gets its own folder and
    // database file.
    TempFolder folder{"people"};
};

TEST_F(PeopleEntry, OpensOnTheFirstRow) {
    Open(kThree);
    EXPECT_EQ(Form1->Caption(), "Тест");
    EXPECT_EQ(Form1->ClientWidth(), 368);
    EXPECT_EQ(Shown(), kThree[0]);
    EXPECT_FALSE(Form1->DBNavigator1->ButtonVisible(nbRefresh));
    for (TNavigateBtn b : {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel})
        EXPECT_TRUE(Form1->DBNavigator1->ButtonVisible(b)) << b;
}

TEST_F(PeopleEntry, AnEmptyTableShowsEmptyBoxesAndAddWithTypingMakesTheFirstRowOncePosted) {
    Open({});
    EXPECT_EQ(Shown(), (std::pair<String, String>{"", ""}));
    Add();
    Type(Form1->DBEdit1, "Олег");
    Type(Form1->DBEdit2, "Петров");
    // The typed row lives only in the form's query until it is posted, so the separate connection
    // finds the table still empty.
    EXPECT_TRUE(Stored(File()).empty()) << "nothing is written before the post";
    Press(nbPost);
    EXPECT_EQ(Stored(File()), (Rows{{"Олег", "Петров"}}));
    EXPECT_EQ(Form1->ADOQuery1->State(), dsBrowse);
}

TEST_F(PeopleEntry, AddTwiceWithNothingTypedLeavesOnePendingRow) {
    Open(kThree);
    Add();
    // The new row from the first click has no changes yet, so this click starts afresh instead of
    // posting a blank row.
    Add();
    EXPECT_EQ(Form1->ADOQuery1->State(), dsInsert);
    EXPECT_EQ(Shown(), (std::pair<String, String>{"", ""}));
    Type(Form1->DBEdit1, "Олег");
    Press(nbPost);
    Rows expected = kThree;
    // Nothing was typed as surname; Stored gives an empty string here whether the column holds
    // NULL or "".
    expected.emplace_back("Олег", "");
    EXPECT_EQ(Stored(File()), expected) << "one new row, not two";
    EXPECT_EQ(Form1->ADOQuery1->RecordCount(), 4);
}

TEST_F(PeopleEntry, AddAfterTypingWritesThatRowAndStartsAnother) {
    Open(kThree);
    Add();
    Type(Form1->DBEdit1, "Олег");
    Type(Form1->DBEdit2, "Петров");
    // No post is pressed here: starting another row is what writes the typed one.
    Add();
    Rows expected = kThree;
    expected.emplace_back("Олег", "Петров");
    EXPECT_EQ(Stored(File()), expected);
    EXPECT_EQ(Form1->ADOQuery1->State(), dsInsert);
    EXPECT_EQ(Shown(), (std::pair<String, String>{"", ""}));
}

// The navigator's writing buttons on the second of three rows.
struct NavigatorCase {
    const char* Name;
    // A plain function pointer, so the lambdas below capture nothing and reach the window through
    // the global Form1.
    void (*Act)(PeopleEntry& test);
    Rows Expected;
    // What the two edit boxes hold once the action is done, which also shows the row the query
    // stands on.
    std::pair<String, String> ShownAfter;
};

class PeopleNavigator : public PeopleEntry, public testing::WithParamInterface<NavigatorCase> {};

const NavigatorCase kNavigatorCases[] = {
    {"Delete",
     [](PeopleEntry&) {
         // The answer must be ready before the click, because deleting asks for confirmation while
         // the click is still being handled.
         DialogRecorder dialogs;
         dialogs.Answer({IDOK});
         // Press and Type are protected members of the fixture, so the lambdas out here cannot
         // call them and repeat their steps. Once the second row is gone the third moves into its
         // place, so kThree[2] is the row shown.
         ClickInside(Form1->DBNavigator1, Form1->DBNavigator1->ButtonBounds(nbDelete).Left + 5, 10);
         Application->ProcessMessages();
     },
     {kThree[0], kThree[2]},
     kThree[2]},
    {"EditAndPost",
     [](PeopleEntry&) {
         ClickInside(Form1->DBNavigator1, Form1->DBNavigator1->ButtonBounds(nbEdit).Left + 5, 10);
         Application->ProcessMessages();
         Form1->DBEdit2->SetFocus();
         Application->ProcessMessages();
         PressKey(Qt::Key_A, Qt::ControlModifier);
         TypeText("Громова");
         // Only this click stores the new surname; until then the edit is pending in the query.
         ClickInside(Form1->DBNavigator1, Form1->DBNavigator1->ButtonBounds(nbPost).Left + 5, 10);
         Application->ProcessMessages();
     },
     {kThree[0], {"Илья", "Громова"}, kThree[2]},
     {"Илья", "Громова"}},
    {"TypedThenCancelled",
     [](PeopleEntry&) {
         // No click on nbEdit comes first: typing into a bound box starts the edit by itself, and
         // nbCancel then brings back the stored values.
         Form1->DBEdit1->SetFocus();
         Application->ProcessMessages();
         PressKey(Qt::Key_A, Qt::ControlModifier);
         TypeText("Никто");
         ClickInside(Form1->DBNavigator1, Form1->DBNavigator1->ButtonBounds(nbCancel).Left + 5, 10);
         Application->ProcessMessages();
     },
     kThree,
     kThree[1]},
};

TEST_P(PeopleNavigator, WritesTheTableAsTheButtonSays) {
    Open(kThree);
    // The form opens on the first row, so one step forward reaches the second. The assertion after
    // it stops the test if that failed, before the action could change another row.
    Press(nbNext);
    ASSERT_EQ(Shown(), kThree[1]);
    GetParam().Act(*this);
    EXPECT_EQ(Stored(File()), GetParam().Expected);
    // Deleting, posting and cancelling must each leave no edit pending.
    EXPECT_EQ(Form1->ADOQuery1->State(), dsBrowse);
    EXPECT_EQ(Shown(), GetParam().ShownAfter);
}

// The case name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Buttons, PeopleNavigator, testing::ValuesIn(kNavigatorCases),
                         [](const auto& info) { return String(info.param.Name); });

// The program started from another folder, its executable copied beside the
// database file the case makes (or leaves out).
struct StartCase {
    const char* Name;
    // Receives the path of the Data folder, which does not exist yet; a case that needs the folder
    // creates it itself.
    void (*Make)(const fs::path& data);
    bool Opens;
    bool Missing = false;  // and must stay so
};

// Copies the executable into home, so that home becomes its folder, lets the case prepare Data
// there, and runs the copy with a different working folder. A program that looked for its file
// relative to the working folder would fail the BesideTheExecutable case.
Transcript StartFromElsewhere(const StartCase& c, const TempFolder& home) {
    const fs::path program = home / "PeopleEntry";
    fs::copy_file(programPath("PeopleEntry"), program);
    c.Make(home / "Data");
    WorkFolder elsewhere("people-elsewhere");
    // The started program inherits this environment. Both variables are removed after the run so
    // that they do not affect programs started by later tests.
    setenv("DESKLAB_DIALOGS", "stderr", 1);
    setenv("DESKLAB_EXIT_AFTER_FIRST_FRAME", "1", 1);
    Transcript t = runRedirected(program.string(), "");
    unsetenv("DESKLAB_DIALOGS");
    unsetenv("DESKLAB_EXIT_AFTER_FIRST_FRAME");
    return t;
}

const StartCase kStartCases[] = {
    {"BesideTheExecutable",
     [](const fs::path& data) {
         fs::create_directory(data);
         WritePeople(data / "db1.mdb", kThree);
     },
     true},
    {"NoDataFolder", [](const fs::path&) {}, false, true},
    {"NoFile", [](const fs::path& data) { fs::create_directory(data); }, false, true},
    {"ForeignFile",
     [](const fs::path& data) {
         fs::create_directory(data);
         // Plain text instead of an SQLite header: the file exists but cannot be read as a
         // database.
         std::ofstream(data / "db1.mdb") << "Standard Jet DB\n";
     },
     false},
    {"NoTestTable",
     [](const fs::path& data) {
         fs::create_directory(data);
         // A valid database, so what fails here is the query on the absent Test table, not the
         // opening of the file.
         Exec(data / "db1.mdb", "CREATE TABLE Other (name VARCHAR(50))");
     },
     false},
};

class PeopleStart : public testing::TestWithParam<StartCase> {};

TEST_P(PeopleStart, FindsItsFileBesideTheExecutableOrShowsTheExceptionBoxNamingIt) {
    TempFolder home("people-home");
    const Transcript t = StartFromElsewhere(GetParam(), home);
    const fs::path file = home / "Data" / "db1.mdb";
    const std::vector<std::string> lines = dialogLines(t.err);
    // The exit code is 0 in the refused cases as well, so only the dialog lines tell the outcomes
    // apart.
    EXPECT_EQ(t.exitCode, 0) << t.err;
    if (GetParam().Opens) {
        EXPECT_TRUE(lines.empty()) << t.err;
        // Starting the program must leave the stored rows as they were.
        EXPECT_EQ(Stored(file), kThree);
        return;
    }
    // Fatal on a mismatch, because the checks below read lines[0].
    ASSERT_EQ(lines.size(), 1u) << t.err;
    EXPECT_NE(lines[0].find("icon=stop"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    if (GetParam().Missing) {
        // SQLite by default creates a file that is absent when it opens it, so this catches a
        // start that leaves an empty database behind.
        EXPECT_FALSE(fs::exists(file)) << "no empty file in its place";
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, PeopleStart, testing::ValuesIn(kStartCases),
                         [](const auto& info) { return String(info.param.Name); });
}  // namespace
