// CustomerSheet's report over a hundred thousand customers: the time to lay
// out a page beside the sample table's; the time from "Просмотр" to the
// preview's first page beside a one-page report's (goal: at most 1.2 times);
// and the pages per second written to PDF. Prints its figures and the goals.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Unit1.h"
#include "bench/data/Timing.h"
#include "platform/forms/Application.h"
#include "platform/reports/PdfOutput.h"
#include "platform/reports/PreviewWindow.h"

namespace {
constexpr int kRepeats = 7;
constexpr double kPreviewGoal = 1.2;

struct LayoutFigures {
    int pages;
    double seconds;
};

LayoutFigures LayOut(const std::string& database, int repeats) {
    UseDatabase(database);
    Application->CreateForm(Form1);
    std::vector<double> times;
    int pages = 0;
    for (int i = 0; i < repeats; ++i) times.push_back(Seconds([&] { pages = int(Form1->QuickRep1->Prepare().size()); }));
    Free(Form1);
    Form1 = nullptr;
    return {pages, Median(times)};
}

// From the click on "Просмотр" to the preview showing its first page drawn.
double FirstPreviewPage(const std::string& database) {
    UseDatabase(database);
    Application->CreateForm(Form1);
    Form1->Show();
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        times.push_back(Seconds([] {
            Form1->Button1->Click();
            Application->ProcessMessages();
        }));
        if (!Form1->QuickRep1->PreviewWindow() || Form1->QuickRep1->PreviewWindow()->PagesDrawn() != 1) {
            std::fprintf(stderr, "the preview did not show its first page\n");
            std::exit(1);
        }
    }
    Free(Form1);
    Form1 = nullptr;
    return Median(times);
}

double PdfPagesPerSecond(const std::string& database, int* pages) {
    UseDatabase(database);
    Application->CreateForm(Form1);
    const std::vector<TReportPage> laidOut = Form1->QuickRep1->Prepare();
    const auto file = RunFolder::Path() / "report.pdf";
    const double seconds = Seconds([&] { WriteReportPdf(laidOut, file.string(), "bench"); });
    Free(Form1);
    Form1 = nullptr;
    *pages = int(laidOut.size());
    return laidOut.size() / seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s sample.db customers100k.db customers2.db\n", argv[0]);
        return 2;
    }
    RunHeadless();
    const std::string sample = argv[1], large = argv[2], onePage = argv[3];
    TApplication application(argc, argv);

    const LayoutFigures small = LayOut(sample, kRepeats);
    const LayoutFigures big = LayOut(large, 1);
    std::printf("layout, sample table: %d pages in %.2f ms, %.1f us a page\n", small.pages, small.seconds * 1e3,
                small.seconds / small.pages * 1e6);
    std::printf("layout, %d pages: %.2f s, %.1f us a page (%.2f times the sample's)\n", big.pages, big.seconds,
                big.seconds / big.pages * 1e6, (big.seconds / big.pages) / (small.seconds / small.pages));

    const double one = FirstPreviewPage(onePage);
    const double many = FirstPreviewPage(large);
    std::printf("preview's first page: one-page report %.2f ms, %d-page report %.2f ms: %.2f times (goal: at most %.1f)\n",
                one * 1e3, big.pages, many * 1e3, many / one, kPreviewGoal);

    int pages = 0;
    const double rate = PdfPagesPerSecond(large, &pages);
    std::printf("PDF: %d pages at %.0f pages a second\n", pages, rate);
    return 0;
}
