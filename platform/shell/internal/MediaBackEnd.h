#pragma once
// What the media player plays through: Qt Multimedia on GStreamer, in a
// module of its own (libdesklab_mediabackend.so) that the player loads when
// it first opens a file. Linked into the program, Qt Multimedia and the
// thirty libraries it brings were loaded and relocated at every start, a
// sixth of the whole start of a window that shows a player, though most runs
// play nothing. The module holds no state of the platform's: the player and
// the module meet only through this header.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QVideoSink;
class QWidget;

// One file's pipeline. Its events arrive on the main thread, from the loop.
class MediaPipeline {
public:
    // Loaded: ready to play (also while buffering or having played);
    // Ended: played to the end.
    enum class Status { Loading, Loaded, Invalid, Ended };
    enum class State { Stopped, Playing, Paused };
    struct Events {
        std::function<void()> StateChanged;
        std::function<void()> StatusChanged;
    };

    // Stops at once and tells nothing more.
    virtual ~MediaPipeline() = default;
    // Stops at once, tells nothing more, and is freed once the event being
    // handled is over: closing may run inside one of the pipeline's own
    // events (an OnNotify handler that opens the next file).
    virtual void DeleteLater() = 0;

    // False when Qt has no back end for GStreamer.
    virtual bool Available() const = 0;
    // A top-level window the frames of a video go to; the caller owns it and
    // frees it after the pipeline.
    virtual QWidget* NewVideoWindow() = 0;
    virtual QVideoSink* VideoSink() const = 0;
    // Loads the file, waiting until the back end has loaded it or refused it
    // (taking no clicks or keys meanwhile); a refusal gives the back end's
    // words, which may be none.
    virtual std::optional<std::string> Load(const std::string& absolutePath) = 0;

    virtual Status MediaStatus() const = 0;
    virtual State PlaybackState() const = 0;
    virtual bool HasVideo() const = 0;
    // In milliseconds.
    virtual long long Position() const = 0;
    virtual long long Duration() const = 0;
    virtual void SetPosition(long long position) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
};

// The module's offer, the one symbol it exports (kMediaBackEndSymbol).
struct MediaBackEnd {
    // A pipeline of its own for each file: after a refusal, Qt's player
    // fails the next file with the old error.
    std::unique_ptr<MediaPipeline> (*NewPipeline)(MediaPipeline::Events events);
    // True when GStreamer's registry has an element of this name ("fluiddec").
    bool (*HasElement)(const char* name);
    // True when a back end's error text is GStreamer's own (translated)
    // message for a missing plug-in: no decoder took part of the file.
    bool (*IsMissingPluginMessage)(const std::string& message);
};

inline constexpr const char* kMediaBackEndModule = "libdesklab_mediabackend.so";
inline constexpr const char* kMediaBackEndSymbol = "desklab_media_back_end";
using MediaBackEndEntry = const MediaBackEnd* (*)();

// The module, loaded at the first call and kept for the process; null, with
// the loader's words in `error`, when it cannot be loaded.
const MediaBackEnd* LoadMediaBackEnd(std::string& error);
