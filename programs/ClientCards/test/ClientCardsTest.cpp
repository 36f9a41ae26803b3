// ClientCards in its window, on a copy of the sample database: the
// navigator's buttons as the card moves, empty fields, the layout as the
// window widens, and what is typed or pasted reaching the clients table.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <cstdlib>
#include <fstream>

#include "MemoMain.h"
#include "platform/forms/Application.h"
#include "platform/graphics/BmpCodec.h"
#include "testing/DialogRecorder.h"
#include "testing/Keyboard.h"
#include "testing/Mouse.h"
#include "testing/SampleCopy.h"
#include "testing/WorkFolder.h"

namespace {
// The sample's client without a photo and the one without interests.
constexpr int kClientWithoutPicture = 4;
// Both are offsets from 0, as Stored() takes them; RecNo counts from 1, hence the + 1 where they
// are used.
constexpr int kClientWithoutInterests = 7;

class ClientCards : public testing::Test {
protected:
    void SetUp() override {
        Application->CreateForm(Form1);
        Form1->Show();
        // Lets the pending window events run, so that layout and focus are settled before a test
        // clicks or types.
        Application->ProcessMessages();
    }
    void TearDown() override {
        Free(Form1);
        Form1 = nullptr;
    }

    // A click in the middle of the navigator's button.
    static void Press(TNavigateBtn button) {
        const TRect r = Form1->DBNavigator1->ButtonBounds(button);
        // A button without width cannot be hit. The assertion leaves this helper only, not the
        // test that called it.
        ASSERT_GT(r.Width(), 0);
        ClickInside(Form1->DBNavigator1, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
        Application->ProcessMessages();
    }
    // The states come in the order first, prior, next, last, which the expected lists below
    // follow.
    static std::vector<bool> MoveButtons() {
        std::vector<bool> on;
        for (TNavigateBtn b : {nbFirst, nbPrior, nbNext, nbLast}) on.push_back(Form1->DBNavigator1->ButtonEnabled(b));
        return on;
    }
    // A column of the stored client at `index`, in stored order, read by a connection of our own.
    TBytes Stored(const char* column, int index) const {
        sqlite3* db = nullptr;
        sqlite3_open(sample.Path().c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        // The column name goes into the text because SQL parameters can stand for values only, not
        // for names.
        const String sql = Format("SELECT %s FROM clients ORDER BY rowid LIMIT 1 OFFSET %d", column, index);
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        TBytes value;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            // Read as a blob, text and pictures alike come back byte for byte. A null column gives
            // a null pointer and a length of 0, so the result stays empty.
            const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, 0));
            value.assign(data, data + sqlite3_column_bytes(stmt, 0));
        }
        // An open statement would keep sqlite3_close from closing the connection.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }
    String StoredText(const char* column, int index) const {
        const TBytes bytes = Stored(column, index);
        return String(bytes.begin(), bytes.end());
    }

    // gtest builds the fixture's members before SetUp() and destroys them after TearDown(), so the
    // copy is there before the form opens its table and outlives the form.
    SampleCopy sample;
};

TEST_F(ClientCards, TheMoveButtonsFollowTheCardsPlace) {
    const TDBNavigator& bar = *Form1->DBNavigator1;
    for (TNavigateBtn b : {nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh}) EXPECT_FALSE(bar.ButtonVisible(b));
    EXPECT_EQ(MoveButtons(), (std::vector<bool>{false, false, true, true})) << "at the first record";
    Press(nbNext);
    EXPECT_EQ(Form1->Table1->RecNo(), 2);
    EXPECT_EQ(MoveButtons(), (std::vector<bool>{true, true, true, true})) << "in the middle";
    Press(nbLast);
    EXPECT_EQ(Form1->Table1->RecNo(), Form1->Table1->RecordCount());
    // Next and Last go off as soon as Last is pressed; no further move has to fail first.
    EXPECT_EQ(MoveButtons(), (std::vector<bool>{true, true, false, false})) << "after Last";
    Press(nbPrior);
    EXPECT_EQ(MoveButtons(), (std::vector<bool>{true, true, true, true}));
    Press(nbFirst);
    EXPECT_EQ(MoveButtons(), (std::vector<bool>{false, false, true, true}));
}

TEST_F(ClientCards, EachCardShowsItsInterestsAndPhoto) {
    // The pointer is followed below, so a missing picture has to end the test here.
    ASSERT_NE(Form1->DBImage1->Picture(), nullptr);
    EXPECT_EQ(Form1->DBMemo1->Text(), StoredText("INTERESTS", 0));
    // The control holds a decoded picture, so the stored file is decoded too and the pixels are
    // compared.
    const Dib stored = DecodeBmp(Stored("IMAGE", 0), "IMAGE");
    EXPECT_EQ(Form1->DBImage1->Picture()->pixels, stored.pixels);
}

TEST_F(ClientCards, EmptyFieldsShowAnEmptyAreaAndAnEmptyMemo) {
    Form1->Table1->SetRecNo(kClientWithoutPicture + 1);
    Application->ProcessMessages();
    EXPECT_EQ(Form1->DBImage1->Picture(), nullptr);
    // The other control is filled on the same record, which shows that the card did move to a
    // client and that one field alone is empty.
    EXPECT_NE(Form1->DBMemo1->Text(), "");
    Form1->Table1->SetRecNo(kClientWithoutInterests + 1);
    Application->ProcessMessages();
    EXPECT_EQ(Form1->DBMemo1->Text(), "");
    EXPECT_NE(Form1->DBImage1->Picture(), nullptr);
}

TEST_F(ClientCards, AWiderWindowWidensTheNavigatorOnly) {
    const TRect memo = Form1->DBMemo1->BoundsRect(), image = Form1->DBImage1->BoundsRect();
    const TRect label1 = Form1->Label1->BoundsRect(), label2 = Form1->Label2->BoundsRect();
    EXPECT_EQ(Form1->DBNavigator1->BoundsRect(), Bounds(0, 157, 224, 20));
    // The height stays at 177, so width is the one thing that changes: 424 / 4 gives the 106
    // pixels expected of a button.
    Form1->SetClientSize(424, 177);
    Application->ProcessMessages();
    EXPECT_EQ(Form1->DBNavigator1->BoundsRect(), Bounds(0, 157, 424, 20));
    EXPECT_EQ(Form1->DBNavigator1->ButtonBounds(nbLast).Right, 424) << "the buttons share the new width";
    EXPECT_EQ(Form1->DBNavigator1->ButtonBounds(nbFirst).Width(), 106);
    EXPECT_EQ(Form1->DBMemo1->BoundsRect(), memo);
    EXPECT_EQ(Form1->DBImage1->BoundsRect(), image);
    EXPECT_EQ(Form1->Label1->BoundsRect(), label1);
    EXPECT_EQ(Form1->Label2->BoundsRect(), label2);
}

TEST_F(ClientCards, InterestsTypedInTheMemoAreWrittenWhenTheNavigatorMoves) {
    Form1->DBMemo1->SetFocus();
    Application->ProcessMessages();
    // Ctrl+End sets the caret behind the last character, so the typed word is added to the old
    // text.
    PressKey(Qt::Key_End, Qt::ControlModifier);
    TypeText(" Chess");
    EXPECT_EQ(Form1->Table1->State(), dsEdit) << "typing puts the table into editing";
    // Kept before the move, after which the memo shows the next client.
    const String expected = Form1->DBMemo1->Text();
    // The move posts the pending edit, so the table is browsing again and the separate connection
    // can read the new text.
    Press(nbNext);
    EXPECT_EQ(Form1->Table1->State(), dsBrowse);
    EXPECT_EQ(StoredText("INTERESTS", 0), expected);
    Press(nbPrior);
    EXPECT_EQ(Form1->DBMemo1->Text(), expected);
}

TEST_F(ClientCards, APastedPictureIsStoredAsABmpFile) {
    QImage picture(40, 30, QImage::Format_RGB32);
    // The colours change with both x and y and stay within a byte: 39 * 6 = 234 and 29 * 8 = 232.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) picture.setPixel(x, y, qRgb(x * 6, y * 8, 100));
    QApplication::clipboard()->setImage(picture);
    Form1->DBImage1->SetFocus();
    Application->ProcessMessages();
    PressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Form1->Table1->State(), dsEdit);
    // The paste only changes the record being edited; leaving it writes the picture to the
    // database.
    Press(nbNext);

    const TBytes stored = Stored("IMAGE", 0);
    const Dib dib = DecodeBmp(stored, "IMAGE");
    EXPECT_EQ(dib.width, 40);
    EXPECT_EQ(dib.height, 30);
    // The pasted image has 32 bits a pixel, the stored one 24.
    EXPECT_EQ(dib.bitsPerPixel, 24);
    WorkFolder folder;
    const auto file = folder.Path() / "pasted.bmp";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(stored.data()), std::streamsize(stored.size()));
    // Another program reads the file as well, so the check does not rest on this project's own
    // decoder. It has to be installed at this path, or the assertion below fails.
    const String command = "/usr/bin/identify -format '%m %w %h' " + file.string() + " > " + (folder.Path() / "seen").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream seen(folder.Path() / "seen");
    String line;
    std::getline(seen, line);
    EXPECT_EQ(line, "BMP3 40 30") << "a BMP with the 40-byte header";
}

TEST_F(ClientCards, ClosingTheWindowPostsAPendingChange) {
    Form1->DBMemo1->SetFocus();
    Application->ProcessMessages();
    // Selects the whole text, so the typed word replaces it.
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeText("Sailing");
    Form1->Close();
    // Close() leaves the form object in place, so its table can still be asked; TearDown() frees
    // it.
    EXPECT_EQ(Form1->Table1->State(), dsBrowse);
    EXPECT_EQ(StoredText("INTERESTS", 0), "Sailing");
}

TEST_F(ClientCards, ContentsThatAreNoPictureRaiseTheGraphicError) {
    // Stands before the change, so that it is ready when the error box comes.
    DialogRecorder dialogs;
    Form1->Table1->Edit();
    // These six characters open a GIF file, not a BMP, so the bytes can be stored but not shown.
    Form1->Table1IMAGE->SetAsBytes({'G', 'I', 'F', '8', '9', 'a'});
    Form1->Table1->Post();
    Application->ProcessMessages();
    EXPECT_EQ(Form1->DBImage1->Picture(), nullptr);
    ASSERT_EQ(dialogs.Texts().size(), 1u);
    EXPECT_NE(dialogs.Texts()[0].find("IMAGE"), String::npos);
}
}  // namespace
