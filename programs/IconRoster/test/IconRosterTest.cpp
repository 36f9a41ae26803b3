// IconRoster's window on the offscreen platform, in a folder of the test's
// own holding the names file and icons it needs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <filesystem>
#include <fstream>

#include "Unit4.h"
#include "platform/forms/Application.h"
#include "platform/forms/internal/FormsNative.h"
#include "testing/DialogRecorder.h"
#include "testing/WorkFolder.h"

namespace {
namespace fs = std::filesystem;

// Repeated here, not shared with the program, so a changed message fails the tests.
const char* const kDestroyed = "Список класса TList уничтожен";
// The lines of the run folder's names file, in order. The part before the dot also names the icon:
// entry 3, Nemo.fsh, belongs to Nemo.ico.
const std::vector<String> kNames = {"Murka.cat", "Sharik.dog", "Kesha.brd", "Nemo.fsh",
                                    "Tortila.trt", "Bobik.dog", "Vaska.cat"};

// Replaces a file of the same name. The temporary stream closes at the end of the statement, so
// the text is on disk before a form reads it.
void WriteFile(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

// The cast is unchecked: Form4 must exist and its list box must be backed by a QListWidget.
QListWidget* List() { return static_cast<QListWidget*>(FormsNative::Handle(*Form4->ListBox4)); }

// Qt's last button argument is what is held after the event: the left button on a press, none on a
// release. The event is delivered before the call returns, so a test can check the result at once.
void Send(QWidget* widget, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// A press and release of the left button on a line of the list.
void ClickLine(int row) {
    // An item view takes its mouse events in its viewport, and visualItemRect gives coordinates in
    // that viewport. The row must exist, as item() gives null for any other.
    QWidget* viewport = List()->viewport();
    const QPoint at = List()->visualItemRect(List()->item(row)).center();
    Send(viewport, QEvent::MouseButtonPress, at);
    Send(viewport, QEvent::MouseButtonRelease, at);
}

// Goes to the list itself, which moves the selection from the current row, so the outcome depends
// on the moves before it.
void PressKey(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(List(), &press);
}

class IconRosterWindow : public testing::Test {
protected:
    // The run folder's names and icons, copied into the test's folder.
    static void CopyRunFiles() {
        // The variable must be set: a path cannot be built from a null pointer.
        const fs::path run = fs::path(std::getenv("DESKLAB_RUN_DIR")) / "IconRoster";
        // Entries without an extension are skipped. The target is a bare name, so it lands in the
        // current folder, and copy_file throws if the file is already there; call this once a
        // test.
        for (const auto& entry : fs::directory_iterator(run))
            if (entry.path().extension() != "") fs::copy_file(entry.path(), entry.path().filename());
    }
    // Not part of SetUp, because the form reads Names.txt and the icons while it is constructed:
    // each test must put its files in place first.
    void Start() {
        Application->CreateForm(Form4);
        Form4->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        Free(Form4);
        Form4 = nullptr;
    }

    // Declared first, so the folder outlives the recorder, and TearDown frees the form before
    // either goes.
    WorkFolder folder_{"iconroster"};
    DialogRecorder dialogs_;
};

TEST_F(IconRosterWindow, IsDesignedAsTheProgramDescribesIt) {
    CopyRunFiles();
    Start();
    EXPECT_EQ(Form4->Caption(), " Form4");
    EXPECT_EQ(Form4->Width(), 265);
    EXPECT_EQ(Form4->Height(), 227);
    EXPECT_EQ(Form4->ListBox4->BoundsRect(), Bounds(7, 7, 201, 156));
    EXPECT_EQ(Form4->ListBox4->ItemHeight(), 13);
    // Measured on the native list, to show that the item height set on the list box really reaches
    // the screen.
    EXPECT_EQ(List()->visualItemRect(List()->item(1)).height(), 13);
    EXPECT_EQ(Form4->Label4->BoundsRect(), Bounds(208, 7, 13, 12));
    EXPECT_EQ(Form4->Label4->Font().Color, clRed);
    EXPECT_EQ(Form4->Image4->BoundsRect(), Bounds(221, 0, 26, 26));
    EXPECT_EQ(Form4->Image4->Picture()->Graphic(), nullptr);
    EXPECT_EQ(Form4->ListBox4->ItemIndex(), -1);
    // Stops the test on a wrong count, before the loop reads lines that may not exist.
    ASSERT_EQ(Form4->ListBox4->Items()->Count(), int(kNames.size()));
    for (int i = 0; i < int(kNames.size()); ++i) EXPECT_EQ(Form4->ListBox4->Items()->Strings(i), kNames[size_t(i)]);
    EXPECT_EQ(Form4->IconList->Count(), int(kNames.size()));
}

struct Move {
    const char* how;
    std::function<void()> act;
    // For entry i the icon's top is 16 * i and the arrow's 8 more: entry 5 gives 80 and 88.
    int index, arrowTop, iconTop;
};

TEST_F(IconRosterWindow, TheArrowAndTheIconStep16PixelsAnEntry) {
    CopyRunFiles();
    Start();
    const std::vector<Move> moves = {
        {"click the first", [] { ClickLine(0); }, 0, 8, 0},
        {"click the fifth", [] { ClickLine(4); }, 4, 72, 64},
        {"click the last", [] { ClickLine(6); }, 6, 104, 96},
        {"up arrow", [] { PressKey(Qt::Key_Up); }, 5, 88, 80},
        {"up arrow again", [] { PressKey(Qt::Key_Up); }, 4, 72, 64},
        {"click the second", [] { ClickLine(1); }, 1, 24, 16},
        {"down arrow", [] { PressKey(Qt::Key_Down); }, 2, 40, 32},
    };
    // The moves share one window and their order matters: the first up arrow gives 5 only because
    // the last entry was clicked before it.
    for (const Move& m : moves) {
        m.act();
        EXPECT_EQ(Form4->ListBox4->ItemIndex(), m.index) << m.how;
        EXPECT_EQ(Form4->Label4->Top(), m.arrowTop) << m.how;
        EXPECT_EQ(Form4->Image4->Top(), m.iconTop) << m.how;
        // The image was designed at 26 × 26; with AutoSize on it takes the size of the icon
        // loaded, here 32 × 32.
        EXPECT_EQ(Form4->Image4->Width(), 32) << m.how;
        EXPECT_EQ(Form4->Image4->Height(), 32) << m.how;
    }
    EXPECT_TRUE(dialogs_.Dialogs().empty());
}

TEST_F(IconRosterWindow, TheIconShownIsTheEntrysOwnFile) {
    CopyRunFiles();
    Start();
    for (int i : {0, 3, 4}) {
        ClickLine(i);
        // The surface is read below, so the window must first be drawn with the icon just chosen.
        Form4->Repaint();
        // read by Qt's own icon reader, apart from ours
        String file = kNames[size_t(i)];
        file = file.substr(0, file.rfind('.')) + ".ico";
        // Converted to plain ARGB, so that colour and alpha can be compared pixel by pixel
        // whatever depth the file has.
        const QImage expected = QImageReader(QString::fromStdString(file), "ico").read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull()) << file;
        const Dib* surface = Form4->SurfacePixels();
        // clBtnFace stands for a system colour; its red, green and blue parts can be taken only
        // once it is resolved.
        const TColor face = ColorToRGB(clBtnFace);
        int opaque = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb want = expected.pixel(x, y);
                // The icon's corner is at 221, 16 * i, and a pixel takes four bytes in the order
                // blue, green, red. For entry 3 the first pixel is in row 48 at byte 884.
                const uint8_t* p = surface->Row(16 * i + y) + 4 * (221 + x);
                const QRgb shown = qRgb(p[2], p[1], p[0]);
                // Opaque pixels must match the file and fully transparent ones must show the
                // form's face. Partly transparent ones are left unchecked.
                if (qAlpha(want) == 255) {
                    ++opaque;
                    EXPECT_EQ(shown, want | 0xFF000000u) << file << " at " << x << "," << y;
                } else if (qAlpha(want) == 0) {
                    EXPECT_EQ(shown, qRgb(GetRValue(face), GetGValue(face), GetBValue(face))) << file << " at " << x << "," << y;
                }
            }
        // Guards against an icon so empty that the loop compared almost nothing; 32 × 32 has 1024
        // pixels.
        EXPECT_GT(opaque, 400) << file;
    }
}

TEST_F(IconRosterWindow, TheArrowIsTheSymbolFontsHeavyArrowInRed) {
    CopyRunFiles();
    Start();
    Form4->Repaint();
    const Dib* surface = Form4->SurfacePixels();
    int red = 0;
    // The rows and columns are those of Label4's bounds: 7 to 18 and 208 to 220.
    for (int y = 7; y < 19; ++y)
        for (int x = 208; x < 221; ++x) {
            const uint8_t* p = surface->Row(y) + 4 * x;
            // Only pure red counts; the blended pixels at a smooth edge do not.
            red += p[2] == 255 && p[1] == 0 && p[0] == 0;
        }
    // a bold arrow fills a good part of its 13 × 12 cell; a missing glyph's box or nothing would not
    EXPECT_GT(red, 30);
    // A cell filled solid with red would be no arrow either.
    EXPECT_LT(red, 13 * 12);
}

TEST_F(IconRosterWindow, ClosingFreesTheIconsAndSaysSoOnceThePictureShownStays) {
    CopyRunFiles();
    Start();
    ClickLine(2);
    // Closing runs FormClose, which frees the icons and then shows the message; the form itself
    // remains, so its members can still be read.
    Form4->Close();
    ASSERT_EQ(dialogs_.Dialogs().size(), 1u);
    EXPECT_EQ(dialogs_.Dialogs()[0].Text, kDestroyed);
    EXPECT_EQ(dialogs_.Dialogs()[0].Caption, Application->Title());
    EXPECT_EQ(dialogs_.Dialogs()[0].Flags, MB_OK);
    // The null pointer also keeps the destructor from freeing the list a second time.
    EXPECT_EQ(Form4->IconList, nullptr);
    EXPECT_EQ(Form4->Image4->Picture()->Width(), 32) << "the image keeps its own copy";
}

TEST_F(IconRosterWindow, AnEmptyNamesFileGivesAnEmptyListAndClosingStillSaysSo) {
    WriteFile("Names.txt", "");
    Start();
    EXPECT_EQ(Form4->ListBox4->Items()->Count(), 0);
    EXPECT_EQ(Form4->IconList->Count(), 0);
    // The message depends on the list existing, not on its holding any icons.
    Form4->Close();
    EXPECT_EQ(dialogs_.Texts(), std::vector<String>{kDestroyed});
}

TEST_F(IconRosterWindow, AnEntryWithoutAThreeCharacterExtensionIsRefusedNamingItsLine) {
    CopyRunFiles();
    // No extension, then one of two characters and one of four, on either side of the three
    // required.
    for (const char* entry : {"Murka", "Murka.ca", "Murka.cats"}) {
        WriteFile("Names.txt", std::string("Sharik.dog\n") + entry + "\n");
        try {
            Application->CreateForm(Form4);
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << entry << " was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Строка 2 файла Names.txt (\"" + String(entry) +
                                       "\") не оканчивается расширением из трех символов после точки");
        }
        // A failed creation must leave no form behind, and the next entry starts from that state.
        EXPECT_EQ(Form4, nullptr);
    }
}
}  // namespace
