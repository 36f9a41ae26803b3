// The media player over the real Qt Multimedia on GStreamer, with the
// generated samples: which device a file opens, which buttons work in each
// mode, playing to the end with and without a sound device, moving, video
// frames in a window of its own, clicks on the real buttons, and the errors
// that name the file and what is wrong.
#include <QApplication>
#include <QMediaPlayer>
#include <QToolButton>
#include <QVideoFrame>
#include <QVideoSink>

#include "mediagen/AviFile.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/shell/internal/MediaGlyphs.h"
#include "platform/shell/internal/MediaPlayerInternals.h"
#include "platform/shell/test/MediaFixture.h"
#include "testing/ButtonBarProbe.h"
#include "testing/Mouse.h"

namespace {
using MediaPlayer = MediaFixture;

// What each mode must enable, compared both with the player's own answer and with the real
// buttons. The four moves are in all three sets; btRecord and btEject are in none.
const TMPButtonSet kStoppedButtons = {btPlay, btNext, btPrev, btStep, btBack};
const TMPButtonSet kPlayingButtons = {btPause, btStop, btNext, btPrev, btStep, btBack};
const TMPButtonSet kPausedButtons = {btPlay, btPause, btStop, btNext, btPrev, btStep, btBack};

// The buttons whose windows are enabled, as the user sees them.
TMPButtonSet ShownEnabled(TMediaPlayer* player) {
    TMPButtonSet on;
    // A button's place among the children is taken as its TMPBtnType, so the player must create
    // its buttons in the order of the enum, hidden ones included.
    const auto buttons = FormsNative::Handle(*player)->findChildren<QToolButton*>();
    for (int b = 0; b < int(buttons.size()); ++b)
        if (buttons[b]->isEnabled()) on.insert(TMPBtnType(b));
    return on;
}

TEST_F(MediaPlayer, NothingWorksWithNoFileOpen) {
    EXPECT_EQ(player->Mode(), mpNotReady);
    EXPECT_EQ(player->DeviceType(), dtAutoSelect);
    EXPECT_TRUE(player->EnabledButtons().empty());
    EXPECT_TRUE(ShownEnabled(player).empty());
    // A click on a button that is not enabled is ignored, while the same command called by the
    // program throws.
    player->ButtonClick(btPlay);
    EXPECT_EQ(player->Mode(), mpNotReady);
    EXPECT_THROW(player->Play(), EMCIDeviceError);
}

TEST_F(MediaPlayer, OpeningTheWaveEnablesPlayAndTheMoves) {
    Open(Sample("Melody.wav"));
    EXPECT_EQ(player->DeviceType(), dtWaveAudio);
    EXPECT_EQ(player->Mode(), mpStopped);
    EXPECT_EQ(player->EnabledButtons(), kStoppedButtons);
    EXPECT_EQ(ShownEnabled(player), kStoppedButtons);
    // In milliseconds: the back end's length may be off by up to 25 either way, so 1475 to 1525
    // pass.
    EXPECT_NEAR(player->Length(), 1500, 25);
    EXPECT_EQ(player->Position(), 0);
    player->Close();
    EXPECT_EQ(player->Mode(), mpNotReady);
    EXPECT_TRUE(ShownEnabled(player).empty());
}

TEST_F(MediaPlayer, TheExtensionChoosesTheDevice) {
    const struct {
        const char* sample;
        const char* copy;
        TMPDeviceTypes device;
    } cases[] = {
        {"Melody.wav", "melody.WAV", dtWaveAudio},
        {"Tune.mid", "tune.mid", dtSequencer},
        {"Tune.mid", "Tune.MIDI", dtSequencer},
        {"Ball.avi", "ball.Avi", dtAVIVideo},
    };
    // The copies differ from the samples in the case of their extensions, which must not matter.
    // No Close comes between the files, so each Open also has to replace the one before it, even
    // with another kind of device.
    for (const auto& c : cases) {
        std::filesystem::copy_file(Sample(c.sample), folder / c.copy);
        Open(folder / c.copy);
        EXPECT_EQ(player->DeviceType(), c.device) << c.copy;
        EXPECT_EQ(player->EnabledButtons(), kStoppedButtons) << c.copy;
    }
}

TEST_F(MediaPlayer, TheWavePlaysToItsEndWithoutASoundDevice) {
    Open(Sample("Melody.wav"));
    player->Play();
    EXPECT_EQ(player->Mode(), mpPlaying);
    EXPECT_EQ(player->EnabledButtons(), kPlayingButtons);
    // WaitUntil has no time limit, so the end of the file is accepted here too: if the position
    // never moved, the next line fails instead of the test hanging.
    WaitUntil([&] { return player->Position() > 0 || ends > 0; });
    EXPECT_EQ(ends, 0) << "the position moved before the end";
    WaitUntil([&] { return ends > 0; });
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player->Mode(), mpStopped);
    // The end leaves the position at the end, not back at zero; this is the state in which the
    // second Play below has to rewind.
    EXPECT_EQ(player->Position(), player->Length());
    EXPECT_EQ(player->EnabledButtons(), kStoppedButtons);

    // Playing again at the end starts from the beginning.
    player->Play();
    EXPECT_LT(player->Position(), player->Length());
    WaitUntil([&] { return ends > 1; });
    EXPECT_EQ(player->Mode(), mpStopped);
}

TEST_F(MediaPlayer, TheEndsHandlerMayOpenTheNextFile) {
    const std::filesystem::path playlist[] = {Sample("Melody.wav"), Sample("Tune.mid")};
    int next = 0;
    // Replaces the fixture's handler, so it has to count the ends itself. Open runs here inside an
    // event of the very pipeline it replaces, which therefore must outlive the call. The first end
    // makes next 1 and starts the tune; the second makes it 2 and opens nothing, so the wait below
    // finishes at exactly two ends.
    player->OnNotify = [&](TObject*) {
        ++ends;
        if (++next < 2) {
            Open(playlist[next]);
            player->Play();
        }
    };
    Open(playlist[0]);
    player->Play();
    WaitUntil([&] { return ends == 2; });
    EXPECT_EQ(player->DeviceType(), dtSequencer);
    EXPECT_EQ(player->Mode(), mpStopped);
}

TEST_F(MediaPlayer, PauseTogglesAndStopHoldsThePlace) {
    Open(Sample("Melody.wav"));
    player->Play();
    WaitUntil([&] { return player->Position() > 0 || ends > 0; });
    player->Pause();
    EXPECT_EQ(player->Mode(), mpPaused);
    EXPECT_EQ(player->EnabledButtons(), kPausedButtons);
    const int paused = player->Position();
    // Gives a late position change from the back end the chance to arrive; the place must hold
    // even so.
    Application->ProcessMessages();
    EXPECT_EQ(player->Position(), paused);
    player->Pause();
    EXPECT_EQ(player->Mode(), mpPlaying);
    player->Stop();
    EXPECT_EQ(player->Mode(), mpStopped);
    EXPECT_EQ(player->EnabledButtons(), kStoppedButtons);
    const int stopped = player->Position();
    // Not an exact comparison: the player ran again between the second Pause and Stop, so the
    // place may have moved on.
    EXPECT_GE(stopped, paused);
    player->Pause();
    EXPECT_EQ(player->Mode(), mpStopped) << "pause does not start a stopped player";
    EXPECT_EQ(ends, 0) << "stopping is no end";
    player->Play();
    // Again at least, not equal, as playing may already have advanced; a rewind to the start would
    // show as a smaller position.
    EXPECT_GE(player->Position(), stopped) << "play goes on from where it stopped";
    WaitUntil([&] { return ends > 0; });
}

TEST_F(MediaPlayer, TheMovesHaltAndGoToTheEndsAndByTenths) {
    Open(Sample("Melody.wav"));
    // Whole milliseconds: a length of 1500 gives a step of 150, so two steps reach 300 and one
    // back returns to 150. The expected place is twice the rounded step, not two tenths of the
    // length rounded once.
    const int length = player->Length(), step = length / 10;
    player->Next();
    EXPECT_EQ(player->Position(), length);
    player->Previous();
    EXPECT_EQ(player->Position(), 0);
    player->Back();
    EXPECT_EQ(player->Position(), 0) << "no step before the start";
    player->Step();
    player->Step();
    EXPECT_EQ(player->Position(), 2 * step);
    player->Back();
    EXPECT_EQ(player->Position(), step);

    player->Play();
    // Playing starts from the place the moves left, one step in, so only a position beyond it
    // proves that the player runs.
    WaitUntil([&] { return player->Position() > step || ends > 0; });
    player->Previous();
    EXPECT_EQ(player->Mode(), mpStopped) << "a move halts playing";
    EXPECT_EQ(player->Position(), 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(MediaPlayer, TheMidiTunePlaysToItsEndWithTheSoundFont) {
    Open(Sample("Tune.mid"));
    EXPECT_EQ(player->DeviceType(), dtSequencer);
    EXPECT_GT(player->Length(), 0);
    player->Play();
    // Stopping at either event tells a tune that really plays from one that jumps straight to its
    // end, which the next line would catch.
    WaitUntil([&] { return player->Position() > 0 || ends > 0; });
    EXPECT_EQ(ends, 0);
    WaitUntil([&] { return ends > 0; });
    EXPECT_EQ(player->Mode(), mpStopped);
    EXPECT_EQ(player->Position(), player->Length());
}

// The generated ball starts at the left, in the middle of its bounce.
bool BallAtTheStart(const QVideoFrame& frame) {
    // One pixel inside the ball's first place is enough: once the ball has moved off it, the pixel
    // shows the background. The wide limits leave room for the colours to shift a little on their
    // way through the video conversion.
    const QImage image = frame.toImage().convertToFormat(QImage::Format_RGB32);
    const QColor at = image.pixelColor(9, 55);
    return at.red() > 150 && at.green() < 90 && at.blue() < 90;
}

TEST_F(MediaPlayer, TheVideoPlaysItsFramesInAWindowOfItsOwn) {
    Open(Sample("Ball.avi"));
    QWidget* window = MediaPlayerInternals::VideoWindow(*player);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isVisible()) << "the window shows when playing starts";
    EXPECT_EQ(window->windowTitle(), "Ball.avi");
    EXPECT_EQ(window->size(), QSize(kAviWidth, kAviHeight));
    // Frames times 1000 over the rate, multiplied first so that the whole-number division loses
    // less than a millisecond.
    EXPECT_NEAR(player->Length(), 1000 * kAviFrameCount / kAviFramesPerSecond, 25);

    int frames = 0, moved = 0;
    // Connected after loading but before playing, so the first frame played is seen. The
    // connection stays for the later plays in this test, whose frames go on counting, but the
    // counts are checked before those begin.
    QObject::connect(MediaPlayerInternals::VideoSink(*player), &QVideoSink::videoFrameChanged,
                     [&](const QVideoFrame& frame) {
                         // An invalid frame has no picture to sample; counted, it would pass for a
                         // frame in which the ball had moved.
                         if (!frame.isValid()) return;
                         ++frames;
                         if (!BallAtTheStart(frame)) ++moved;
                     });
    PlayToTheEnd();
    EXPECT_TRUE(window->isVisible());
    EXPECT_GT(frames, 1);
    EXPECT_LE(frames, kAviFrameCount + 1) << "the first frame may show twice: at loading and at playing";
    EXPECT_GT(moved, 0) << "the ball moved";
    // At least one frame must show the ball in its first place: together with the check above,
    // this proves that the picture changes and not merely that frames arrive.
    EXPECT_LT(moved, frames) << "the ball started at the left";

    // Closing the window stops the video; playing shows it again.
    player->Previous();
    // Playing has to be under way when the window closes, or the stopped mode below would prove
    // nothing.
    player->Play();
    window->close();
    Application->ProcessMessages();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(player->Mode(), mpStopped);
    player->Play();
    EXPECT_TRUE(window->isVisible());
    player->Stop();

    // Step and Back move by one frame.
    player->Previous();
    player->Step();
    // A video steps by a frame where a sound steps by a tenth of its length.
    EXPECT_EQ(player->Position(), 1000 / kAviFramesPerSecond);
    player->Close();
    EXPECT_EQ(MediaPlayerInternals::VideoWindow(*player), nullptr);
}

// With write false the file is never made and contents is unused; empty contents with write true
// make a file of no bytes, which is refused for another reason than an absent one.
struct Refusal {
    const char* name;
    std::vector<char> contents;
    bool write;
    const char* reason;
};

// A copy of the ball with its video compression's code replaced by one no decoder knows.
std::vector<char> BallCodedAs(const char* fourCC) {
    std::vector<char> avi = BytesOf(Sample("Ball.avi"));
    const std::string text(avi.begin(), avi.end());
    // The code stands twice in the file, in the stream header and in the format, and both are
    // replaced so that the two agree. In "strh" it follows the chunk's name, its size and the
    // stream type, 4 bytes each, hence 12; in "strf" it comes 16 bytes into the data after the 8
    // bytes of name and size. The code given must have at least four characters.
    const size_t header = text.find("strh"), format = text.find("strf");
    std::copy(fourCC, fourCC + 4, avi.begin() + std::ptrdiff_t(header + 12));
    std::copy(fourCC, fourCC + 4, avi.begin() + std::ptrdiff_t(format + 8 + 16));
    return avi;
}

std::vector<char> Text(const char* text) { return {text, text + std::strlen(text)}; }

TEST_F(MediaPlayer, AFileThatCannotOpenIsNamedWithTheReason) {
    const std::vector<Refusal> cases = {
        {"Absent.wav", {}, false, "не найден"},
        {"Picture.bmp", Text("BM not a sound"), true, "нет мультимедийного устройства для файлов с расширением \".bmp\""},
        {"NoExtension", Text("RIFF"), true, "нет мультимедийного устройства"},
        {"Broken.wav", Text("RIFF\x10\0\0\0WAVEjunkjunkjunkjunkjunk"), true, "файл поврежден"},
        {"Broken.avi", Text("RIFF\x10\0\0\0AVI junkjunkjunkjunkjunk"), true, "файл поврежден"},
        {"Broken.mid", Text("MThd\0\0\0\x06garbage and more garbage"), true, "файл поврежден"},
        {"Empty.wav", {}, true, "файл поврежден"},
        {"Coded.avi", BallCodedAs("QZXV"), true, "нет декодера для сжатия видео с кодом FourCC \"QZXV\""},
    };
    for (const Refusal& c : cases) {
        // A good file is opened before each bad one, so that the checks after the refusal show the
        // old file closed rather than a player that never had one.
        Open(Sample("Melody.wav"));
        const std::filesystem::path path = folder / c.name;
        if (c.write) WriteBytes(path, c.contents);
        player->SetFileName(path.string());
        // Caught by hand, as the words matter as well as the type: the message must hold the full
        // path and the reason. A file that opens is noted as a failure without ending the loop, so
        // the remaining cases still run.
        try {
            player->Open();
            ADD_FAILURE() << c.name << " opened";
        } catch (const EMCIDeviceError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        EXPECT_EQ(player->Mode(), mpNotReady) << c.name << ": the file open before is closed";
        EXPECT_TRUE(ShownEnabled(player).empty()) << c.name;
        EXPECT_EQ(MediaPlayerInternals::VideoWindow(*player), nullptr) << c.name;
    }
}

TEST_F(MediaPlayer, NoFileNamedIsRefused) {
    EXPECT_THROW(player->Open(), EMCIDeviceError);
    EXPECT_EQ(player->Mode(), mpNotReady);
}

TEST_F(MediaPlayer, AutoOpenOpensTheFileAsItIsNamed) {
    player->SetFileName(Sample("Melody.wav").string());
    EXPECT_EQ(player->Mode(), mpNotReady) << "not opened by default";
    player->AutoOpen = true;
    // The second name is of another device than the first, so the sequencer proves that this file
    // was opened and not the one named before AutoOpen was set.
    player->SetFileName(Sample("Tune.mid").string());
    EXPECT_EQ(player->DeviceType(), dtSequencer);
    EXPECT_EQ(player->Mode(), mpStopped);
}

TEST_F(MediaPlayer, ClicksOnTheButtonsPlayAndStop) {
    Open(Sample("Melody.wav"));
    // Taken once: the buttons keep their places while the modes change, so the same centres serve
    // for all the clicks.
    const TRect play = player->ButtonBounds(btPlay), stop = player->ButtonBounds(btStop);
    ClickInside(player, play.Left + play.Width() / 2, play.Top + play.Height() / 2);
    EXPECT_EQ(player->Mode(), mpPlaying);
    ClickInside(player, stop.Left + stop.Width() / 2, stop.Top + stop.Height() / 2);
    EXPECT_EQ(player->Mode(), mpStopped);
    EXPECT_EQ(ends, 0);
    ClickInside(player, stop.Left + stop.Width() / 2, stop.Top + stop.Height() / 2);
    EXPECT_EQ(player->Mode(), mpStopped) << "a disabled button does nothing";
    ClickInside(player, play.Left + play.Width() / 2, play.Top + play.Height() / 2);
    // The last click goes on from where Stop held the place and plays to the end, which shows that
    // the click on the disabled button left the player usable.
    WaitUntil([&] { return ends > 0; });
}

TEST_F(MediaPlayer, TheVisibleButtonsShareTheWidthOnTheToolBar) {
    // The left edge is the bar's indent of 133 set by the fixture, not the 0 the player was given.
    EXPECT_EQ(player->BoundsRect(), Bounds(133, 2, 197, 24)) << "the bar keeps the player's size";
    const TMPBtnType shown[] = {btPlay, btPause, btStop, btNext, btPrev, btStep, btBack};
    // Each edge is multiplied before it is divided, so neighbours meet without a gap and the last
    // ends exactly at the width. For 197 pixels the edges are 0, 28, 56, 84, 112, 140, 168 and
    // 197: six buttons of 28 and a last one of 29.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(player->ButtonBounds(shown[i]), Rect(i * 197 / 7, 0, (i + 1) * 197 / 7, 24)) << i;
    // A hidden button takes no share of the width and has an empty rectangle.
    EXPECT_EQ(player->ButtonBounds(btRecord), TRect());
    EXPECT_EQ(player->ButtonBounds(btEject), TRect());
    player->SetVisibleButtons(kAllMPButtons);
    // With nine buttons the last starts at 8 * 197 / 9 = 175 and is 22 wide.
    EXPECT_EQ(player->ButtonBounds(btEject), Rect(8 * 197 / 9, 0, 197, 24));
    Open(Sample("Melody.wav"));
    // Being visible does not make these two work: they stay disabled even with a file open.
    EXPECT_FALSE(player->EnabledButtons().count(btRecord));
    EXPECT_FALSE(player->EnabledButtons().count(btEject));
}

TEST_F(MediaPlayer, ToolTipsFollowShowHint) {
    const auto buttons = FormsNative::Handle(*player)->findChildren<QToolButton*>();
    // Stops the test here if the count is wrong, as the buttons are then picked by their
    // TMPBtnType. Hidden buttons count too: the fixture shows seven.
    ASSERT_EQ(buttons.size(), kMPButtonCount);
    EXPECT_EQ(TipOver(buttons[btPlay]), "");
    bar->SetShowHint(true);
    EXPECT_EQ(TipOver(buttons[btPlay]), "Воспроизвести") << "the bar's setting";
    EXPECT_EQ(TipOver(buttons[btBack]), "Шаг назад");
    // The player's own setting wins over the bar's, which is still true.
    player->SetShowHint(false);
    EXPECT_EQ(TipOver(buttons[btPlay]), "");
}

DrawnGlyph GlyphOf(TMPBtnType button) { return DrawnGlyphOf(MediaGlyphName(button)); }

TEST_F(MediaPlayer, EveryButtonShowsItsOwnGeneratedGlyph) {
    // Gives each of the nine buttons 28 pixels, room for a glyph of 16 with a margin around it.
    player->SetBounds(0, 0, 9 * 28, 24);
    player->SetVisibleButtons(kAllMPButtons);
    Open(Sample("Melody.wav"));
    std::vector<QImage> seen;
    for (int b = 0; b < kMPButtonCount; ++b) {
        const TMPBtnType button = TMPBtnType(b);
        const DrawnGlyph glyph = GlyphOf(button);
        EXPECT_EQ(glyph.pixels.size(), QSize(kMediaGlyphSize, kMediaGlyphSize));
        int inked = 0;
        for (int y = 0; y < kMediaGlyphSize; ++y)
            for (int x = 0; x < kMediaGlyphSize; ++x) inked += glyph.pixels.pixel(x, y) != glyph.ground;
        // Rules out a blank picture, which would otherwise pass as a glyph of its own the first
        // time it came.
        EXPECT_GE(inked, 10) << b;
        // Each glyph is compared with all those before it, so every pair is checked once.
        for (const QImage& other : seen) EXPECT_NE(glyph.pixels, other) << b << " is drawn as another";
        seen.push_back(glyph.pixels);
        // Stopped, play and the moves are enabled and show their glyphs as drawn;
        // the disabled ones show them greyed.
        EXPECT_EQ(ShowsGlyph(ShownPart(*player, player->ButtonBounds(button)), glyph), kStoppedButtons.count(button) > 0) << b;
    }
}
}  // namespace
