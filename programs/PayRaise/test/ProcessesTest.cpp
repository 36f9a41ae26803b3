// PayRaise beside other processes on a large generated database in WAL mode:
// ColumnOrder, a process of its own, shows the first screen of the
// employees (its cursor unfinished, its snapshot held) while PayRaise raises
// every salary, and the raise neither waits nor fails; PayRaise killed with
// SIGKILL during a raise leaves every salary raised or none. The same two
// over the large tables on a private PostgreSQL server, where ColumnOrder's
// open cursor holds a read transaction of its own.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "Query6.h"
#include "platform/forms/Application.h"
#include "sampledb/SampleData.h"
#include "testing/DialogRecorder.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"
#include "testing/PostgresServer.h"
#include "testing/ProgramRun.h"
#include "testing/WorkFolder.h"

extern char** environ;

namespace {
constexpr int kEmployees = 300000;

std::string ReadAll(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// A large database of the test's own under the alias BCDEMOS, and a copy of
// it as it was, to compare salaries with.
class LargeDatabase : public testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", "/nonexistent/desklab-test", 1);
        path = (folder.Path() / "large.db").string();
        WriteLargeDatabase(path, {kEmployees, 10, 10});
        std::filesystem::copy_file(path, folder.Path() / "before.db");
        std::ofstream(folder.Path() / "aliases") << "BCDEMOS = large.db\n";
        setenv("DESKLAB_ALIASES", (folder.Path() / "aliases").c_str(), 1);
    }
    void TearDown() override { unsetenv("DESKLAB_ALIASES"); }

    // Rows whose salary is as it was, and rows raised by `percent`.
    std::pair<long long, long long> KeptAndRaised(int percent) const {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, ("ATTACH '" + (folder.Path() / "before.db").string() + "' AS old").c_str(), nullptr, nullptr,
                     nullptr);
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = "SELECT sum(e.Salary = o.Salary), sum(e.Salary = o.Salary + (o.Salary * " +
                                std::to_string(percent) +
                                ") / 100) FROM employee e JOIN old.employee o USING (EmpNo)";
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        sqlite3_step(stmt);
        const std::pair<long long, long long> counts = {sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1)};
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return counts;
    }
    std::string IntegrityCheck() const {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
        sqlite3_step(stmt);
        const std::string result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return result;
    }

    WorkFolder folder{"desklab-payraise"};
    std::string path;
};

// Whether a process holds one of the WAL read marks of the database's
// shared-memory file: it is then inside a read transaction.
bool HoldsReadMark(pid_t pid, const std::string& shmPath) {
    struct stat shm {};
    if (stat(shmPath.c_str(), &shm) != 0) return false;
    std::istringstream locks(ReadAll("/proc/locks"));
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, device;
        long owner = 0;
        long long start = 0, end = 0;
        fields >> number >> kind >> advisory >> mode >> owner >> device >> start >> end;
        const auto inode = std::stoull(device.substr(device.rfind(':') + 1));
        // The read marks are the bytes 123 to 127 of the file's lock area.
        if (owner == pid && inode == shm.st_ino && start >= 123 && start <= 127) return true;
    }
    return false;
}

pid_t Spawn(const std::vector<std::string>& command, const std::string& out, const std::string& err) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) throw std::runtime_error("cannot start " + command[0]);
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Types the limit and the percentage into PayRaise's window and clicks the
// button; the boxes it showed.
std::vector<String> RaiseInWindow(const char* limit, const char* percent) {
    Application->CreateForm(Form6);
    Form6->Show();
    DialogRecorder dialogs;
    Form6->Edit1->SetFocus();
    Application->ProcessMessages();
    TypeText(limit);
    Form6->Edit2->SetFocus();
    Application->ProcessMessages();
    TypeText(percent);
    ClickAt(Form6->Button1, 10, 10);
    Free(Form6);
    Form6 = nullptr;
    return dialogs.Texts();
}

TEST_F(LargeDatabase, ColumnOrderShowingTheEmployeesDoesNotHoldUpARaise) {
    setenv("DESKLAB_DIALOGS", "stderr", 1);
    const std::string err = (folder.Path() / "columnorder.err").string();
    const pid_t reader = Spawn({programPath("ColumnOrder")}, (folder.Path() / "columnorder.out").string(), err);
    unsetenv("DESKLAB_DIALOGS");
    // Until ColumnOrder reads its first screen, inside its snapshot.
    while (!HoldsReadMark(reader, path + "-shm")) {
        int status = 0;
        ASSERT_EQ(waitpid(reader, &status, WNOHANG), 0) << "ColumnOrder ended:\n" << ReadAll(err);
        usleep(10000);
    }

    const std::vector<String> boxes = RaiseInWindow("1000000", "10");
    EXPECT_TRUE(boxes.empty()) << boxes[0];

    EXPECT_TRUE(HoldsReadMark(reader, path + "-shm"));  // it read on, in its snapshot, all along
    kill(reader, SIGTERM);
    WaitFor(reader);
    EXPECT_TRUE(dialogLines(ReadAll(err)).empty()) << ReadAll(err);
    EXPECT_EQ(KeptAndRaised(10), std::make_pair(0LL, static_cast<long long>(kEmployees)));
}

TEST_F(LargeDatabase, PayRaiseKilledDuringARaiseLeavesEverySalaryRaisedOrNone) {
    const char* driver = std::getenv("DESKLAB_PAYRAISE_DRIVER");
    ASSERT_NE(driver, nullptr);
    const std::string out = (folder.Path() / "driver.out").string();
    const std::string wal = path + "-wal";
    const pid_t raiser = Spawn({driver, "1000000", "10"}, out, (folder.Path() / "driver.err").string());
    // Once the click is on its way, until the update writes pages to the log.
    while (ReadAll(out).find("raising") == std::string::npos) {
        int status = 0;
        ASSERT_EQ(waitpid(raiser, &status, WNOHANG), 0) << "the driver ended before its click";
        usleep(1000);
    }
    // The log can vanish at any moment: the last connection to close removes it.
    const auto logSize = [&wal] {
        std::error_code gone;
        const auto size = std::filesystem::file_size(wal, gone);
        return gone ? 0 : size;
    };
    const auto logged = logSize();
    for (int status = 0; waitpid(raiser, &status, WNOHANG) == 0;) {
        if (logSize() > logged) {
            kill(raiser, SIGKILL);
            break;
        }
        usleep(200);
    }
    WaitFor(raiser);

    const auto [kept, raised] = KeptAndRaised(10);
    EXPECT_TRUE((kept == kEmployees && raised == 0) || (kept == 0 && raised == kEmployees))
        << kept << " salaries as they were, " << raised << " raised";
    EXPECT_EQ(IntegrityCheck(), "ok");
}

// The large tables on a private server under the alias BCDEMOS, and the
// salaries as they were in a table of their own beside them.
class LargeDatabaseOnServer : public testing::Test {
protected:
    static constexpr int kServerEmployees = 100000;

    void SetUp() override {
        if (!PostgresServer::Available())
            GTEST_SKIP() << "the PostgreSQL server is not installed (scripts/install-deps installs it)";
        setenv("XDG_CONFIG_HOME", "/nonexistent/desklab-test", 1);
        server.emplace("large");
        WriteLargeDatabase(server->ConnectionString(), {kServerEmployees, 10, 10, 10});
        server->Exec("CREATE TABLE before AS SELECT \"EmpNo\", \"Salary\" FROM employee");
        aliases = (server->Folder() / "aliases").string();
        std::ofstream(aliases) << "BCDEMOS = " << server->ConnectionString() << "\n";
        setenv("DESKLAB_ALIASES", aliases.c_str(), 1);
    }
    void TearDown() override { unsetenv("DESKLAB_ALIASES"); }

    // Rows whose salary is as it was, and rows raised by `percent`, as the
    // update computes them.
    std::pair<long long, long long> KeptAndRaised(int percent) const {
        const std::string joined = " FROM employee e JOIN before o USING (\"EmpNo\")";
        const std::string raised =
            "o.\"Salary\" + (o.\"Salary\" * " + std::to_string(percent) + ") / 100";
        return {std::stoll(server->Scalar("SELECT count(*)" + joined + " WHERE e.\"Salary\" = o.\"Salary\"")),
                std::stoll(server->Scalar("SELECT count(*)" + joined + " WHERE e.\"Salary\" = " + raised))};
    }
    // Server processes of other connections, by what they are doing.
    long long Sessions(const std::string& condition) const {
        return std::stoll(server->Scalar("SELECT count(*) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND " +
                                         condition));
    }
    // Whether some connection holds a read lock on the employees: a reader's open transaction.
    bool EmployeesRead() const {
        return std::stoll(server->Scalar("SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation"
                                         " WHERE c.relname = 'employee' AND l.mode = 'AccessShareLock'"
                                         " AND l.pid <> pg_backend_pid()")) > 0;
    }

    std::optional<PostgresServer> server;
    std::string aliases;
};

TEST_F(LargeDatabaseOnServer, ColumnOrderShowingTheEmployeesDoesNotHoldUpARaise) {
    RunningProgram reader(programPath("ColumnOrder"), {"DESKLAB_DIALOGS=stderr"});
    // Until ColumnOrder reads its first screen, inside its transaction.
    while (!EmployeesRead()) {
        ASSERT_TRUE(reader.Running()) << "ColumnOrder ended:\n" << reader.Wait().err;
        usleep(10000);
    }

    const std::vector<String> boxes = RaiseInWindow("1000000", "10");
    EXPECT_TRUE(boxes.empty()) << boxes[0];

    EXPECT_TRUE(EmployeesRead());  // it read on, in its snapshot, all along
    EXPECT_TRUE(reader.Running());
    reader.Stop(SIGTERM);
    EXPECT_TRUE(dialogLines(reader.Error()).empty()) << reader.Error();
    EXPECT_EQ(KeptAndRaised(10), std::make_pair(0LL, static_cast<long long>(kServerEmployees)));
}

TEST_F(LargeDatabaseOnServer, PayRaiseKilledDuringARaiseLeavesEverySalaryRaisedOrNone) {
    const char* driver = std::getenv("DESKLAB_PAYRAISE_DRIVER");
    ASSERT_NE(driver, nullptr);
    const std::string updating = "state = 'active' AND query LIKE 'UPDATE%'";
    const pid_t raiser = Spawn({driver, "1000000", "10"}, (server->Folder() / "driver.out").string(),
                               (server->Folder() / "driver.err").string());
    // Once the server runs the update.
    for (int status = 0; Sessions(updating) == 0; usleep(1000))
        ASSERT_EQ(waitpid(raiser, &status, WNOHANG), 0) << "the driver ended before the server ran its update";
    kill(raiser, SIGKILL);
    WaitFor(raiser);
    // Until the server has ended the dead client's session, its transaction
    // committed whole or rolled back.
    while (Sessions("backend_type = 'client backend'") > 0) usleep(1000);

    const auto [kept, raised] = KeptAndRaised(10);
    EXPECT_TRUE((kept == kServerEmployees && raised == 0) || (kept == 0 && raised == kServerEmployees))
        << kept << " salaries as they were, " << raised << " raised";
}
}  // namespace
