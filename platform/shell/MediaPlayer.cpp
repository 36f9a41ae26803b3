/*
 * Drives one pipeline per open file and keeps a bar of buttons in step with it. Open checks the
 * name, makes the pipeline and loads the file; a failure after that passes through Refuse, which
 * closes everything before it throws. Mode is worked out from the pipeline's state and the stopped
 * flag, and the enabled buttons follow from Mode, so methods that change the state end with
 * UpdateButtons. Word from the pipeline comes back through Application->Dispatch, and the end of
 * playing reaches OnNotify that way.
 */
#include "platform/shell/MediaPlayer.h"

#include <QEvent>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "platform/forms/Application.h"
#include "platform/forms/internal/ButtonBar.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/internal/QtBridge.h"
#include "platform/shell/AviHeader.h"
#include "platform/shell/internal/MediaBackEnd.h"
#include "platform/shell/internal/MediaGlyphs.h"
#include "platform/shell/internal/MediaPlayerInternals.h"
#include "platform/shell/MediaTexts.h"
#include "platform/shell/SoundFonts.h"

namespace {
const char* const kSynthesiserElement = "fluiddec";
const char* const kMediaNotOpen = "Мультимедийное устройство не открыто";
// A video's window before its frames say their size.
constexpr int kVideoWidth = 320, kVideoHeight = 240;
// A sound steps by a tenth of its length.
constexpr int kSoundSteps = 10;

// Works on its own copy, so ".WAV" and ".wav" are alike. dtAutoSelect stands for an unknown
// extension, which Open turns into an error.
TMPDeviceTypes DeviceOfExtension(String extension) {
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    if (extension == ".wav") return dtWaveAudio;
    if (extension == ".mid" || extension == ".midi") return dtSequencer;
    if (extension == ".avi") return dtAVIVideo;
    return dtAutoSelect;
}

String JoinedFolders(const std::vector<String>& folders) {
    String joined;
    for (const String& folder : folders) joined += (joined.empty() ? "" : ", ") + folder;
    return joined;
}

// The user closing a video's window stops it there; playing again shows it again.
class VideoCloseFilter : public QObject {
public:
    VideoCloseFilter(TMediaPlayer& player, QObject* parent) : QObject(parent), player_(player) {}

protected:
    // Returning false lets Qt carry on with the close.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) Application->Dispatch([this] { player_.Stop(); });
        return false;
    }

private:
    TMediaPlayer& player_;
};
}  // namespace

struct TMediaPlayer::Impl {
    // Loaded with the first file opened.
    const MediaBackEnd* backEnd = nullptr;
    std::unique_ptr<MediaPipeline> player;
    // The open video's own window; null for sounds.
    QWidget* video = nullptr;
    // Indexed by TMPBtnType; hidden buttons keep their place here.
    std::array<QToolButton*, kMPButtonCount> buttons{};
    TMPButtonSet visible = kAllMPButtons;
    String fileName;
    TMPDeviceTypes device = dtAutoSelect;
    // Empty for sounds, and for an AVI whose headers gave no video stream.
    std::optional<AviVideo> aviVideo;
    // Stop holds the back end paused, where it shows as stopped.
    bool stopped = false;
    // Playing was asked for and not halted since: its end is told.
    bool playing = false;

    // The file's pipeline and its window go; a late word from the back end
    // about them reaches nothing. Closing may run inside one of the player's
    // own signals (an OnNotify handler that opens the next file), so the
    // player goes once that is over, unless the control itself goes now.
    enum class When { Now, Later };
    // Later hands the pipeline to DeleteLater, so the reset after it finds null; Now makes the
    // reset destroy it at once. Both leave player and video null, which the other methods test
    // for.
    void DropPlayer(When when) {
        if (when == When::Later && player) player.release()->DeleteLater();
        player.reset();
        if (video) DisposeWidget(video);
        video = nullptr;
    }
};

// The back end is kept for the control's later files. If it does not load, this throws before a
// pipeline exists.
void TMediaPlayer::MakePlayer() {
    Impl& m = *impl_;
    if (!m.backEnd) {
        String error;
        m.backEnd = LoadMediaBackEnd(error);
        if (!m.backEnd) throw EMCIDeviceError(Format(kMediaNoBackEndModule, m.fileName.c_str(), error.c_str()));
    }
    // The first callback refreshes the buttons, the second looks for the end of the file.
    m.player = m.backEnd->NewPipeline({[this] { Application->Dispatch([this] { UpdateButtons(); }); },
                                       [this] { Application->Dispatch([this] { MediaStatusChanged(); }); }});
}

TMediaPlayer::TMediaPlayer(TComponent* owner) : TWinControl(owner), impl_(std::make_unique<Impl>()) {
    QWidget* widget = NewButtonBar([this] { LayOut(); });
    for (int b = 0; b < kMPButtonCount; ++b) {
        const auto button = TMPBtnType(b);
        impl_->buttons[size_t(b)] = AddBarButton(*widget, *this, MediaGlyph(button), Hint(button),
                                                 [this, button] { ButtonClick(button); });
    }
    // LayOut needs the handle to lay the buttons out. With no file open, UpdateButtons then
    // disables the whole bar.
    FormsNative::SetHandle(*this, widget);
    SetBounds(0, 0, 253, 30);
    UpdateButtons();
}

// The pipeline's callbacks hold this control, so it must not outlive the control.
TMediaPlayer::~TMediaPlayer() { impl_->DropPlayer(Impl::When::Now); }

const String& TMediaPlayer::FileName() const { return impl_->fileName; }

// Without AutoOpen, a file already open stays open and goes on playing under the new name until
// Open or Close.
void TMediaPlayer::SetFileName(const String& name) {
    impl_->fileName = name;
    if (AutoOpen) Open();
}

// Closing first means a failed open leaves no file open, not the earlier one.
void TMediaPlayer::Open() {
    Close();
    Impl& m = *impl_;
    if (m.fileName.empty()) throw EMCIDeviceError(kMediaNoFileName);
    const std::filesystem::path path(m.fileName);
    const TMPDeviceTypes device = DeviceOfExtension(path.extension().string());
    if (device == dtAutoSelect)
        throw EMCIDeviceError(Format(kMediaUnknownExtension, m.fileName.c_str(), path.extension().string().c_str()));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        throw EMCIDeviceError(Format(kMediaFileMissing, m.fileName.c_str()));
    MakePlayer();
    if (!m.player->Available()) Refuse(Format(kMediaNoBackEnd, m.fileName.c_str()));

    // Set before loading, because Reason reads the device and the AVI facts to explain a refusal.
    m.device = device;
    if (device == dtAVIVideo) {
        m.aviVideo = ReadAviVideo(m.fileName);
        m.video = m.player->NewVideoWindow();
        m.video->setWindowTitle(ToQt(path.filename().string()));
        // The filter is a child of the window and goes with it.
        m.video->installEventFilter(new VideoCloseFilter(*this, m.video));
        m.video->resize(m.aviVideo ? m.aviVideo->width : kVideoWidth, m.aviVideo ? m.aviVideo->height : kVideoHeight);
    }

    // The back end loads, or refuses, from its own thread.
    if (const auto refusal = m.player->Load(std::filesystem::absolute(path).string())) Refuse(Reason(*refusal));
    // A video stream no decoder took plays as sound alone, with no error.
    if (m.aviVideo && !m.player->HasVideo())
        Refuse(Format(kMediaNoVideoDecoder, m.fileName.c_str(), m.aviVideo->fourCC.c_str()));
    UpdateButtons();
}

// The message must be complete on entry, as Close wipes the device and AVI facts it was made from.
void TMediaPlayer::Refuse(const String& message) {
    Close();
    throw EMCIDeviceError(message);
}

// Goes from the narrowest cause to the widest. A MIDI file is checked for the synthesiser first
// and a sound font second; a .wav with a missing plug-in gets the general decoder text. Other
// errors count as damage, with the back end's words added in parentheses if there are any.
String TMediaPlayer::Reason(const String& backEndMessage) const {
    const Impl& m = *impl_;
    const char* file = m.fileName.c_str();
    if (m.backEnd->IsMissingPluginMessage(backEndMessage)) {
        if (m.device == dtSequencer && !m.backEnd->HasElement(kSynthesiserElement))
            return Format(kMediaNoSynthesiser, file);
        if (m.device == dtSequencer && !SoundFontInstalled())
            return Format(kMediaNoSoundFont, file, JoinedFolders(SoundFontFolders()).c_str());
        if (m.device == dtAVIVideo && m.aviVideo) return Format(kMediaNoVideoDecoder, file, m.aviVideo->fourCC.c_str());
        return Format(kMediaNoDecoder, file);
    }
    const String details = backEndMessage.empty() ? String() : " (" + backEndMessage + ")";
    return Format(kMediaDamaged, file, details.c_str());
}

// Works with nothing open too. The file name is kept, so Open can be called again. Clearing the
// device before UpdateButtons is what disables the buttons.
void TMediaPlayer::Close() {
    Impl& m = *impl_;
    m.playing = m.stopped = false;
    m.DropPlayer(Impl::When::Later);
    m.aviVideo.reset();
    m.device = dtAutoSelect;
    UpdateButtons();
}

TMPDeviceTypes TMediaPlayer::DeviceType() const { return impl_->device; }

// After Stop the pipeline itself says Paused; the stopped flag tells that apart from a real pause.
TMPModes TMediaPlayer::Mode() const {
    if (impl_->device == dtAutoSelect || !impl_->player) return mpNotReady;
    switch (impl_->player->PlaybackState()) {
        case MediaPipeline::State::Playing: return mpPlaying;
        case MediaPipeline::State::Paused: return impl_->stopped ? mpStopped : mpPaused;
        case MediaPipeline::State::Stopped: return mpStopped;
    }
    return mpStopped;
}

// Zero with no file open, as is Length.
int TMediaPlayer::Position() const { return impl_->player ? int(impl_->player->Position()) : 0; }

int TMediaPlayer::Length() const { return impl_->player ? int(impl_->player->Duration()) : 0; }

void TMediaPlayer::Play() {
    Impl& m = *impl_;
    if (m.device == dtAutoSelect) throw EMCIDeviceError(kMediaNotOpen);
    // A length of zero is left out, or position 0 would count as the end.
    if (Length() > 0 && Position() >= Length()) Seek(0);
    if (m.video && !m.video->isVisible()) m.video->show();
    // Both flags are set before the pipeline starts, so a callback during the call finds them
    // right.
    m.stopped = false;
    m.playing = true;
    m.player->Play();
    UpdateButtons();
}

// Pausing clears playing, and Play sets it again on resuming. In the other modes only the buttons
// are refreshed.
void TMediaPlayer::Pause() {
    if (Mode() == mpPlaying) {
        impl_->playing = false;
        impl_->player->Pause();
    } else if (Mode() == mpPaused) {
        Play();
    }
    UpdateButtons();
}

void TMediaPlayer::Stop() {
    Halt();
    UpdateButtons();
}

// Pauses instead of stopping, to hold the position that Step and Back count from. A pipeline
// already stopped, such as one not yet played, is left alone.
void TMediaPlayer::Halt() {
    Impl& m = *impl_;
    m.playing = false;
    if (!m.player || m.player->PlaybackState() == MediaPipeline::State::Stopped) return;
    m.player->Pause();
    m.stopped = true;
}

// Keeps the target within the file: going back 1000 ms from 30 gives -970, which becomes 0. Does
// nothing with no file open.
void TMediaPlayer::Seek(long long position) {
    if (!impl_->player) return;
    impl_->player->SetPosition(std::clamp(position, 0LL, (long long)Length()));
}

void TMediaPlayer::Next() {
    Halt();
    Seek(Length());
    UpdateButtons();
}

void TMediaPlayer::Previous() {
    Halt();
    Seek(0);
    UpdateButtons();
}

namespace {
// In milliseconds: a frame of 40000 microseconds steps 40, a sound of 25000 ms steps 2500. Without
// a known frame time a video steps by a tenth too. The floor of 1 keeps very short files moving.
long long StepOf(const std::optional<AviVideo>& video, int length) {
    if (video && video->microsecondsPerFrame > 0) return std::max(1, video->microsecondsPerFrame / 1000);
    return std::max(1, length / kSoundSteps);
}
}  // namespace

void TMediaPlayer::Step() {
    Halt();
    Seek(Position() + StepOf(impl_->aviVideo, Length()));
    UpdateButtons();
}

void TMediaPlayer::Back() {
    Halt();
    Seek(Position() - StepOf(impl_->aviVideo, Length()));
    UpdateButtons();
}

// Reads the pipeline's status afresh, so a late call after Close finds no player and returns.
// Playing is noted before it is cleared: an end reached by Next, which halts first, is not told.
// OnNotify comes last because its handler may open another file and change this state.
void TMediaPlayer::MediaStatusChanged() {
    if (!impl_->player || impl_->player->MediaStatus() != MediaPipeline::Status::Ended) return;
    const bool told = impl_->playing;
    impl_->playing = impl_->stopped = false;
    UpdateButtons();
    if (told && OnNotify) OnNotify(this);
}

const TMPButtonSet& TMediaPlayer::VisibleButtons() const { return impl_->visible; }

void TMediaPlayer::SetVisibleButtons(const TMPButtonSet& buttons) {
    impl_->visible = buttons;
    for (int b = 0; b < kMPButtonCount; ++b)
        impl_->buttons[size_t(b)]->setVisible(buttons.count(TMPBtnType(b)) > 0);
    // The remaining buttons share out the width again.
    LayOut();
}

// Pause stays enabled while paused because pressing it again resumes.
TMPButtonSet TMediaPlayer::EnabledButtons() const {
    switch (Mode()) {
        case mpNotReady: return {};
        case mpStopped: return {btPlay, btNext, btPrev, btStep, btBack};
        case mpPlaying: return {btPause, btStop, btNext, btPrev, btStep, btBack};
        case mpPaused: return {btPlay, btPause, btStop, btNext, btPrev, btStep, btBack};
    }
    return {};
}

void TMediaPlayer::UpdateButtons() {
    const TMPButtonSet enabled = EnabledButtons();
    for (int b = 0; b < kMPButtonCount; ++b) impl_->buttons[size_t(b)]->setEnabled(enabled.count(TMPBtnType(b)) > 0);
}

void TMediaPlayer::ButtonClick(TMPBtnType button) {
    // Checked here as well because code can call this without a real click. Record and Eject are
    // in no enabled set, so they end here.
    if (!EnabledButtons().count(button)) return;
    switch (button) {
        case btPlay: Play(); break;
        case btPause: Pause(); break;
        case btStop: Stop(); break;
        case btNext: Next(); break;
        case btPrev: Previous(); break;
        case btStep: Step(); break;
        case btBack: Back(); break;
        case btRecord:
        case btEject: break;
    }
}

TRect TMediaPlayer::ButtonBounds(TMPBtnType button) const {
    if (!impl_->visible.count(button)) return TRect();
    return FromQt(impl_->buttons[size_t(button)]->geometry());
}

String TMediaPlayer::Hint(TMPBtnType button) { return kMediaButtonHints[size_t(button)]; }

// The set iterates in enum order, so the bar's order does not depend on how the set was filled.
void TMediaPlayer::LayOut() {
    std::vector<QToolButton*> shown;
    for (TMPBtnType button : impl_->visible) shown.push_back(impl_->buttons[size_t(button)]);
    LayOutEvenly(*FormsNative::Handle(*this), shown);
}

QWidget* MediaPlayerInternals::VideoWindow(TMediaPlayer& player) { return player.impl_->video; }

// Null while no file is open.
QVideoSink* MediaPlayerInternals::VideoSink(TMediaPlayer& player) {
    return player.impl_->player ? player.impl_->player->VideoSink() : nullptr;
}
