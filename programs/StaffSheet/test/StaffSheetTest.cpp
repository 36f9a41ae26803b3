// StaffSheet: every employee's name and salary, then once, after the last
// row, the count and the average salary; an empty table prints nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "Unit3.h"
#include "platform/data/Locale.h"
#include "platform/data/Query.h"
#include "platform/forms/Application.h"
#include "platform/reports/PdfOutput.h"
#include "platform/reports/TextMetrics.h"
#include "sampledb/SampleData.h"
#include "testing/DialogRecorder.h"
#include "testing/PdfProbe.h"
#include "testing/ReportProbe.h"
#include "testing/SampleAliases.h"
#include "testing/WorkFolder.h"

namespace {
// Allowed difference, in millimetres, when positions and sizes of bands and their elements are
// compared.
constexpr double kTolerance = 0.01;

// Gives each test its own Form3, so a filter set in one test can't reach the next.
class StaffSheet : public testing::Test {
protected:
    void SetUp() override {
        // The alias must exist before the form does, because building the form already opens the
        // table in BCDEMOS.
        UseSampleAliases();
        // The last argument replaces a value that is already set, so settings in the user's own
        // configuration folder stay out of the tests.
        setenv("XDG_CONFIG_HOME", "/nonexistent/desklab-test", 1);
        Application->CreateForm(Form3);
    }
    void TearDown() override {
        Free(Form3);
        // Form3 is global and would otherwise keep pointing at the freed form.
        Form3 = nullptr;
    }
};

// Salaries in EmpNo order, read straight from the table.
std::vector<double> Salaries() {
    // Without an owner, the query lives on the stack and ends with this function.
    TQuery q(nullptr);
    q.DatabaseName = "BCDEMOS";
    // The order matters: the test below compares these salaries with the report's rows one by one.
    q.SQL->Add("SELECT Salary FROM employee ORDER BY EmpNo");
    q.Open();
    std::vector<double> salaries;
    for (; !q.Eof(); q.Next()) salaries.push_back(q.Fields(0)->AsFloat());
    return salaries;
}

TEST_F(StaffSheet, TheSummaryCountsTheRowsAndAveragesTheSalariesOnceAtTheEnd) {
    const std::vector<double> salaries = Salaries();
    // Stops here if the sample data is incomplete, before the sum is divided by the number of
    // salaries.
    ASSERT_EQ(salaries.size(), size_t(kSampleEmployees));
    double sum = 0;
    for (double s : salaries) sum += s;
    const std::vector<TReportPage> pages = Form3->QuickRep1->Prepare();
    const auto details = BandsOfType(pages, rbDetail);
    ASSERT_EQ(details.size(), salaries.size());
    // Item 0 of a detail band is the last name and item 1 the salary, in the order Design creates
    // them.
    for (size_t i = 0; i < details.size(); ++i) EXPECT_EQ(details[i].Band->Items.at(1).Text, FloatToText(salaries[i]));

    const auto summaries = BandsOfType(pages, rbSummary);
    ASSERT_EQ(summaries.size(), 1u);
    // Pages count from 1, so the last page's number equals the number of pages.
    EXPECT_EQ(summaries[0].Page, int(pages.size()));
    // Comparing addresses works because the found bands point into pages, which must therefore
    // outlive them.
    EXPECT_EQ(&pages.back().Bands.back(), summaries[0].Band);  // after the last row
    const TPlacedBand& summary = *summaries[0].Band;
    // The summary follows the last row without a gap.
    EXPECT_NEAR(summary.Box.Top, details.back().Band->Box.Bottom(), kTolerance);
    // The three items are the line above the totals, the count and the average.
    ASSERT_EQ(summary.Items.size(), 3u);
    EXPECT_EQ(summary.Items[1].Text, std::to_string(salaries.size()));
    EXPECT_EQ(summary.Items[2].Text, FloatToText(sum / double(salaries.size())));
    EXPECT_NE(summary.Items[2].Text.find(','), String::npos);  // the decimal comma of the locale

    // A second production counts afresh.
    const std::vector<TReportPage> pagesAgain = Form3->QuickRep1->Prepare();
    // The pages are kept in a variable of their own because the bands found here point into them.
    const auto again = BandsOfType(pagesAgain, rbSummary);
    EXPECT_EQ(again[0].Band->Items[1].Text, std::to_string(salaries.size()));
}

TEST_F(StaffSheet, TheSummaryElementsMeasureAsDesigned) {
    const std::vector<TReportPage> pages = Form3->QuickRep1->Prepare();
    const TPlacedBand& summary = *BandsOfType(pages, rbSummary).at(0).Band;
    EXPECT_NEAR(summary.Box.Height, 5.29, kTolerance);
    EXPECT_NEAR(summary.Box.Width, 118.27, kTolerance);
    const TPlacedItem& rule = summary.Items[0];
    EXPECT_EQ(rule.Text, " ");
    EXPECT_NEAR(rule.Box.Left - summary.Box.Left, 16.93, kTolerance);
    EXPECT_NEAR(rule.Box.Width, 52.70, kTolerance);
    EXPECT_NEAR(rule.Box.Height, 4.66, kTolerance);
    EXPECT_TRUE(rule.Frame.DrawTop);
    EXPECT_FALSE(rule.Frame.DrawBottom || rule.Frame.DrawLeft || rule.Frame.DrawRight);
    EXPECT_TRUE(rule.Transparent);
    struct Box {
        double left, top;
    };
    // Offsets of the count and the average within the band; item 0 is the line, hence the i + 1
    // below.
    const Box boxes[] = {{16.93, 0.79}, {41.01, 0.79}};
    for (int i = 0; i < 2; ++i) {
        const TPlacedItem& expr = summary.Items[size_t(i + 1)];
        EXPECT_NEAR(expr.Box.Left - summary.Box.Left, boxes[i].left, kTolerance);
        EXPECT_NEAR(expr.Box.Top - summary.Box.Top, boxes[i].top, kTolerance);
        EXPECT_NEAR(expr.Box.Height, 4.50, kTolerance);
        // AutoSize replaces the designed widths of 11.91 and 29.10 with the measured width of the
        // text.
        EXPECT_NEAR(expr.Box.Width, TextWidthMm(expr.Font, expr.Text), 1e-9);  // as wide as its text
        EXPECT_FALSE(expr.Transparent);
    }
}

TEST_F(StaffSheet, ThePdfEndsWithTheCountAndTheAverage) {
    WorkFolder folder("staffsheet-pdf");
    const std::vector<TReportPage> pages = Form3->QuickRep1->Prepare();
    WriteReportPdf(pages, "staff.pdf", "staff");
    const PdfInfo info = ReadPdfInfo("staff.pdf");
    EXPECT_EQ(info.Pages, int(pages.size()));
    for (const PdfFont& font : PdfFonts("staff.pdf")) EXPECT_TRUE(font.Embedded) << font.Name;
    const std::vector<std::string> texts = PdfPageTexts("staff.pdf");
    const TPlacedBand& summary = *BandsOfType(pages, rbSummary).at(0).Band;
    const std::string& last = texts.back();
    const size_t count = last.find(summary.Items[1].Text);
    ASSERT_NE(count, std::string::npos) << last;
    // Searching from the count's position shows that the average comes after it in the page's
    // text.
    EXPECT_NE(last.find(summary.Items[2].Text, count), std::string::npos) << last;
    // Writing i + 1 on the left leaves out the last page and avoids the wraparound that size() - 1
    // would give for an empty list.
    for (size_t i = 0; i + 1 < texts.size(); ++i) EXPECT_EQ(texts[i].find(summary.Items[2].Text), std::string::npos);
}

TEST_F(StaffSheet, AnEmptyTablePrintsNothingAndSaysSo) {
    WorkFolder folder("staffsheet-empty");
    // Design has already switched filtering on, so setting the condition is enough; no sample
    // salary is negative, so no row is left.
    Form3->Table1->SetFilter("Salary < 0");
    ASSERT_TRUE(Form3->Table1->IsEmpty());
    EXPECT_TRUE(Form3->QuickRep1->Prepare().empty());
    DialogRecorder dialogs;
    Application->Dispatch([] { Form3->Button1->Click(); });
    EXPECT_EQ(Form3->QuickRep1->PreviewWindow(), nullptr);
    Application->Dispatch([] { Form3->Button2->Click(); });
    // One box for the preview click and one for the print click.
    ASSERT_EQ(dialogs.Dialogs().size(), 2u);
    for (const TDialogRequest& box : dialogs.Dialogs()) {
        EXPECT_EQ(box.Text, "Нет данных для отчета");
        EXPECT_EQ(box.Caption, "Отчет по Служащим");
        EXPECT_EQ(box.Flags, MB_OK | MB_ICONINFORMATION);
    }
    // Neither click may leave a file behind when there is nothing to report.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(StaffSheet, TheWindowHoldsTheReportAndTwoButtons) {
    EXPECT_EQ(Form3->Caption(), " StaffSheet -- Отчет по таблице Служащие");
    // The design sets the outer size: 614 less 8 for the borders leaves 606, and 240 less 27 for
    // borders and caption leaves 213.
    EXPECT_EQ(Form3->ClientWidth(), 614 - 8);
    EXPECT_EQ(Form3->ClientHeight(), 240 - 27);
    EXPECT_EQ(Form3->Left(), 254);
    EXPECT_EQ(Form3->QuickRep1->BoundsRect(), Bounds(0, 0, 485, 132));
    EXPECT_EQ(Form3->Button1->BoundsRect(), Bounds(24, 176, 88, 24));
    EXPECT_EQ(Form3->Button2->BoundsRect(), Bounds(128, 176, 88, 24));
    EXPECT_EQ(Form3->Button1->Caption(), "Просмотр");
    EXPECT_EQ(Form3->Button2->Caption(), "Печать");
    EXPECT_TRUE(Form3->Table1->Active());
    EXPECT_TRUE(Form3->Table1->Filtered());  // with no condition: every employee is reported
    EXPECT_EQ(Form3->Table1->Filter(), "");
}

// Needs no fixture, since the whole program is run and judged by its error output and exit code.
TEST(StaffSheetProgram, AMissingTableShowsTheExceptionBoxAndNoWindow) {
    const Transcript t = RunWithoutTable("StaffSheet", "employee");
    const std::vector<std::string> lines = dialogLines(t.err);
    // Exactly one dialog may be logged; a failure prints the full error output.
    ASSERT_EQ(lines.size(), 1u) << t.err;
    EXPECT_NE(lines[0].find("icon=stop"), std::string::npos) << lines[0];
    // The dialog alone reports the missing table, and the exit code stays 0.
    EXPECT_EQ(t.exitCode, 0);
}

}  // namespace
