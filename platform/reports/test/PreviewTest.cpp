// The preview window beyond what the report programs' tests show: pages
// drawn only when shown (thumbnails too), saving as PDF through the save
// dialog, closing, a report that fails part way, an empty report.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/forms/Application.h"
#include "platform/reports/PreviewWindow.h"
#include "platform/reports/internal/Printing.h"
#include "platform/reports/test/ReportFixture.h"
#include "testing/DialogRecorder.h"
#include "testing/PdfProbe.h"

namespace {

class Preview : public testing::Test, public ReportFixture {
protected:
    WorkFolder folder{"reports-preview"};

    TQRPreview& Open() {
        Application->Dispatch([this] { report->Preview(); });
        // ASSERT cannot be used in a function that returns a value, so a missing window is
        // reported here without stopping.
        EXPECT_NE(report->PreviewWindow(), nullptr);
        return *report->PreviewWindow();
    }
    // Layout goes on while messages are processed, so the wait has to keep processing them. It
    // also ends when the report fails part way.
    static void WaitForLayout(TQRPreview& preview) {
        while (!preview.LayoutDone()) Application->ProcessMessages();
    }
};

// The 307 rows make 103 pages in one column, far more than the thumbnail list has room for.
TEST_F(Preview, OnlyThePagesShownAreDrawn) {
    report->Page.Columns = 1;
    AddEmployees(300);
    TQRPreview& preview = Open();
    WaitForLayout(preview);
    // Lets paints still waiting after the layout run before the drawings are counted.
    Application->ProcessMessages();
    ASSERT_GT(preview.PagesReady(), 50);
    EXPECT_EQ(preview.PagesDrawn(), 1);
    EXPECT_GT(preview.ThumbnailsDrawn(), 0);
    EXPECT_LT(preview.ThumbnailsDrawn(), preview.PagesReady() / 3);  // those the list has room for
    preview.GotoPage(40);
    EXPECT_EQ(preview.PageIndex(), 40);
    // Jumping from page 0 to 40 draws the target alone, not the pages between. Indexes count from
    // 0, so PagesReady() is one past the last page.
    EXPECT_EQ(preview.PagesDrawn(), 2);
    preview.GotoPage(preview.PagesReady());  // past the end: stays
    EXPECT_EQ(preview.PageIndex(), 40);
}

TEST_F(Preview, SavingAsPdfAsksForTheFileAndWritesEveryPage) {
    report->Page.Columns = 1;
    AddEmployees(30);
    TQRPreview& preview = Open();
    DialogRecorder dialogs;
    // The answer is queued before the action, because the dialog opens and returns within Trigger.
    dialogs.Answer(TDialogAnswer(IDOK, "saved.pdf"));
    preview.Trigger(TPreviewAction::SavePdf);  // while later pages are still to come
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    const TDialogRequest& asked = dialogs.Dialogs()[0];
    EXPECT_EQ(asked.Kind, TDialogKind::SaveFile);
    EXPECT_EQ(asked.Caption, "Сохранить отчет в PDF");
    EXPECT_EQ(asked.FileName, "Test.pdf");
    EXPECT_EQ(asked.Filter, "Документ PDF|*.pdf");
    // Saving had to finish the layout first, or the file would lack the later pages.
    EXPECT_TRUE(preview.LayoutDone());
    EXPECT_EQ(ReadPdfInfo("saved.pdf").Pages, preview.PagesReady());

    dialogs.Answer(TDialogAnswer(IDCANCEL));
    // The first file is removed so that one found after the cancelled dialog could only be newly
    // written.
    std::filesystem::remove("saved.pdf");
    preview.Trigger(TPreviewAction::SavePdf);
    EXPECT_FALSE(std::filesystem::exists("saved.pdf"));
}

TEST_F(Preview, PrintingFromThePreviewPrintsEveryPage) {
    report->Page.Columns = 1;
    AddEmployees(30);
    TQRPreview& preview = Open();
    DialogRecorder dialogs;
    TDialogAnswer answer(IDOK);
    answer.FileName = "printed.pdf";
    dialogs.Answer(answer);  // the print dialog, where the system has printers
    preview.Trigger(TPreviewAction::Print);
    EXPECT_TRUE(preview.LayoutDone());
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    // One dialog appears either way: the print dialog where the system has printers, otherwise the
    // message that the report went to a PDF file named after its title.
    const bool printers = !SystemPrinters().empty();
    EXPECT_EQ(dialogs.Dialogs()[0].Kind, printers ? TDialogKind::Print : TDialogKind::MessageBox);
    const char* file = printers ? "printed.pdf" : "Test.pdf";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(ReadPdfInfo(file).Pages, preview.PagesReady());
}

// The first window is still read after Close, so closing must hide it and not destroy it at once.
// Moving to the next page beforehand makes the return to page 0 visible.
TEST_F(Preview, CloseHidesTheWindowAndTheNextPreviewStartsAfresh) {
    TQRPreview& first = Open();
    first.Trigger(TPreviewAction::Next);
    first.Trigger(TPreviewAction::Close);
    EXPECT_FALSE(first.Visible());
    TQRPreview& second = Open();
    EXPECT_TRUE(second.Visible());
    EXPECT_EQ(second.PageIndex(), 0);
}

TEST_F(Preview, AReportThatFailsPartWayShowsItsPagesAndOneMessage) {
    report->Page.Columns = 1;
    AddEmployees(30);
    // Row 20 on has no name to print: LastName must be there.
    TQRDBText* broken = Put<TQRDBText>(detail, 22, 0, 5, 4);
    broken->DataSet = table;
    broken->DataField = "LastName";
    TQRPreview& preview = Open();
    // The window opened with a valid field, so at least the first page is complete; changing the
    // field now makes a later row fail.
    broken->DataField = "Nickname";  // the later pages cannot be laid out
    DialogRecorder dialogs;
    WaitForLayout(preview);
    // Gives a second message the chance to appear, so that the count of one means the failure is
    // not reported again.
    Application->ProcessMessages();
    EXPECT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_GE(preview.PagesReady(), 1);
    EXPECT_NE(dialogs.Texts().at(0).find("Nickname"), String::npos);
}

// With no rows and PrintIfEmpty off there are no pages, so a message under the report's title
// takes the window's place.
TEST_F(Preview, AnEmptyReportOpensNoWindowAndSaysSo) {
    table->SetFilter("Salary < 0");
    table->SetFiltered(true);
    report->PrintIfEmpty = false;
    DialogRecorder dialogs;
    Application->Dispatch([this] { report->Preview(); });
    EXPECT_EQ(report->PreviewWindow(), nullptr);
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Texts()[0], "Нет данных для отчета");
    EXPECT_EQ(dialogs.Dialogs()[0].Caption, "Test");
}

}  // namespace
