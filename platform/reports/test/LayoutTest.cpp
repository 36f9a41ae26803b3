// The layout as data: columns filled top to bottom, then the next column,
// then a new page; headings at every column's head; the title once; the
// summary after the last row; expressions; bands too tall for any column;
// empty data with print-if-empty on and off; paper sizes.
#include <gtest/gtest.h>

#include "platform/data/Locale.h"
#include "platform/reports/ReportProducer.h"
#include "platform/reports/test/ReportFixture.h"

namespace {

class Layout : public testing::Test, public ReportFixture {};

// The printable height runs from 5 to 25 mm. On page 1 rows start at 14 and 19, and a third would
// end at 29, so the next column begins. The title spans the full width, so columns 2 and 3 also
// start below it, at 10. Page 2 has no title: its heading ends at 9, and after the one row left
// the summary fits in the same column.
TEST_F(Layout, BandsFillEachColumnThenTheNextThenANewPage) {
    Expr(summary, "COUNT");
    // Page 1: the title, then in each of three columns the heading and two
    // rows; page 2: the heading, the last row and the summary.
    const String expected =
        "page 1 column 1 title at 5.00 5.00 size 90.00 x 5.00\n"
        "  text \"Staff\" at 6.00 5.00 size 20.00 x 4.00\n"
        "page 1 column 1 column-header at 5.00 10.00 size 28.57 x 4.00\n"
        "  text \"Name\" at 6.00 10.00 size 20.00 x 4.00\n"
        "page 1 column 1 detail row 1 at 5.00 14.00 size 28.57 x 5.00\n"
        "  text \"Novak\" at 6.00 14.00 size 20.00 x 4.00\n"
        "page 1 column 1 detail row 2 at 5.00 19.00 size 28.57 x 5.00\n"
        "  text \"Yates\" at 6.00 19.00 size 20.00 x 4.00\n"
        "page 1 column 2 column-header at 35.58 10.00 size 28.57 x 4.00\n"
        "  text \"Name\" at 36.58 10.00 size 20.00 x 4.00\n"
        "page 1 column 2 detail row 3 at 35.58 14.00 size 28.57 x 5.00\n"
        "  text \"Lindqvist\" at 36.58 14.00 size 20.00 x 4.00\n"
        "page 1 column 2 detail row 4 at 35.58 19.00 size 28.57 x 5.00\n"
        "  text \"Jarvis\" at 36.58 19.00 size 20.00 x 4.00\n"
        "page 1 column 3 column-header at 66.15 10.00 size 28.57 x 4.00\n"
        "  text \"Name\" at 67.15 10.00 size 20.00 x 4.00\n"
        "page 1 column 3 detail row 5 at 66.15 14.00 size 28.57 x 5.00\n"
        "  text \"Fonseca\" at 67.15 14.00 size 20.00 x 4.00\n"
        "page 1 column 3 detail row 6 at 66.15 19.00 size 28.57 x 5.00\n"
        "  text \"Whitlow\" at 67.15 19.00 size 20.00 x 4.00\n"
        "page 2 column 1 column-header at 5.00 5.00 size 28.57 x 4.00\n"
        "  text \"Name\" at 6.00 5.00 size 20.00 x 4.00\n"
        "page 2 column 1 detail row 7 at 5.00 9.00 size 28.57 x 5.00\n"
        "  text \"Lorne\" at 6.00 9.00 size 20.00 x 4.00\n"
        "page 2 column 1 summary at 5.00 14.00 size 28.57 x 5.00\n"
        "  text \"7\" at 6.00 14.00 size 20.00 x 4.00\n";
    EXPECT_EQ(DumpPages(report->Prepare()), expected);
}

// Layout runs strictly in page order, so asking for page 0 completes one page and asking for page
// 2 completes the two before it as needed.
TEST_F(Layout, AProducerHandsOutPagesAsTheyAreAskedFor) {
    AddEmployees(60);  // 67 rows: 6 on the first page, 9 on each other
    TReportProducer producer(*report);
    EXPECT_EQ(producer.PagesReady(), 0);
    ASSERT_TRUE(producer.HasPage(0));
    EXPECT_EQ(producer.PagesReady(), 1);
    EXPECT_FALSE(producer.Done());
    ASSERT_TRUE(producer.HasPage(2));
    EXPECT_EQ(producer.PagesReady(), 3);
    // Row counts from 0 here, although the dump prints it from 1: the first two pages hold rows 0
    // to 14, so the third opens with 15.
    EXPECT_EQ(producer.Page(2).Bands[1].Row, 6 + 9);  // after the heading, the row that opens page 3
    producer.Finish();
    EXPECT_TRUE(producer.Done());
    // Adding 8 before dividing by 9 rounds up: the 61 rows after page 1 give 69 / 9 = 7 pages, 8
    // in total. The last of them holds 7 rows, which leaves room for the summary.
    EXPECT_EQ(producer.PagesReady(), 1 + (67 - 6 + 8) / 9);
    EXPECT_FALSE(producer.HasPage(producer.PagesReady()));
    EXPECT_FALSE(producer.Step());
    // What a producer made equals what Prepare makes in one go.
    EXPECT_EQ(DumpPages(producer.Pages()), DumpPages(report->Prepare()));
}

// In a single column, page 1 has 11 mm left under its heading and a later page has 16. Neither
// holds 40 mm, but the band still moves on because a fresh page offers more room; there it is
// placed regardless, or the layout could not advance.
TEST_F(Layout, ABandTallerThanAnyColumnStandsAloneAtTheTopOfOne) {
    report->Page.Columns = 1;
    detail->Height = 40;  // the page holds 20
    const std::vector<TReportPage> pages = report->Prepare();
    // Nothing fits under the title; every row on a page of its own, and the
    // summary, with no room left under the last row, on one more.
    ASSERT_EQ(pages.size(), 1u + 7 + 1);
    EXPECT_EQ(pages[0].Bands.size(), 2u);
    // The first page has no row and the last has the summary instead, so both are left out; page i
    // in between carries row i - 1.
    for (size_t i = 1; i + 1 < pages.size(); ++i) {
        ASSERT_GE(pages[i].Bands.size(), 2u);
        EXPECT_EQ(pages[i].Bands[0].Type, rbColumnHeader);
        EXPECT_EQ(pages[i].Bands[1].Type, rbDetail);
        EXPECT_EQ(pages[i].Bands[1].Row, int(i) - 1);
        // The 5 mm top margin plus the 4 mm heading.
        EXPECT_DOUBLE_EQ(pages[i].Bands[1].Box.Top, 5 + 4);
    }
    ASSERT_EQ(pages.back().Bands.size(), 2u);
    EXPECT_EQ(pages.back().Bands[1].Type, rbSummary);
}

// A filter that no row passes empties the table without touching its data. The layout then goes
// from the heading straight to the summary, where the average of no values must print 0 and not
// fail on a division by zero.
TEST_F(Layout, AnEmptyTablePrintsTheFrameOnlyWhenAskedTo) {
    Expr(summary, "COUNT");
    Expr(summary, "AVERAGE(Salary)", 10);
    table->SetFilter("Salary < 0");
    table->SetFiltered(true);
    ASSERT_TRUE(table->IsEmpty());
    report->PrintIfEmpty = true;
    const std::vector<TReportPage> pages = report->Prepare();
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].Bands.size(), 3u);
    EXPECT_EQ(pages[0].Bands[0].Type, rbTitle);
    EXPECT_EQ(pages[0].Bands[1].Type, rbColumnHeader);
    EXPECT_EQ(pages[0].Bands[2].Type, rbSummary);
    EXPECT_EQ(pages[0].Bands[2].Items[0].Text, "0");
    EXPECT_EQ(pages[0].Bands[2].Items[1].Text, "0");
    // The same empty table must now give no page, not a blank one.
    report->PrintIfEmpty = false;
    EXPECT_TRUE(report->Prepare().empty());
}

struct Aggregate {
    const char* expression;
    String text;
};

// Seven salaries add up to 224224.94, and an eighth row has a null one. COUNT counts rows and
// gives 8, while AVERAGE divides by the 7 values present, about 32032.13. MIN is 0 because of a
// real salary of 0, so it is the average that shows nulls are not read as zeros.
TEST_F(Layout, ExpressionsAggregateTheRowsPrintedLeavingNullsOut) {
    // The row is inserted by SQL and not through the table, which is reopened to read it.
    table->Close();
    db.Exec("INSERT INTO employee VALUES (20, 'Null', 'Sal', '1991-01-01', NULL)");
    table->Open();
    const double sum = 40000 + 55500 + 25050 + 25050 + 0 + 33292.94 + 45332;
    // The last two cases show that letter case and blanks around the names and brackets make no
    // difference.
    const Aggregate cases[] = {
        {"COUNT", "8"},
        {"SUM(Salary)", FloatToText(sum)},
        {"AVERAGE(Salary)", FloatToText(sum / 7)},
        {"MIN(Salary)", "0"},
        {"MAX(Salary)", "55500"},
        {"  average ( Salary ) ", FloatToText(sum / 7)},
        {"count", "8"},
    };
    for (const Aggregate& c : cases) {
        TQRExpr* expr = Expr(summary, c.expression);
        const std::vector<TReportPage> pages = report->Prepare();
        EXPECT_EQ(pages.back().Bands.back().Items.back().Text, c.text) << c.expression;
        // The element is removed before the next one is added, so the last item of the last band
        // is again the one under test.
        delete expr;
    }
}

// The total takes a row in before that row's band prints, so the first detail shows 1 and not 0.
// With ResetAfterPrint the value is cleared after printing, and each row counts just itself.
TEST_F(Layout, ARunningCountInTheDetailIncludesItsRowOrRestartsAfterEachPrint) {
    TQRExpr* running = Expr(detail, "COUNT", 22);
    const auto texts = [&] {
        std::vector<String> out;
        for (const TReportPage& page : report->Prepare())
            for (const TPlacedBand& band : page.Bands)
                if (band.Type == rbDetail) out.push_back(band.Items.back().Text);
        return out;
    };
    EXPECT_EQ(texts(), (std::vector<String>{"1", "2", "3", "4", "5", "6", "7"}));
    // The second production must start with totals of its own: a count carried over from the first
    // would open it with 8.
    running->ResetAfterPrint = true;
    EXPECT_EQ(texts(), (std::vector<String>{"1", "1", "1", "1", "1", "1", "1"}));
}

// COUNT accepts no field while SUM needs one, and a blank inside a field name is refused although
// blanks around it are accepted.
TEST_F(Layout, ExpressionsTheEngineCannotEvaluateAreRefusedByName) {
    for (const char* text : {"MEDIAN(Salary)", "SUM()", "SUM(Salary", "COUNT(Salary)", "SUM(Sal ary)", ""}) {
        TQRExpr expr(nullptr);
        try {
            expr.SetExpression(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const EQRExprError& e) {
            EXPECT_EQ(e.Message(), String("Неизвестное выражение отчета: ") + text);
        }
        EXPECT_EQ(expr.Expression(), "");  // left as it was
    }
}

// Assigning the wrong name raises nothing; the error comes out of the production, which must pass
// it on to the caller.
TEST_F(Layout, AFieldThatIsNotThereFailsTheProductionByName) {
    name->DataField = "Nickname";
    try {
        report->Prepare();
        ADD_FAILURE() << "produced";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("Nickname"), String::npos) << e.Message();
    }
}

struct Paper {
    TQRPaperSize size;
    TPrinterOrientation orientation;
    double width, length;
};

// Landscape swaps width and length and does not sort them by size: the custom paper is 100 by 30
// in portrait, already wider than long, and turns into 30 by 100.
TEST_F(Layout, PaperSizesAndOrientationGiveThePage) {
    const Paper papers[] = {
        {A4, poPortrait, 210, 297},      {A4, poLandscape, 297, 210},  {Letter, poPortrait, 215.9, 279.4},
        {Letter, poLandscape, 279.4, 215.9}, {Custom, poPortrait, 100, 30}, {Custom, poLandscape, 30, 100},
    };
    for (const Paper& p : papers) {
        report->Page.PaperSize = p.size;
        report->Page.Orientation = p.orientation;
        const TReportPage page = report->Prepare().front();
        EXPECT_DOUBLE_EQ(page.Width, p.width) << p.size << " " << p.orientation;
        EXPECT_DOUBLE_EQ(page.Length, p.length) << p.size << " " << p.orientation;
        // The left and right margins take 5 mm each.
        EXPECT_DOUBLE_EQ(report->Page.PrintableWidth(), p.width - 10);
    }
}

// Item 0 is the title's own "Staff" label, so the three added here are items 1 to 3. The band runs
// from 5 to 95 mm: the label that is not aligned to it keeps its left edge at 6, the centred one
// has its middle at 50 and the right-aligned one ends at 95, whatever their widths.
TEST_F(Layout, AutoSizedAndBandAlignedTextsTakeTheirTextsWidth) {
    TQRLabel* left = Label(title, "Wide heading text");
    left->AutoSize = true;
    TQRLabel* centred = Label(title, "Centre");
    centred->AutoSize = centred->AlignToBand = true;
    centred->Alignment = taCenter;
    TQRLabel* right = Label(title, "Right");
    right->AutoSize = right->AlignToBand = true;
    right->Alignment = taRightJustify;
    const std::vector<TReportPage> pages = report->Prepare();
    const TPlacedBand& band = pages.front().Bands.front();
    const TPlacedItem& l = band.Items[1];
    const TPlacedItem& c = band.Items[2];
    const TPlacedItem& r = band.Items[3];
    EXPECT_DOUBLE_EQ(l.Box.Left, 6);
    EXPECT_GT(l.Box.Width, c.Box.Width);  // the longer text is wider
    EXPECT_NEAR(c.Box.Left + c.Box.Width / 2, 50, 1e-9);
    EXPECT_NEAR(r.Box.Right(), 95, 1e-9);
    // 10 points: a text of n characters is some millimetres a character wide.
    EXPECT_GT(c.Box.Width, 6 * 1.0);
    // The limits are loose, 6 to 18 mm for six letters, because the exact width depends on the
    // installed face.
    EXPECT_LT(c.Box.Width, 6 * 3.0);
}

}  // namespace
