// Drawing the layout: PDF files (page size, page ranges, fonts, texts, a
// file that cannot be written), the page painter's pixels, and the design
// view on the report's window.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <filesystem>

#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/graphics/internal/QtBridge.h"
#include "platform/reports/PdfOutput.h"
#include "platform/reports/ReportTexts.h"
#include "platform/reports/internal/PagePainter.h"
#include "platform/reports/internal/Printing.h"
#include "platform/reports/test/ReportFixture.h"
#include "testing/PdfProbe.h"

namespace {
// An inch is 72 points and 25.4 mm, so 100 mm come to about 283.46 points.
constexpr double kPointsPerMm = 72 / 25.4;

// Pixels of the image's size at the surface's top left that clearly differ from it.
int DifferingPixels(const Dib& surface, const QImage& image) {
    // The surface must have 32 bits a pixel and be at least as large as the image, since the loops
    // run over the image's size and do not check the surface's.
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Surface pixels are stored blue first, so red is compared with the third byte.
            const uint8_t* px = surface.Row(y) + x * 4;
            const QColor want = image.pixelColor(x, y);
            // The three channel differences are added up, and a pixel counts once when the sum
            // passes 60: 20 in every channel is tolerated, 21 is not. This lets slight differences
            // in edge smoothing through.
            differing += std::abs(px[2] - want.red()) + std::abs(px[1] - want.green()) + std::abs(px[0] - want.blue()) > 60;
        }
    return differing;
}

class Output : public testing::Test, public ReportFixture {
protected:
    WorkFolder folder{"reports-output"};
};

// One column holds 2 rows on the first page and 3 on each later one, so the 27 rows make 10 pages,
// with the summary fitting on the last.
TEST_F(Output, APdfHasOnePageOfTheReportsSizePerLaidOutPage) {
    report->Page.Columns = 1;
    AddEmployees(20);
    const std::vector<TReportPage> pages = report->Prepare();
    ASSERT_GT(pages.size(), 3u);
    WriteReportPdf(pages, "all.pdf", "Test");
    const PdfInfo info = ReadPdfInfo("all.pdf");
    EXPECT_EQ(info.Pages, int(pages.size()));
    // The half point of tolerance allows for rounding of the page size in the file.
    EXPECT_NEAR(info.WidthPoints, 100 * kPointsPerMm, 0.5);
    EXPECT_NEAR(info.LengthPoints, 30 * kPointsPerMm, 0.5);
    const std::vector<std::string> texts = PdfPageTexts("all.pdf");
    ASSERT_EQ(texts.size(), pages.size());
    EXPECT_NE(texts[0].find("Staff"), std::string::npos);
    EXPECT_NE(texts[0].find("Novak"), std::string::npos);
    // The first row's name must be gone from the second page, which shows that the pages have
    // different contents and not just the right number.
    EXPECT_EQ(texts[1].find("Novak"), std::string::npos);
    // An embedded font lets the file look the same on a machine that lacks the face.
    for (const PdfFont& font : PdfFonts("all.pdf")) EXPECT_TRUE(font.Embedded) << font.Name;
}

struct Range {
    int first, last;  // as the dialog gives them
    int pages;        // printed
    const char* firstText;
};

// Pages in a job count from 1. Two zeros mean the whole report, a zero end alone means up to the
// last page, and an end past the report is cut back: with 10 pages, the range 2 to 0 prints 9 and
// 3 to 99 prints 8.
TEST_F(Output, APrintJobPrintsItsPageRangeWithinTheReport) {
    report->Page.Columns = 1;
    AddEmployees(20);
    const std::vector<TReportPage> pages = report->Prepare();
    const int count = int(pages.size());
    // The name that opens each page after its heading.
    auto opening = [&](int page) { return pages[size_t(page - 1)].Bands[page == 1 ? 2 : 1].Items[0].Text; };
    const Range ranges[] = {
        {0, 0, count, "Novak"}, {2, 3, 2, nullptr}, {2, 0, count - 1, nullptr}, {3, 99, count - 2, nullptr},
        {count, count, 1, nullptr},
    };
    for (const Range& r : ranges) {
        TPrintJob job;
        job.PdfFile = "job.pdf";
        job.FirstPage = r.first;
        job.LastPage = r.last;
        PrintPages(pages, job);
        EXPECT_EQ(ReadPdfInfo("job.pdf").Pages, r.pages) << r.first << "-" << r.last;
        // The whole-report case starts at 0, which opening() cannot index, so it brings its
        // expected text along.
        const String first = r.firstText ? String(r.firstText) : opening(r.first);
        EXPECT_NE(PdfPageTexts("job.pdf").at(0).find(first), std::string::npos) << r.first << "-" << r.last;
    }
}

TEST_F(Output, AFileThatCannotBeWrittenIsReportedByName) {
    const std::vector<TReportPage> pages = report->Prepare();
    try {
        WriteReportPdf(pages, "no/such/folder/out.pdf", "Test");
        ADD_FAILURE() << "written";
    } catch (const EFCreateError& e) {
        EXPECT_NE(e.Message().find("no/such/folder/out.pdf"), String::npos) << e.Message();
    }
    // The missing folders must not be created on the way to the failure.
    EXPECT_FALSE(std::filesystem::exists("no"));
}

// The pixels of a drawn item: its ground, its frame lines, its text's ink.
TEST_F(Output, ThePainterDrawsGroundsFramesAndPicturesInTheirBoxes) {
    TReportPage page;
    page.Width = 50;
    page.Length = 20;
    TPlacedBand band;
    band.Box = {0, 0, 50, 20};
    TPlacedItem ground;
    // At 10 pixels to the millimetre this box covers pixels 100 to 200 across and 50 to 100 down,
    // which is where the samples below are taken.
    ground.Box = {10, 5, 10, 5};
    ground.Color = clYellow;
    ground.Frame.DrawTop = ground.Frame.DrawLeft = true;
    ground.Frame.Color = clRed;
    // The line is 10 pixels thick and must lie inside the box: pixel 95, half a millimetre left of
    // the edge, is expected to stay paper.
    ground.Frame.Width = 1;
    band.Items.push_back(ground);
    TPlacedItem picture;
    picture.Kind = TPlacedKind::Picture;
    picture.Box = {30, 5, 10, 10};
    Dib blue;
    blue.width = blue.height = 2;
    blue.bitsPerPixel = 32;
    blue.pixels.assign(size_t(blue.Stride()) * 2, 0);
    // Two pixels of 4 bytes fill a row without padding, so the four can be numbered straight
    // through. Their fourth byte stays 0 and full blue is still expected, so it must not be taken
    // as transparency.
    for (int i = 0; i < 4; ++i) blue.pixels[size_t(i) * 4] = 255;  // blue
    picture.Picture = std::make_shared<const Dib>(blue);
    band.Items.push_back(picture);
    page.Bands.push_back(band);

    const QImage image = RenderPage(page, 254);  // 10 pixels to the millimetre
    ASSERT_EQ(image.width(), 500);
    ASSERT_EQ(image.height(), 200);
    EXPECT_EQ(image.pixelColor(150, 75), QColor(255, 255, 0));  // the ground, inside
    EXPECT_EQ(image.pixelColor(150, 52), QColor(255, 0, 0));    // the top line, 1 mm thick
    EXPECT_EQ(image.pixelColor(102, 75), QColor(255, 0, 0));    // the left line
    EXPECT_EQ(image.pixelColor(150, 97), QColor(255, 255, 0));  // no bottom line
    EXPECT_EQ(image.pixelColor(95, 75), QColor(255, 255, 255)); // outside: paper
    EXPECT_EQ(image.pixelColor(305, 55), QColor(0, 0, 255));    // the picture, stretched to its box
    // The far corner tells stretching apart from natural size: two design pixels would cover only
    // about 5 pixels here, and this sample lies 95 from the left edge.
    EXPECT_EQ(image.pixelColor(395, 145), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(405, 145), QColor(255, 255, 255));
}

// The design view shows every band once, one under the other from the top margin, with field names
// in place of data and the band type's caption as the last item.
TEST_F(Output, TheReportOnItsWindowShowsTheDesignAtTheDesignsScale) {
    TForm form(nullptr);
    form.SetClientSize(400, 150);
    report->SetParent(&form);
    report->SetBounds(0, 0, 378, 113);  // 100 × 30 mm at 96 per inch
    form.Show();
    form.PaintStale();
    const TReportPage design = report->DesignPage();
    ASSERT_EQ(design.Bands.size(), 4u);
    double top = 5;
    for (const TPlacedBand& band : design.Bands) {
        EXPECT_DOUBLE_EQ(band.Box.Top, top);
        EXPECT_EQ(band.Items.back().Text, ReportTexts().BandCaptions[band.Type]);
        top += band.Box.Height;
    }
    EXPECT_EQ(design.Bands[2].Items[0].Text, "LastName");
    // The surface shows the same drawing as the page painter at 96 per inch.
    const QImage expected = RenderPage(design, 96);
    Dib* surface = form.SurfacePixels();
    ASSERT_NE(surface, nullptr);
    // Counts mid-grey pixels in the expected image, so that a blank drawing matching a blank
    // surface cannot pass.
    int grey = 0;
    for (int y = 0; y < 113; ++y)
        for (int x = 0; x < 378; ++x) {
            const QColor want = expected.pixelColor(x, y);
            grey += want.red() == want.green() && want.green() == want.blue() && want.red() > 96 && want.red() < 160;
        }
    EXPECT_GT(grey, 100);  // the bands' outlines
    // Up to 1 pixel in 100 may differ, 427 of the 42714.
    EXPECT_LT(DifferingPixels(*surface, expected), 378 * 113 / 100);
    // The form ends with this test while the report belongs to the fixture, so the link between
    // them is cut first.
    report->SetParent(nullptr);
}

TEST_F(Output, TheDesignViewShowsADesignChangedSinceItsLastPaint) {
    TForm form(nullptr);
    form.SetClientSize(400, 150);
    report->SetParent(&form);
    report->SetBounds(0, 0, 378, 113);
    form.Show();
    form.PaintStale();
    const QImage first = RenderPage(report->DesignPage(), 96);
    // The view must match the old design before the change, or the later match would prove nothing
    // about repainting.
    ASSERT_LT(DifferingPixels(*form.SurfacePixels(), first), 378 * 113 / 100);
    detail->Color = clYellow;
    name->DataField = "FirstName";
    // Marks the view as stale after the changes, so that PaintStale has something to redraw.
    report->Invalidate();
    form.PaintStale();
    const QImage changed = RenderPage(report->DesignPage(), 96);
    EXPECT_LT(DifferingPixels(*form.SurfacePixels(), changed), 378 * 113 / 100);
    // Old and new designs must differ in more than 854 pixels, twice what the match above
    // tolerates; otherwise a view left unpainted could pass.
    EXPECT_GT(DifferingPixels(DibOf(changed), first), 378 * 113 / 50) << "the change shows";
    report->SetParent(nullptr);
}

struct PrinterCase {
    TPrintJob job;
    int copies;
    QPrinter::DuplexMode duplex;
    QPrinter::PaperSource bin;
};

TEST_F(Output, AJobsSettingsGoToThePrinter) {
    // A job's defaults are one copy, one side and the first bin, which the printer knows as its
    // upper one.
    TPrintJob plain;
    plain.PdfFile = "job.pdf";
    TPrintJob everything = plain;
    everything.Copies = 3;
    everything.Duplex = true;
    everything.Bin = bnAuto;
    TPrintJob none = plain;
    none.Copies = 0;  // at least one copy
    const PrinterCase cases[] = {
        {plain, 1, QPrinter::DuplexNone, QPrinter::Upper},
        {everything, 3, QPrinter::DuplexLongSide, QPrinter::Auto},
        {none, 1, QPrinter::DuplexNone, QPrinter::Upper},
    };
    for (const PrinterCase& c : cases) {
        QPrinter printer(QPrinter::HighResolution);
        ConfigurePrinter(printer, c.job);
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer.outputFileName(), "job.pdf");
        EXPECT_TRUE(printer.fullPage());
        EXPECT_EQ(printer.copyCount(), c.copies);
        EXPECT_EQ(printer.paperSource(), c.bin);
        // Only a printer of the system keeps a duplex setting; a PDF file has no sides.
        const std::vector<String> printers = SystemPrinters();
        // Without a system printer the rest of the case cannot run, and the PDF half has already
        // been checked.
        if (printers.empty()) continue;
        TPrintJob native = c.job;
        // The copied job still names the PDF file; it is cleared so that the job names a printer
        // alone.
        native.PdfFile.clear();
        native.Printer = printers.front();
        QPrinter device(QPrinter::HighResolution);
        ConfigurePrinter(device, native);
        EXPECT_EQ(device.outputFormat(), QPrinter::NativeFormat);
        EXPECT_EQ(device.duplex(), c.duplex);
    }
}

TEST_F(Output, APictureNotStretchedKeepsTheDesignsScaleAndIsCutAtItsBox) {
    TReportPage page;
    page.Width = 50;
    page.Length = 20;
    TPlacedBand band;
    band.Box = {0, 0, 50, 20};
    TPlacedItem picture;
    picture.Kind = TPlacedKind::Picture;
    picture.StretchPicture = false;
    // The box covers pixels 100 to 150 across and 50 to 100 down. At its own size the picture
    // would reach about 206 across and 76 down, so it is cut on the right and leaves paper below
    // it.
    picture.Box = {10, 5, 5, 5};
    Dib red;  // 40 × 10 design pixels: 10.58 × 2.65 mm, wider than its box
    red.width = 40;
    red.height = 10;
    red.bitsPerPixel = 32;
    red.pixels.assign(size_t(red.Stride()) * 10, 0);
    for (size_t i = 0; i < 400; ++i) red.pixels[i * 4 + 2] = 255;
    picture.Picture = std::make_shared<const Dib>(red);
    band.Items.push_back(picture);
    page.Bands.push_back(band);
    const QImage image = RenderPage(page, 254);  // 10 pixels to the millimetre
    EXPECT_EQ(image.pixelColor(102, 52), QColor(255, 0, 0));    // drawn from the corner
    EXPECT_EQ(image.pixelColor(145, 74), QColor(255, 0, 0));    // to the box's right edge, in whole pixels
    EXPECT_EQ(image.pixelColor(155, 60), QColor(255, 255, 255)); // and no further
    EXPECT_EQ(image.pixelColor(120, 79), QColor(255, 255, 255)); // 2.65 mm high, not stretched
}

TEST_F(Output, ThePrintDialogIsOneLineUnderTheStandardErrorSeam) {
    TDialogRequest request;
    request.Kind = TDialogKind::Print;
    request.Caption = "Test";
    request.Printers = {"Office", "Hall"};
    request.Copies = 2;
    request.MaxPage = 7;
    EXPECT_EQ(DescribeDialog(request), "dialog print caption=\"Test\" printers=\"Office,Hall\" copies=2 pages=7");
    // A print dialog that nobody answers counts as cancelled, so an unattended run prints nothing.
    EXPECT_EQ(DefaultAnswer(request), IDCANCEL);
}

}  // namespace
