// FreeSql: "SELECT * FROM Employee" typed and run over a million generated
// employees, to the grid's first painted screen, beside the same over 50.
// Prints its figures and the goal.
#include <QWidget>
#include <cstdio>

#include "Query3.h"
#include "Timing.h"
#include "platform/forms/Application.h"
#include "platform/forms/BitBtn.h"
#include "platform/forms/internal/FormsNative.h"

namespace {
constexpr int kRepeats = 31;

double FirstScreen(const std::string& database) {
    UseDatabase(database);
    std::vector<double> times;
    // The first round fills the caches that stay for the run; it is not counted.
    for (int i = -1; i < kRepeats; ++i) {
        Application->CreateForm(Form3);
        Form3->Show();
        Form3->Memo1->Lines->Add("SELECT * FROM Employee");
        FormsNative::Handle(*Form3->DBGrid1)->grab();
        const double seconds = Seconds([] {
            Form3->Button1->Click();
            FormsNative::Handle(*Form3->DBGrid1)->grab();
        });
        if (i >= 0) times.push_back(seconds);
        Free(Form3);
        Form3 = nullptr;
    }
    return Median(times);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <million-row database> <50-row database>\n", argv[0]);
        return 2;
    }
    RunHeadless();
    TApplication application(argc, argv);
    const double large = FirstScreen(argv[1]);
    const double few = FirstScreen(argv[2]);
    std::printf("FreeSql: SELECT * FROM Employee\n");
    std::printf("  first screen, 1,000,000 rows: %8.3f ms\n", large * 1e3);
    std::printf("  first screen, 50 rows:        %8.3f ms\n", few * 1e3);
    std::printf("goals:\n");
    std::printf("  first screen <= 1.2 x the 50-row case: %.2f x  %s\n", large / few, Verdict(large <= 1.2 * few));
    return 0;
}
