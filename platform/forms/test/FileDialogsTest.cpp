// The open and save dialogs through the dialog seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMetaObject>
#include <filesystem>
#include <fstream>

#include "platform/forms/FileDialogs.h"
#include "testing/DialogRecorder.h"
#include "testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the open and save dialogs against a recorder that keeps each request and hands back answers
// queued beforehand, in order. This shows what a dialog asks for, how it completes the chosen name
// and when a save asks before replacing a file. The last test uses no recorder: it opens the real
// Qt dialog and inspects it from inside its modal loop.
TEST(FileDialogs, TheRequestCarriesTheSettingsAndTheAnswerTheChosenFile) {
    DialogRecorder dialogs;
    TOpenDialog dialog(nullptr);
    dialog.Filter = "Bitmaps|*.bmp|Icons|*.ico";
    dialog.FilterIndex = 2;
    dialog.DefaultExt = "bmp";
    dialog.InitialDir = "/tmp";
    dialog.Title = "Открыть рисунок";
    dialog.FileName = "start.bmp";

    // The answer has to be queued before Execute asks for it. Its third value is the chosen
    // filter, which moves FilterIndex from 2 to 1.
    dialogs.Answer({IDOK, "/data/picture", 1});
    ASSERT_TRUE(dialog.Execute());
    const TDialogRequest& asked = dialogs.Dialogs().at(0);
    EXPECT_EQ(asked.Kind, TDialogKind::OpenFile);
    EXPECT_EQ(asked.Filter, "Bitmaps|*.bmp|Icons|*.ico");
    EXPECT_EQ(asked.FilterIndex, 2);
    EXPECT_EQ(asked.DefaultExt, "bmp");
    EXPECT_EQ(asked.InitialDir, "/tmp");
    EXPECT_EQ(asked.Caption, "Открыть рисунок");
    EXPECT_EQ(asked.FileName, "start.bmp");
    EXPECT_EQ(dialog.FileName, "/data/picture.bmp") << "a name without extension gets the default one";
    EXPECT_EQ(dialog.FilterIndex, 1);

    dialogs.Answer({IDOK, "/data/icon.ico"});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "/data/icon.ico");
    EXPECT_EQ(dialog.FilterIndex, 1) << "an answer without a filter leaves it";

    // A cancelled dialog returns false and keeps the file name of the last accepted one.
    dialogs.Answer({IDCANCEL});
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "/data/icon.ico");
}

class SaveDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        existing = (folder / "there.bmp").string();
        // The file must really be on disk, since its existence is what brings up the question. The
        // temporary stream closes at the end of the statement.
        std::ofstream(existing) << "old";
        dialog.DefaultExt = "bmp";
        dialog.Options = {ofOverwritePrompt};
    }

    TempFolder folder{"savedialog"};
    String existing;
    DialogRecorder dialogs;
    TSaveDialog dialog{nullptr};
};

TEST_F(SaveDialogs, ANewNameIsTakenWithoutAQuestion) {
    // The name has no extension; it becomes new.bmp, which does not exist, so one request is all
    // there is.
    dialogs.Answer({IDOK, (folder / "new").string()});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, (folder / "new.bmp").string());
    ASSERT_EQ(dialogs.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs.Dialogs()[0].Kind, TDialogKind::SaveFile);
}

TEST_F(SaveDialogs, AnExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
    dialogs.Answer({IDOK, (folder / "there").string()});  // the default extension makes it the existing file
    // Answers the message box, the second request of the same Execute call.
    dialogs.Answer({IDYES});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, existing);
    ASSERT_EQ(dialogs.Dialogs().size(), 2u);
    const TDialogRequest& question = dialogs.Dialogs()[1];
    EXPECT_EQ(question.Kind, TDialogKind::MessageBox);
    // The second button of a Yes/No box is No, so MB_DEFBUTTON2 makes keeping the file the
    // default.
    EXPECT_EQ(question.Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    EXPECT_NE(question.Text.find(existing), String::npos);
    EXPECT_EQ(DefaultAnswer(question), IDNO) << "nobody answering keeps the file";

    // no: the dialog comes back offering the name; then another name
    dialogs.Clear();
    dialogs.Answer({IDOK, existing});
    dialogs.Answer({IDNO});
    dialogs.Answer({IDOK, (folder / "other.bmp").string()});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, (folder / "other.bmp").string());
    ASSERT_EQ(dialogs.Dialogs().size(), 3u);
    // The third request is the reopened dialog; it must start from the refused name rather than an
    // empty one.
    EXPECT_EQ(dialogs.Dialogs()[2].FileName, existing);

    // no, then cancel
    dialogs.Clear();
    // Only the first dialog has an answer queued. The question then falls to its default, No, and
    // the reopened dialog, also unanswered, counts as cancelled: three requests and a false
    // result.
    dialogs.Answer({IDOK, existing});
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialogs.Dialogs().size(), 3u);

    // without the option nothing is asked
    dialog.Options = {};
    dialogs.Clear();
    dialogs.Answer({IDOK, existing});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialogs.Dialogs().size(), 1u);
}

// What the real dialog asks of the file chosen: any name, or one that exists.
QFileDialog::FileMode RealDialogMode(TOpenDialog& dialog) {
    // Neither test expectation uses Directory, so the test fails if no dialog was found.
    QFileDialog::FileMode mode = QFileDialog::Directory;
    // Execute blocks until the dialog closes, so the check is queued first and runs from the
    // dialog's own event loop.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            if (auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                mode = shown->fileMode();
                // Ends the modal loop; without it Execute would wait for a user. It is also why
                // Execute returns false below.
                shown->reject();
            }
        },
        Qt::QueuedConnection);
    EXPECT_FALSE(dialog.Execute());
    return mode;
}

TEST(RealFileDialogs, TakeANameOfNoFileUnlessTheFileMustExist) {
    TOpenDialog dialog(nullptr);
    dialog.Filter = "Bitmaps|*.bmp|Icons|*.ico";
    EXPECT_EQ(RealDialogMode(dialog), QFileDialog::AnyFile);
    // The same dialog is asked again, so the option must be read at each Execute and not only at
    // the first.
    dialog.Options.insert(ofFileMustExist);
    EXPECT_EQ(RealDialogMode(dialog), QFileDialog::ExistingFile);
}

}  // namespace
