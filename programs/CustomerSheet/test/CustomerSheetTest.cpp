// CustomerSheet: every company once, down the first column and then the
// second, each column under its heading; the page's geometry; the PDF read
// back; the preview window's navigation, zoom, search and drawing; printing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <filesystem>

#include "Unit1.h"
#include "platform/data/Query.h"
#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/reports/PdfOutput.h"
#include "platform/reports/PreviewWindow.h"
#include "platform/reports/internal/Printing.h"
#include "sampledb/SampleData.h"
#include "testing/DialogRecorder.h"
#include "testing/PdfProbe.h"
#include "testing/ReportProbe.h"
#include "testing/SampleAliases.h"
#include "testing/WorkFolder.h"

namespace {
// Millimetres. The design figures are rounded to two decimals: the column width is 53.98 here, yet
// the dump further down prints it as 53.97.
constexpr double kTolerance = 0.01;
// PDF lengths are in points, 72 to an inch of 25.4 mm, so the 128.27 mm page is about 363.6 points
// wide.
constexpr double kPointsPerMm = 72 / 25.4;

// The page as the design gives it, for the independent computation below.
constexpr double kLength = 35.00, kMargin = 5.00, kTitle = 8.47, kHeader = 8.47, kDetail = 5.03;
// The second column starts one width and one space after the first, at 5.00 + 53.98 + 10.00 =
// 68.98 mm.
constexpr double kColumnWidth = 53.98, kColumnSpace = 10.00;

class CustomerSheet : public testing::Test {
protected:
    void SetUp() override {
        // Has to come before the form is created, because the form's constructor already opens its
        // table through the alias.
        UseSampleAliases();
        // Points the settings folder at a path that does not exist, so settings of the user
        // running the tests do not reach them.
        setenv("XDG_CONFIG_HOME", "/nonexistent/desklab-test", 1);
        Application->CreateForm(Form1);
        Form1->Show();
    }
    void TearDown() override {
        Free(Form1);
        // The global would otherwise keep pointing at the freed form until the next SetUp.
        Form1 = nullptr;
    }

    // The companies in CustNo order, read straight from the table.
    static std::vector<String> Companies() {
        // A query of its own, without an owner, gives the expected names without moving the
        // report's table. It goes away at the end of the function.
        TQuery q(nullptr);
        q.DatabaseName = "BCDEMOS";
        q.SQL->Add("SELECT Company FROM customer ORDER BY CustNo");
        q.Open();
        std::vector<String> names;
        for (; !q.Eof(); q.Next()) names.push_back(q.Fields(0)->AsString());
        return names;
    }

    // Layout goes on while messages are processed, so the loop has to pump them; merely waiting
    // would not bring it to an end.
    static void WaitForLayout(TQRPreview& preview) {
        while (!preview.LayoutDone()) Application->ProcessMessages();
    }
};

// Page counts from 1 and Column from 0, as in the placed bands. Top is in millimetres from the
// upper edge of the paper.
struct Expected {
    int Page;
    int Column;
    double Top;
};

// Where row i goes: one row in each column under the title on the first
// page, as many as fit under the heading on the others; two columns a page.
std::vector<Expected> ExpectedPlaces(size_t rows) {
    std::vector<Expected> places;
    for (int page = 1; places.size() < rows; ++page)
        for (int column = 0; column < 2 && places.size() < rows; ++column) {
            // On page 1 the rows start at 5.00 + 8.47 + 8.47 = 21.94 and only one fits above the
            // lower limit of 30.00, since a second would end at 32.00. On later pages they start
            // at 13.47 and three fit, the last ending at 28.56. Page 1 thus holds two companies
            // and a full later page six.
            const double top = kMargin + (page == 1 ? kTitle : 0) + kHeader;
            // The tiny allowance keeps rounding in the repeated additions from rejecting a row
            // that ends exactly on the margin.
            for (double y = top; y + kDetail <= kLength - kMargin + 1e-9 && places.size() < rows; y += kDetail)
                places.push_back({page, column, y});
        }
    return places;
}

TEST_F(CustomerSheet, EveryCompanyOnceDownTheFirstColumnThenTheSecond) {
    const std::vector<String> companies = Companies();
    ASSERT_EQ(companies.size(), size_t(kSampleCustomers));
    const std::vector<TReportPage> pages = Form1->QuickRep1->Prepare();
    // The entries point at bands inside pages, so pages has to stay alive and unchanged while they
    // are used.
    const auto details = BandsOfType(pages, rbDetail);
    const auto expected = ExpectedPlaces(companies.size());
    // Checked as an assertion because the loop below indexes both lists with one counter.
    ASSERT_EQ(details.size(), companies.size());
    for (size_t i = 0; i < details.size(); ++i) {
        const TPlacedBand& band = *details[i].Band;
        SCOPED_TRACE(companies[i]);
        EXPECT_EQ(band.Row, int(i));
        // A detail band carries the company name and nothing else.
        ASSERT_EQ(band.Items.size(), 1u);
        EXPECT_EQ(band.Items[0].Text, companies[i]);
        EXPECT_EQ(details[i].Page, expected[i].Page);
        EXPECT_EQ(band.Column, expected[i].Column);
        EXPECT_NEAR(band.Box.Top, expected[i].Top, kTolerance);
        EXPECT_NEAR(band.Box.Left, kMargin + expected[i].Column * (kColumnWidth + kColumnSpace), kTolerance);
    }
    // The last expected row also settles the page count: a trailing empty page would fail here.
    EXPECT_EQ(int(pages.size()), expected.back().Page);

    // Each column that holds a company has its heading at its head.
    for (const TReportPage& page : pages)
        for (int column = 0; column < 2; ++column) {
            // Both variables start afresh for each column, so a heading cannot count for the
            // neighbouring column.
            const TPlacedBand* header = nullptr;
            bool holdsRows = false;
            for (const TPlacedBand& band : page.Bands) {
                if (band.Column != column) continue;
                // The bands are walked in the order they were placed. A heading must be the only
                // one in its column and come before the first row.
                if (band.Type == rbColumnHeader) {
                    EXPECT_EQ(header, nullptr) << "two headings in one column";
                    EXPECT_FALSE(holdsRows) << "a heading below a row";
                    header = &band;
                }
                holdsRows = holdsRows || band.Type == rbDetail;
            }
            // On the last page the rows may run out before the second column, and an empty column
            // is not required to have a heading.
            if (!holdsRows) continue;
            ASSERT_NE(header, nullptr) << "page " << page.Number << " column " << column + 1;
            ASSERT_EQ(header->Items.size(), 1u);
            EXPECT_EQ(header->Items[0].Text, "Компания");
        }
    // The title once, at the top of the first page.
    const auto titles = BandsOfType(pages, rbTitle);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].Page, 1);
    // Compares addresses, not contents: the title has to be the very first band of page 1.
    EXPECT_EQ(&pages[0].Bands.front(), titles[0].Band);
    EXPECT_EQ(titles[0].Band->Items[0].Text, "Отчет по Заказчикам");
}

TEST_F(CustomerSheet, ThePageAndItsBandsMeasureAsDesigned) {
    TQuickRep& report = *Form1->QuickRep1;
    EXPECT_NEAR(report.Page.PaperWidth(), 128.27, kTolerance);
    EXPECT_NEAR(report.Page.PaperLength(), 35.00, kTolerance);
    // The paper width less the two side margins: 128.27 - 2 · 5.00.
    EXPECT_NEAR(report.Page.PrintableWidth(), 118.27, kTolerance);
    EXPECT_NEAR(report.Page.ColumnWidth(), 53.98, kTolerance);
    const std::vector<TReportPage> pages = report.Prepare();
    const TReportPage& first = pages.front();
    EXPECT_NEAR(first.Width, 128.27, kTolerance);
    EXPECT_NEAR(first.Length, 35.00, kTolerance);

    // Page 1 opens with the title, then the first column's heading, then its only row. The indices
    // 0, 1 and 2 below rely on that order.
    const TPlacedBand& title = first.Bands[0];
    EXPECT_EQ(title.Type, rbTitle);
    EXPECT_NEAR(title.Box.Left, 5.00, kTolerance);
    EXPECT_NEAR(title.Box.Top, 5.00, kTolerance);
    EXPECT_NEAR(title.Box.Width, 118.27, kTolerance);
    EXPECT_NEAR(title.Box.Height, 8.47, kTolerance);
    const TPlacedItem& text = title.Items[0];
    EXPECT_NEAR(text.Box.Top - title.Box.Top, 0.79, kTolerance);
    EXPECT_NEAR(text.Box.Height, 6.88, kTolerance);
    // The width depends on the font's measurements, so the middle of the box is checked instead of
    // its left edge.
    EXPECT_NEAR(text.Box.Left + text.Box.Width / 2, 5.00 + 118.27 / 2, kTolerance);  // centred
    EXPECT_GT(text.Box.Width, 30.0);   // as wide as its text at 16 points
    EXPECT_LT(text.Box.Width, 100.0);
    EXPECT_EQ(text.Font.Name, "Arial");
    EXPECT_EQ(text.Font.Size, 16);
    EXPECT_EQ(text.Font.Style, (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(text.Font.Color, clNavy);
    EXPECT_FALSE(text.Transparent);
    EXPECT_EQ(text.Color, clWhite);

    const TPlacedBand& header = first.Bands[1];
    EXPECT_EQ(header.Type, rbColumnHeader);
    // The heading starts where the title ends, at 13.47 mm.
    EXPECT_NEAR(header.Box.Top, 5.00 + 8.47, kTolerance);
    // Unlike the title, which spans the whole printable width, the heading is only one column
    // wide.
    EXPECT_NEAR(header.Box.Width, 53.98, kTolerance);
    EXPECT_NEAR(header.Box.Height, 8.47, kTolerance);
    const TPlacedItem& heading = header.Items[0];
    EXPECT_NEAR(heading.Box.Left - header.Box.Left, 16.93, kTolerance);
    EXPECT_NEAR(heading.Box.Top - header.Box.Top, 3.39, kTolerance);
    EXPECT_NEAR(heading.Box.Width, 37.46, kTolerance);
    EXPECT_NEAR(heading.Box.Height, 4.66, kTolerance);
    EXPECT_TRUE(heading.Transparent);
    EXPECT_TRUE(heading.Frame.DrawBottom);
    EXPECT_FALSE(heading.Frame.DrawTop || heading.Frame.DrawLeft || heading.Frame.DrawRight);
    EXPECT_EQ(heading.Font.Style, TFontStyles{fsBold});

    const TPlacedBand& detail = first.Bands[2];
    EXPECT_EQ(detail.Type, rbDetail);
    EXPECT_NEAR(detail.Box.Height, 5.03, kTolerance);
    const TPlacedItem& company = detail.Items[0];
    EXPECT_NEAR(company.Box.Left - detail.Box.Left, 16.93, kTolerance);
    // The text starts at the very top of its band; its height of 4.50 leaves about half a
    // millimetre of the 5.03 below it.
    EXPECT_NEAR(company.Box.Top - detail.Box.Top, 0.00, kTolerance);
    EXPECT_NEAR(company.Box.Width, 37.57, kTolerance);
    EXPECT_NEAR(company.Box.Height, 4.50, kTolerance);
    EXPECT_TRUE(company.WordWrap);
    EXPECT_EQ(company.Font.Style, TFontStyles{});
    EXPECT_EQ(company.Font.Color, clWindowText);
    EXPECT_EQ(company.Alignment, taLeftJustify);
}

TEST_F(CustomerSheet, ALongerPageBreakShowsInTheDump) {
    // The layout read as text: the third company opens page 2's first column.
    const String dump = DumpPages(Form1->QuickRep1->Prepare());
    // Index 2 is the third company. Page 1 takes one row in each of its two columns, so this one
    // is the first on page 2.
    const String company = Companies()[2];
    // The dump counts rows and columns from 1, unlike the Row and Column fields. The top of 13.47
    // is margin plus heading, and the text's left edge of 21.93 is 5.00 + 16.93.
    EXPECT_NE(dump.find("page 2 column 1 detail row 3 at 5.00 13.47 size 53.97 x 5.03\n  text \"" + company +
                        "\" at 21.93 13.47 size 37.57 x 4.50\n"),
              String::npos)
        << dump.substr(0, 1200);
}

TEST_F(CustomerSheet, ThePdfHoldsTheSameTextsOnTheSamePagesWithItsFontsEmbedded) {
    WorkFolder folder("customersheet-pdf");
    const std::vector<TReportPage> pages = Form1->QuickRep1->Prepare();
    WriteReportPdf(pages, "sheet.pdf", Form1->QuickRep1->ReportTitle);
    const PdfInfo info = ReadPdfInfo("sheet.pdf");
    EXPECT_EQ(info.Pages, int(pages.size()));
    // About 363.6 by 99.2 points; half a point is allowed for rounding in the file.
    EXPECT_NEAR(info.WidthPoints, 128.27 * kPointsPerMm, 0.5);
    EXPECT_NEAR(info.LengthPoints, 35.00 * kPointsPerMm, 0.5);
    const auto fonts = PdfFonts("sheet.pdf");
    ASSERT_FALSE(fonts.empty());
    for (const PdfFont& font : fonts) {
        EXPECT_TRUE(font.Embedded) << font.Name;
        // The report asks for Arial, and the file is expected to carry the Liberation fonts, which
        // have the same letter widths.
        EXPECT_NE(font.Name.find("Liberation"), std::string::npos) << font.Name;
    }
    const std::vector<std::string> texts = PdfPageTexts("sheet.pdf");
    ASSERT_EQ(texts.size(), pages.size());
    for (const TReportPage& page : pages) {
        // Page numbers start at 1, the list of texts at 0.
        const std::string& text = texts[size_t(page.Number - 1)];
        // Within each column the texts come in order; a name wrapped in its
        // box goes on below, so only its first word stands in the order.
        size_t after[2] = {0, 0};
        for (const TPlacedBand& band : page.Bands)
            for (const TPlacedItem& item : band.Items) {
                // For a name without a space, find gives npos and substr returns the whole name.
                const std::string first = item.Text.substr(0, item.Text.find(' '));
                // Each column keeps its own search position, because the text read back may
                // interleave the two columns. A title band also uses the position of the column it
                // is placed in.
                const size_t at = text.find(first, after[band.Column]);
                ASSERT_NE(at, std::string::npos) << "page " << page.Number << ": " << item.Text << "\n" << text;
                after[band.Column] = at + first.size();
                // The variable stands at 0 for the first word and on the space before each later
                // one; adding (word > 0) steps over that space. In "Blue Sea Co" it takes 0, 4 and
                // 8 and cuts out "Blue", "Sea" and "Co". The last length is huge, and substr trims
                // it to the end of the name.
                for (size_t word = 0; word != std::string::npos; word = item.Text.find(' ', word + 1))
                    EXPECT_NE(text.find(item.Text.substr(word + (word > 0), item.Text.find(' ', word + 1) - word - (word > 0))),
                              std::string::npos)
                        << item.Text;
            }
    }
}

TEST_F(CustomerSheet, ThePreviewDrawsAPageAsThePdfDoes) {
    WorkFolder folder("customersheet-pixels");
    Application->Dispatch([] { Form1->Button1->Click(); });
    TQRPreview* preview = Form1->QuickRep1->PreviewWindow();
    ASSERT_NE(preview, nullptr);
    // Without this the second page might not be laid out yet when Next is triggered.
    WaitForLayout(*preview);
    preview->Trigger(TPreviewAction::Next);  // a page with both columns full
    // At 100 percent the preview has 96 pixels to the inch, so the PDF page has to be rendered at
    // 96 as well for the two pictures to be comparable.
    ASSERT_EQ(preview->Zoom(), 100);
    const Dib shown = preview->ShownPage();
    WriteReportPdf(Form1->QuickRep1->Prepare(), "sheet.pdf", "sheet");
    // The renderer counts pages from 1, so 2 is the page that Next has just shown.
    const Dib printed = RenderPdfPage("sheet.pdf", 2, 96);
    // Two blank pages would also match each other, so both pictures must first prove to have ink
    // on them.
    EXPECT_GT(InkShare(shown), 0.01);
    EXPECT_GT(InkShare(printed), 0.01);
    EXPECT_LT(InkDifference(shown, printed), 0.03);
    // and not alike by chance: the first page differs from the second
    EXPECT_GT(InkDifference(RenderPdfPage("sheet.pdf", 1, 96), printed), 0.03);
}

TEST_F(CustomerSheet, ThePreviewShowsTheFirstPageBeforeTheRestAreLaidOut) {
    Application->Dispatch([] { Form1->Button1->Click(); });
    TQRPreview* preview = Form1->QuickRep1->PreviewWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->Visible());
    EXPECT_EQ(preview->Caption(), "Просмотр: Отчет по Заказчикам");
    // No messages have been processed since the click, so just the page needed for showing is
    // ready.
    EXPECT_EQ(preview->PagesReady(), 1);
    EXPECT_FALSE(preview->LayoutDone());
    EXPECT_EQ(preview->PageIndex(), 0);
    EXPECT_EQ(preview->PagesDrawn(), 1);
    // The ellipsis marks the count as provisional; it disappears once the layout is complete.
    EXPECT_EQ(preview->PageLabel(), "Страница 1 из 1…");
    WaitForLayout(*preview);
    // A separate full layout supplies the page count to compare with.
    const int count = int(Form1->QuickRep1->Prepare().size());
    EXPECT_EQ(preview->PagesReady(), count);
    EXPECT_EQ(preview->PagesDrawn(), 1);  // laid out, not drawn
    EXPECT_EQ(preview->PageLabel(), "Страница 1 из " + std::to_string(count));
}

TEST_F(CustomerSheet, NavigationButtonsAreEnabledAsThePageAllows) {
    Application->Dispatch([] { Form1->Button1->Click(); });
    TQRPreview& preview = *Form1->QuickRep1->PreviewWindow();
    WaitForLayout(preview);
    // Page indices start at 0, so the last one is one less than the count.
    const int last = preview.PagesReady() - 1;
    struct Step {
        TPreviewAction action;
        int page;
        bool first, prior, next, lastButton;
    };
    // The steps build on each other, each starting on the page the previous one reached. They need
    // at least three pages: both the second page and the last but one must have neighbours on
    // either side.
    const Step steps[] = {
        {TPreviewAction::Next, 1, true, true, true, true},
        {TPreviewAction::Last, last, true, true, false, false},
        {TPreviewAction::Prior, last - 1, true, true, true, true},
        {TPreviewAction::First, 0, false, false, true, true},
    };
    EXPECT_FALSE(preview.Enabled(TPreviewAction::First));
    EXPECT_FALSE(preview.Enabled(TPreviewAction::Prior));
    for (const Step& s : steps) {
        preview.Trigger(s.action);
        EXPECT_EQ(preview.PageIndex(), s.page);
        EXPECT_EQ(preview.Enabled(TPreviewAction::First), s.first) << s.page;
        EXPECT_EQ(preview.Enabled(TPreviewAction::Prior), s.prior) << s.page;
        EXPECT_EQ(preview.Enabled(TPreviewAction::Next), s.next) << s.page;
        EXPECT_EQ(preview.Enabled(TPreviewAction::Last), s.lastButton) << s.page;
    }
    // Taken before the disabled action, so that a needless redraw of the same page would be
    // noticed too.
    const int drawn = preview.PagesDrawn();
    preview.Trigger(TPreviewAction::Prior);  // disabled on the first page: nothing happens
    EXPECT_EQ(preview.PageIndex(), 0);
    EXPECT_EQ(preview.PagesDrawn(), drawn);
}

TEST_F(CustomerSheet, ZoomGrowsAndShrinksThePageWithinItsLimits) {
    Application->Dispatch([] { Form1->Button1->Click(); });
    TQRPreview& preview = *Form1->QuickRep1->PreviewWindow();
    const int width100 = preview.ShownPage().width;
    // 128.27 mm at 96 pixels to the inch is about 484.8 pixels, and one pixel is allowed for
    // rounding.
    EXPECT_NEAR(width100, 128.27 / 25.4 * 96, 1);
    preview.Trigger(TPreviewAction::ZoomIn);
    EXPECT_DOUBLE_EQ(preview.Zoom(), 125);
    // One step in takes the page from about 485 to about 606 pixels.
    EXPECT_NEAR(preview.ShownPage().width, width100 * 1.25, 1);
    while (preview.Enabled(TPreviewAction::ZoomIn)) preview.Trigger(TPreviewAction::ZoomIn);
    // The loop above ends only because the action is disabled at the upper limit; the one for
    // zooming out relies on the lower limit in the same way.
    EXPECT_DOUBLE_EQ(preview.Zoom(), 800);
    EXPECT_TRUE(preview.Enabled(TPreviewAction::ZoomOut));
    while (preview.Enabled(TPreviewAction::ZoomOut)) preview.Trigger(TPreviewAction::ZoomOut);
    EXPECT_DOUBLE_EQ(preview.Zoom(), 10);
    preview.Trigger(TPreviewAction::ActualSize);
    EXPECT_DOUBLE_EQ(preview.Zoom(), 100);
    preview.Trigger(TPreviewAction::PageWidth);
    const double byWidth = preview.Zoom();
    preview.Trigger(TPreviewAction::WholePage);
    EXPECT_GT(byWidth, 100);  // the window is wider than the small page
    // Showing the whole page has to fit its length as well as its width, so this zoom cannot
    // exceed the one for the width alone.
    EXPECT_LE(preview.Zoom(), byWidth);
}

TEST_F(CustomerSheet, SearchMovesToThePageHoldingTheText) {
    const std::vector<String> companies = Companies();
    const std::vector<TReportPage> pages = Form1->QuickRep1->Prepare();
    const auto details = BandsOfType(pages, rbDetail);
    Application->Dispatch([] { Form1->Button1->Click(); });
    TQRPreview& preview = *Form1->QuickRep1->PreviewWindow();
    // Set up before the searches, so that a message from a successful one would be caught by the
    // check for no dialogs.
    DialogRecorder dialogs;
    // The last company is on the last page, which is not laid out yet when the search begins, so
    // Find has to carry the layout forward itself.
    const size_t far = companies.size() - 1;
    EXPECT_TRUE(preview.Find(companies[far]));  // lays out as far as it must
    // The preview's index starts at 0 and the page number in the bands at 1.
    EXPECT_EQ(preview.PageIndex() + 1, details[far].Page);
    EXPECT_TRUE(preview.Find(companies[0]));  // round to the start
    EXPECT_EQ(preview.PageIndex(), 0);
    EXPECT_TRUE(dialogs.Dialogs().empty());
    EXPECT_FALSE(preview.Find("Нет такой компании"));
    // A failed search leaves the reader on the page where it began and reports itself in a single
    // message.
    EXPECT_EQ(preview.PageIndex(), 0);
    ASSERT_EQ(dialogs.Texts().size(), 1u);
    EXPECT_EQ(dialogs.Texts()[0], "Текст «Нет такой компании» не найден");
}

TEST_F(CustomerSheet, PrintingGoesToTheChosenPrinterOrAPdfBesideTheProgram) {
    WorkFolder folder("customersheet-print");
    DialogRecorder dialogs;
    const std::vector<TReportPage> pages = Form1->QuickRep1->Prepare();
    // No printer: the report goes to a PDF file named after it, and a message says so.
    PrintReport(pages, Form1->QuickRep1->PrinterSettings, "Отчет по Заказчикам", {});
    // The empty printer list stands for a machine without printers, whatever this one has. The
    // file takes its name from the title passed in.
    ASSERT_TRUE(std::filesystem::exists("Отчет по Заказчикам.pdf"));
    EXPECT_EQ(ReadPdfInfo("Отчет по Заказчикам.pdf").Pages, int(pages.size()));
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Texts()[0], "Принтер не найден. Отчет сохранен в файл Отчет по Заказчикам.pdf");
    EXPECT_EQ(dialogs.Dialogs()[0].Flags, MB_OK | MB_ICONINFORMATION);

    // With printers: the dialog offers them with the report's copies and pages;
    // the user's page range goes to the output.
    dialogs.Clear();
    // The answer has to be queued before PrintReport is called, since the dialog opens and closes
    // within that call.
    TDialogAnswer answer(IDOK);
    answer.FileName = "chosen.pdf";
    answer.FromPage = 2;
    answer.ToPage = 3;
    dialogs.Answer(answer);
    PrintReport(pages, Form1->QuickRep1->PrinterSettings, "Отчет по Заказчикам", {"Office", "Hall"});
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    const TDialogRequest& asked = dialogs.Dialogs()[0];
    EXPECT_EQ(asked.Kind, TDialogKind::Print);
    EXPECT_EQ(asked.Printers, (std::vector<String>{"Office", "Hall"}));
    EXPECT_EQ(asked.Copies, 1);
    // The dialog starts with no page range chosen; the range from 2 to 3 comes from the answer
    // alone.
    EXPECT_EQ(asked.FromPage, 0);
    EXPECT_EQ(asked.MaxPage, int(pages.size()));
    const PdfInfo info = ReadPdfInfo("chosen.pdf");
    // Pages 2 and 3, with both ends included.
    EXPECT_EQ(info.Pages, 2);
    EXPECT_NEAR(info.WidthPoints, 128.27 * kPointsPerMm, 0.5);
    EXPECT_NEAR(info.LengthPoints, 35.00 * kPointsPerMm, 0.5);
    // The first page of this file is page 2 of the report, which opens with the third company.
    EXPECT_EQ(PdfPageTexts("chosen.pdf")[0].find(Companies()[2]) != std::string::npos, true);

    // Cancelled: nothing printed.
    dialogs.Clear();
    dialogs.Answer(TDialogAnswer(IDCANCEL));
    // The previous print left this file behind; unless it is removed, the check below could not
    // tell whether the cancelled print wrote anything.
    std::filesystem::remove("chosen.pdf");
    PrintReport(pages, Form1->QuickRep1->PrinterSettings, "Отчет по Заказчикам", {"Office"});
    EXPECT_FALSE(std::filesystem::exists("chosen.pdf"));
}

TEST_F(CustomerSheet, ThePrintButtonPrintsOrWritesThePdf) {
    WorkFolder folder("customersheet-button");
    DialogRecorder dialogs;
    Application->Dispatch([] { Form1->Button2->Click(); });
    // Either way exactly one dialog appears: the message about the saved file or the print dialog.
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    // The button uses the printers of the machine the test runs on, so the expected result depends
    // on whether there are any.
    if (SystemPrinters().empty()) {
        EXPECT_TRUE(std::filesystem::exists("Отчет по Заказчикам.pdf"));
        EXPECT_EQ(dialogs.Dialogs()[0].Kind, TDialogKind::MessageBox);
    } else {
        EXPECT_EQ(dialogs.Dialogs()[0].Kind, TDialogKind::Print);  // answered with cancel
    }
}

TEST_F(CustomerSheet, TheWindowHoldsTheReportAndTwoButtons) {
    EXPECT_EQ(Form1->Caption(), " CustomerSheet -- Отчет по таблице Заказчики");
    // The outer size of 614 × 240 set in the design, less 8 for the frame across and 27 for frame
    // and caption down.
    EXPECT_EQ(Form1->ClientWidth(), 606);
    EXPECT_EQ(Form1->ClientHeight(), 213);
    EXPECT_EQ(Form1->QuickRep1->BoundsRect(), Bounds(0, 0, 485, 132));
    EXPECT_EQ(Form1->Button1->BoundsRect(), Bounds(24, 176, 88, 24));
    EXPECT_EQ(Form1->Button2->BoundsRect(), Bounds(128, 176, 88, 24));
    EXPECT_EQ(Form1->Button1->Caption(), "Просмотр");
    EXPECT_EQ(Form1->Button2->Caption(), "Печать");
    EXPECT_TRUE(Form1->Table1->Active());
    // A click on the button itself opens the preview.
    static_cast<QAbstractButton*>(FormsNative::Handle(*Form1->Button1))->click();
    ASSERT_NE(Form1->QuickRep1->PreviewWindow(), nullptr);
    EXPECT_TRUE(Form1->QuickRep1->PreviewWindow()->Visible());
    // The upper area shows the design: the bands stacked from the top margin,
    // each with its outline and its name.
    const TReportPage design = Form1->QuickRep1->DesignPage();
    // One band of each type, however many customers the table holds.
    ASSERT_EQ(design.Bands.size(), 3u);
    EXPECT_EQ(design.Bands[1].Items[0].Text, "Компания");
    // The design view shows the name of the field where a laid-out page has its value.
    EXPECT_EQ(design.Bands[2].Items[0].Text, "Company");
    // The band's own name is added as its last item, after the texts placed on it.
    EXPECT_EQ(design.Bands[2].Items.back().Text, "Данные");
    EXPECT_TRUE(design.Bands[2].Frame.DrawTop && design.Bands[2].Frame.DrawBottom);
}

// Runs the program itself instead of the fixture's form. The table is opened in the form's
// constructor, so the failure comes before there is a window to show.
TEST(CustomerSheetProgram, AMissingTableShowsTheExceptionBoxAndNoWindow) {
    const Transcript t = RunWithoutTable("CustomerSheet", "customer");
    const std::vector<std::string> lines = dialogLines(t.err);
    // Exactly one box: the failed start must not set off further messages.
    ASSERT_EQ(lines.size(), 1u) << t.err;
    EXPECT_NE(lines[0].find("icon=stop"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("customer"), std::string::npos) << lines[0];
    // The exception is reported in the box, and the program still ends with exit code 0.
    EXPECT_EQ(t.exitCode, 0);
}

}  // namespace
