// FreeSql in its window over the sample on a private PostgreSQL server: the
// server's errors reach the user as the boxes of the SQL error display, each
// with its SQLSTATE and the server's words, and a server stopped under the
// running program is a clear box after which a later click reconnects.
#include <gtest/gtest.h>

#include <memory>

#include "FreeSqlWindow.h"
#include "Query3.h"
#include "platform/forms/Application.h"
#include "sampledb/SampleData.h"
#include "testing/DialogRecorder.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"
#include "testing/SampleServer.h"

namespace {
class FreeSqlOnServer : public FreeSqlWindow {
protected:
    static void SetUpTestSuite() {
        if (!PostgresServer::Available()) return;
        server_ = std::make_unique<SampleServer>();
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        if (!server_) GTEST_SKIP() << "the PostgreSQL server is not installed (scripts/install-deps installs it)";
        setenv("DESKLAB_ALIASES", server_->AliasesFile().c_str(), 1);
        FreeSqlWindow::SetUp();
    }
    void TearDown() override {
        FreeSqlWindow::TearDown();
        unsetenv("DESKLAB_ALIASES");
    }

    static PostgresServer& Server() { return server_->Server(); }

private:
    static inline std::unique_ptr<SampleServer> server_;
};

struct ServerError {
    const char* what;
    const char* text;
    std::vector<String> boxes;  // the dialogs' texts, in order
};

TEST_F(FreeSqlOnServer, EachServerErrorIsShownAsItsBoxesWithStateAndMessage) {
    const std::vector<ServerError> cases = {
        {"a syntax error", "SELECT * FROM Employee WHERE Salary >>",
         {"Ошибка в тексте запроса SQL", "[42601] syntax error at end of input", "Строка 1, позиция 39 запроса"}},
        // FRM is read as the column's new name: the error is one word later.
        {"a syntax error on the second line", "SELECT LastName\nFRM Employee",
         {"Ошибка в тексте запроса SQL", "[42601] syntax error at or near \"Employee\"", "Строка 2, позиция 5 запроса"}},
        {"an unknown table", "SELECT * FROM Nowhere",
         {"Таблица не найдена: nowhere", "[42P01] relation \"nowhere\" does not exist", "Строка 1, позиция 15 запроса"}},
        {"a unique violation", "INSERT INTO Country (Name) VALUES ('Canada')",
         {"Нарушение уникальности ключа: Key (\"Name\")=(Canada) already exists.",
          "[23505] duplicate key value violates unique constraint \"Country_pkey\"",
          "Key (\"Name\")=(Canada) already exists."}},
    };
    DialogRecorder dialogs;
    for (const ServerError& c : cases) {
        Run("SELECT Name FROM Country");  // a result on the screen first
        ASSERT_TRUE(Form3->Query3->Active()) << c.what;
        dialogs.Clear();
        Run(c.text);
        EXPECT_EQ(dialogs.Texts(), c.boxes) << c.what;
        for (const TDialogRequest& box : dialogs.Dialogs()) {
            EXPECT_EQ(box.Caption, " SQL Error") << c.what;
            EXPECT_EQ(box.Flags, MB_OK) << c.what;
        }
        EXPECT_FALSE(Form3->Query3->Active()) << c.what;
        EXPECT_EQ(Form3->DBGrid1->RowsShown(), 0) << c.what;
    }
    EXPECT_EQ(Server().Scalar("SELECT count(*) FROM \"Country\" WHERE \"Name\" = 'Canada'"), "1");
}

TEST_F(FreeSqlOnServer, AServerStoppedUnderTheProgramIsAClearBoxAndALaterClickReconnects) {
    Run("SELECT Name FROM Country");
    ASSERT_TRUE(Form3->Query3->Active());
    DialogRecorder dialogs;
    Server().Stop();
    Run("SELECT LastName FROM Employee");
    // The engine's words naming the alias, then libpq's.
    ASSERT_EQ(dialogs.Dialogs().size(), 2u);
    const String lost = dialogs.Texts()[0];
    EXPECT_EQ(lost.rfind("Не удаётся открыть базу данных: ", 0), 0u) << lost;
    EXPECT_NE(lost.find("dbname=bcdemos (BCDEMOS)"), String::npos) << lost;
    const String words = dialogs.Texts()[1];
    EXPECT_EQ(words.rfind("server closed the connection unexpectedly", 0), 0u) << words;
    EXPECT_EQ(words.find("server closed the connection unexpectedly", 1), String::npos) << "said twice: " << words;
    for (const TDialogRequest& box : dialogs.Dialogs()) EXPECT_EQ(box.Caption, " SQL Error");
    EXPECT_FALSE(Form3->Query3->Active());
    EXPECT_TRUE(Form3->Visible());  // the program goes on

    Server().Start();
    dialogs.Clear();
    Run("SELECT LastName FROM Employee");
    EXPECT_TRUE(dialogs.Dialogs().empty()) << (dialogs.Texts().empty() ? "" : dialogs.Texts()[0]);
    ASSERT_TRUE(Form3->Query3->Active());
    EXPECT_EQ(Form3->Query3->RecordCount(), kSampleEmployees);
}
}  // namespace
