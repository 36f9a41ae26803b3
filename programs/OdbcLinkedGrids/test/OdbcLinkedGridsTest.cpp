// OdbcLinkedGrids through the data source "Paradox Database": the
// master-detail cases both routes pass, and a start that cannot reach the
// data source, its driver or its database.
#include <filesystem>
#include <fstream>

#include "TabsData.h"
#include "TabsMain.h"
#include "platform/forms/Keys.h"
#include "sampledb/test/MasterDetailCases.h"
#include "testing/ProgramRun.h"
#include "testing/WorkFolder.h"

namespace {
struct OdbcRoute {
    static void Start() {
        Application->CreateForm(Form1);
        Application->CreateForm(DataModule2);
        Form1->Show();
    }
    static void Stop() {
        Free(DataModule2);
        DataModule2 = nullptr;
        Free(Form1);
        Form1 = nullptr;
    }
    static TMasterDetailWindow* Window() { return Form1; }
    static TDataSet* Customers() { return DataModule2->CustomerTable; }
    static TDataSet* Orders() { return DataModule2->OrdersTable; }
};

// The program started with ODBC files of the test's own: what it wrote through the dialog seam.
struct Unreachable {
    const char* name;
    std::string dataSource;  // the section odbc.ini defines
    std::string driverFile;  // "" for the real one
    std::string database;    // "" for the sample database
    std::string named;       // what the message must name ("%" is the work folder)
    std::string state;       // the diagnostic record's state, as the message shows it
};

class UnreachableStart : public testing::TestWithParam<Unreachable> {};

TEST_P(UnreachableStart, ShowsTheExceptionBoxNamingWhatIsMissingAndEndsWithoutAWindow) {
    const Unreachable& c = GetParam();
    WorkFolder folder;
    const std::string dir = folder.Path().string();
    auto fill = [&](std::string s) {
        if (auto at = s.find('%'); at != std::string::npos) s.replace(at, 1, dir);
        return s;
    };
    const std::string database = c.database.empty() ? ResolveAlias("BCDEMOS") : fill(c.database);
    std::ofstream(dir + "/odbc.ini") << "[" << c.dataSource << "]\nDriver=Private\nDatabase=" << database << "\n";
    std::ofstream(dir + "/odbcinst.ini") << "[Private]\nDriver="
                                         << (c.driverFile.empty() ? DESKLAB_SQLITE_ODBC_DRIVER : fill(c.driverFile))
                                         << "\n";
    setenv("ODBCINI", (dir + "/odbc.ini").c_str(), 1);
    setenv("ODBCSYSINI", dir.c_str(), 1);
    setenv("DESKLAB_DIALOGS", "stderr", 1);
    const Transcript t = runRedirected(programPath("OdbcLinkedGrids"), "");
    unsetenv("ODBCINI");
    unsetenv("ODBCSYSINI");
    unsetenv("DESKLAB_DIALOGS");

    EXPECT_EQ(t.exitCode, 0);
    const std::vector<std::string> lines = dialogLines(t.err);
    ASSERT_EQ(lines.size(), 1u) << t.err;
    EXPECT_NE(lines[0].find("icon=stop"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(fill(c.named)), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.state), std::string::npos) << "the ODBC diagnostics are in the message";
    EXPECT_EQ(t.out, "");
    if (!c.database.empty()) {
        EXPECT_FALSE(std::filesystem::exists(database));
    }
}

INSTANTIATE_TEST_SUITE_P(
    OdbcLinkedGrids, UnreachableStart,
    testing::Values(Unreachable{"NoDataSource", "Another Source", "", "", "Paradox Database", "[IM002]"},
                    Unreachable{"NoDriverFile", "Paradox Database", "%/libmissing.so", "", "%/libmissing.so", "[01000]"},
                    Unreachable{"NoDatabaseFile", "Paradox Database", "", "%/missing.db", "%/missing.db", "[HY000]"}),
    [](const testing::TestParamInfo<Unreachable>& info) { return info.param.name; });
}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(OdbcLinkedGrids, MasterDetail, OdbcRoute);
