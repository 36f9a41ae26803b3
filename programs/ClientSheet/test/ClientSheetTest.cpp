// ClientSheet: each client's names beside a 20.32 mm square photo box, an
// empty box for a client without a photo; the PDF and the preview agree.
#include <gtest/gtest.h>

#include "Unit4.h"
#include "platform/data/Query.h"
#include "platform/forms/Application.h"
#include "platform/reports/PdfOutput.h"
#include "platform/reports/PreviewWindow.h"
#include "sampledb/SampleData.h"
#include "testing/PdfProbe.h"
#include "testing/ReportProbe.h"
#include "testing/WorkFolder.h"

namespace {
// Allowed difference for positions and sizes, which are lengths on paper and not pixels.
constexpr double kTolerance = 0.01;

class ClientSheet : public testing::Test {
protected:
    void SetUp() override {
        // Both variables are set before the form exists, because its constructor already opens the
        // table. This keeps settings from the user's environment out of the run.
        unsetenv("DESKLAB_ALIASES");
        setenv("XDG_CONFIG_HOME", "/nonexistent/desklab-test", 1);
        Application->CreateForm(Form4);
    }
    void TearDown() override {
        Free(Form4);
        // Cleared so that the global does not point at a freed form between tests.
        Form4 = nullptr;
    }
};

struct Client {
    String First, Last;
    bool HasPhoto;
};

// Reads the expected rows with a query of its own, so the report is compared with the data and not
// with itself. Row order matters: the tests match the n-th client with the n-th detail band.
std::vector<Client> Clients() {
    TQuery q(nullptr);
    q.DatabaseName = "BCDEMOS";
    // The comparison yields 1 for a stored picture, 0 for an empty one and NULL for none; a result
    // of 1 is what counts as a photo.
    q.SQL->Add("SELECT FIRST_NAME, LAST_NAME, length(IMAGE) > 0 FROM clients ORDER BY rowid");
    q.Open();
    std::vector<Client> clients;
    for (; !q.Eof(); q.Next())
        clients.push_back({q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsInteger() == 1});
    return clients;
}

TEST_F(ClientSheet, EachClientsNamesStandBesideASquarePhotoBox) {
    const std::vector<Client> clients = Clients();
    ASSERT_EQ(clients.size(), size_t(kSampleClients));
    const std::vector<TReportPage> pages = Form4->QuickRep1->Prepare();
    const auto details = BandsOfType(pages, rbDetail);
    // Fatal on purpose: the loop below uses one index for both lists.
    ASSERT_EQ(details.size(), clients.size());
    int empty = 0;
    for (size_t i = 0; i < details.size(); ++i) {
        const TPlacedBand& band = *details[i].Band;
        SCOPED_TRACE(clients[i].Last);
        EXPECT_NEAR(band.Box.Height, 22.23, kTolerance);
        ASSERT_EQ(band.Items.size(), 3u);
        EXPECT_EQ(band.Items[0].Text, clients[i].First);
        EXPECT_EQ(band.Items[1].Text, clients[i].Last);
        // Offsets are measured from the band's own corner, so they hold wherever the band lands on
        // its page.
        EXPECT_NEAR(band.Items[0].Box.Left - band.Box.Left, 16.93, kTolerance);
        EXPECT_NEAR(band.Items[1].Box.Left - band.Box.Left, 42.33, kTolerance);
        EXPECT_NEAR(band.Items[0].Box.Top - band.Box.Top, 10.05, kTolerance);
        const TPlacedItem& photo = band.Items[2];
        EXPECT_EQ(photo.Kind, TPlacedKind::Picture);
        EXPECT_NEAR(photo.Box.Left - band.Box.Left, 67.73, kTolerance);
        EXPECT_NEAR(photo.Box.Top - band.Box.Top, 0.85, kTolerance);
        EXPECT_NEAR(photo.Box.Width, 20.32, kTolerance);
        EXPECT_NEAR(photo.Box.Height, 20.32, kTolerance);
        EXPECT_TRUE(photo.StretchPicture);
        // A client without a photo still gets a picture item, with a null Picture inside a box of
        // the usual size.
        EXPECT_EQ(photo.Picture != nullptr, clients[i].HasPhoto);
        if (photo.Picture) {
            EXPECT_GT(photo.Picture->width, 0);
        }
        // Adds 1 for a null picture and 0 otherwise; the sample data is expected to have exactly
        // one such client.
        empty += !photo.Picture;
    }
    EXPECT_EQ(empty, 1);
    // The first page has no room for a client under its title and headings:
    // the first client opens page 2, one client a page after that.
    EXPECT_EQ(details.front().Page, 2);
    EXPECT_EQ(int(pages.size()), kSampleClients + 1);
}

// Checks the PDF by its page count, fonts and text, then compares one page of it, as an image,
// with the same page in the preview.
TEST_F(ClientSheet, ThePdfAndThePreviewDrawAPhotoPageAlike) {
    WorkFolder folder("clientsheet-pdf");
    const std::vector<TReportPage> pages = Form4->QuickRep1->Prepare();
    WriteReportPdf(pages, "clients.pdf", "clients");
    EXPECT_EQ(ReadPdfInfo("clients.pdf").Pages, int(pages.size()));
    for (const PdfFont& font : PdfFonts("clients.pdf")) EXPECT_TRUE(font.Embedded) << font.Name;
    const std::vector<std::string> texts = PdfPageTexts("clients.pdf");
    const auto details = BandsOfType(pages, rbDetail);
    for (const PlacedOnPage& d : details) {
        // Report pages count from 1 and the vector from 0, so page 2 is texts[1].
        const std::string& text = texts[size_t(d.Page - 1)];
        const size_t first = text.find(d.Band->Items[0].Text);
        ASSERT_NE(first, std::string::npos) << text;
        // The search starts where the first name was found, so the last name has to come after it
        // in the page's text.
        EXPECT_NE(text.find(d.Band->Items[1].Text, first), std::string::npos) << text;
    }
    Application->Dispatch([] { Form4->Button1->Click(); });
    TQRPreview& preview = *Form4->QuickRep1->PreviewWindow();
    // Moves on to page 2, the first page that holds a client, to match the PDF page rendered
    // below.
    preview.Trigger(TPreviewAction::Next);
    const Dib shown = preview.ShownPage();
    const Dib printed = RenderPdfPage("clients.pdf", 2, 96);
    // Two blank pages would also look alike, so the printed page must first show some ink. The 3%
    // limit after it leaves room for small drawing differences.
    EXPECT_GT(InkShare(printed), 0.01);
    EXPECT_LT(InkDifference(shown, printed), 0.03);
}

// The design page is laid out without client rows, so the photo item shows its field name and a
// full frame in place of a picture.
TEST_F(ClientSheet, TheDesignShowsThePhotosBoxOutlinedWithItsField) {
    const TReportPage design = Form4->QuickRep1->DesignPage();
    ASSERT_EQ(design.Bands.size(), 3u);
    // Bands come in the order title, column headings, detail, which puts the detail band at index
    // 2.
    const TPlacedBand& detail = design.Bands[2];
    EXPECT_EQ(detail.Type, rbDetail);
    const TPlacedItem& photo = detail.Items.at(2);
    EXPECT_EQ(photo.Text, "IMAGE");
    EXPECT_TRUE(photo.Frame.DrawTop && photo.Frame.DrawBottom && photo.Frame.DrawLeft && photo.Frame.DrawRight);
    EXPECT_NEAR(photo.Box.Width, 20.32, kTolerance);
    EXPECT_NEAR(photo.Box.Height, 20.32, kTolerance);
}

TEST_F(ClientSheet, TheWindowHoldsTheReportAndTwoButtons) {
    EXPECT_EQ(Form4->Caption(), " ClientSheet -- Отчет по таблице Клиенты");
    // Design sets the outer size, so the window frame is taken off: 614 - 8 = 606 wide and 288 -
    // 27 = 261 high.
    EXPECT_EQ(Form4->ClientWidth(), 614 - 8);
    EXPECT_EQ(Form4->ClientHeight(), 288 - 27);
    EXPECT_EQ(Form4->Left(), 211);
    EXPECT_EQ(Form4->QuickRep1->BoundsRect(), Bounds(0, 0, 485, 170));
    EXPECT_EQ(Form4->Button1->BoundsRect(), Bounds(24, 224, 88, 24));
    EXPECT_EQ(Form4->Button2->BoundsRect(), Bounds(128, 224, 88, 24));
    EXPECT_EQ(Form4->Button1->Caption(), "Просмотр");
    EXPECT_EQ(Form4->Button2->Caption(), "Печать");
    EXPECT_TRUE(Form4->Table1->Active());
}

// Runs the whole program without its table. The failure in the form's constructor must end in a
// single stop box, and the exit code is still 0.
TEST(ClientSheetProgram, AMissingTableShowsTheExceptionBoxAndNoWindow) {
    const Transcript t = RunWithoutTable("ClientSheet", "clients");
    const std::vector<std::string> lines = dialogLines(t.err);
    ASSERT_EQ(lines.size(), 1u) << t.err;
    EXPECT_NE(lines[0].find("icon=stop"), std::string::npos) << lines[0];
    EXPECT_EQ(t.exitCode, 0);
}

}  // namespace
