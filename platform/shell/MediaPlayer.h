#pragma once
// A media player: a bar of buttons that play a sound or a video file. The
// file is named, then opened; its extension chooses the device (".wav"
// waveform audio, ".mid" and ".midi" the MIDI sequencer, ".avi" AVI video),
// and the buttons follow the device and what it is doing: none works with no
// file open. A file that cannot be opened (missing, of an unknown kind,
// damaged, or needing a decoder or sound font that is not installed) raises
// EMCIDeviceError naming the file and the reason. A video plays in a window
// of its own. On a machine without a sound device, sound plays to no device:
// time runs and playback ends as with one.
#include <memory>
#include <set>

#include "platform/forms/WinControl.h"

enum TMPBtnType { btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btRecord, btEject };
using TMPButtonSet = std::set<TMPBtnType>;
inline constexpr int kMPButtonCount = 9;
inline const TMPButtonSet kAllMPButtons = {btPlay, btPause, btStop,   btNext,  btPrev,
                                           btStep, btBack,  btRecord, btEject};

// dtAutoSelect while no file is open.
enum TMPDeviceTypes { dtAutoSelect, dtAVIVideo, dtSequencer, dtWaveAudio };
enum TMPModes { mpNotReady, mpStopped, mpPlaying, mpPaused };

class EMCIDeviceError : public Exception {
public:
    using Exception::Exception;
};

class TMediaPlayer : public TWinControl {
public:
    explicit TMediaPlayer(TComponent* owner);
    ~TMediaPlayer() override;
    String ClassName() const override { return "TMediaPlayer"; }

    const String& FileName() const;
    // While AutoOpen holds, naming a file opens it at once.
    void SetFileName(const String& name);
    bool AutoOpen = false;

    // Closes the file open before, then opens FileName on the device its
    // extension chooses, waiting for the back end to load it or refuse it.
    void Open();
    void Close();
    TMPDeviceTypes DeviceType() const;
    TMPModes Mode() const;
    // In milliseconds.
    int Position() const;
    int Length() const;

    // Plays from the position, or from the start when at the end.
    void Play();
    // Pauses playing, or goes on when paused.
    void Pause();
    // Halts where it is.
    void Stop();
    // Halt and move: to the end, to the start, or a step forward or back (a
    // frame of a video, a tenth of a sound).
    void Next();
    void Previous();
    void Step();
    void Back();

    // The buttons shown, laid out evenly over the width in the order of TMPBtnType.
    const TMPButtonSet& VisibleButtons() const;
    void SetVisibleButtons(const TMPButtonSet& buttons);
    // The buttons that work now: by the mode, none with no file open;
    // recording and ejecting never, as no device here records or has a door.
    TMPButtonSet EnabledButtons() const;
    // Presses a button as a click on it does (nothing when it is disabled).
    void ButtonClick(TMPBtnType button);
    // The button's place on the bar, in its client coordinates (empty when hidden).
    TRect ButtonBounds(TMPBtnType button) const;
    // A button's tool tip, shown while ShowHint holds.
    static String Hint(TMPBtnType button);

    // Playing reached the end of the file.
    TNotifyEvent OnNotify;

    // For the window layer.
    void LayOut();

private:
    friend struct MediaPlayerInternals;
    struct Impl;
    void MakePlayer();
    void UpdateButtons();
    void MediaStatusChanged();
    // Stops playing without moving, before a move.
    void Halt();
    void Seek(long long position);
    [[noreturn]] void Refuse(const String& message);
    String Reason(const String& backEndMessage) const;
    std::unique_ptr<Impl> impl_;
};
