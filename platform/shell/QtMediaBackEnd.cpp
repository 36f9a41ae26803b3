// The media back end's module: Qt Multimedia's player on its GStreamer back
// end, offered to the media player through internal/MediaBackEnd.h.
#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>
#include <QtGlobal>

#include "platform/shell/GStreamerFacts.h"
#include "platform/shell/internal/MediaBackEnd.h"

namespace {
// Qt Multimedia runs on its GStreamer back end: the FFmpeg one crashes on a
// machine without a sound device. A back end the user chose through
// QT_MEDIA_BACKEND stays chosen. Must run before the first multimedia object.
void PinGStreamer() {
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

class QtMediaPipeline : public QObject, public MediaPipeline {
public:
    explicit QtMediaPipeline(Events events) {
        // The sound goes with its player.
        player_.setAudioOutput(new QAudioOutput(&player_));
        QObject::connect(&player_, &QMediaPlayer::playbackStateChanged, this, std::move(events.StateChanged));
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, this, std::move(events.StatusChanged));
    }
    ~QtMediaPipeline() override { Silence(); }

    void DeleteLater() override {
        Silence();
        deleteLater();
    }

    bool Available() const override { return player_.isAvailable(); }

    QWidget* NewVideoWindow() override {
        video_ = new QVideoWidget();
        player_.setVideoOutput(video_);
        return video_;
    }

    QVideoSink* VideoSink() const override { return video_ ? video_->videoSink() : nullptr; }

    std::optional<std::string> Load(const std::string& absolutePath) override {
        std::optional<std::string> refusal;
        QEventLoop loop;
        const auto refused = QObject::connect(&player_, &QMediaPlayer::errorOccurred,
                                              [&](QMediaPlayer::Error, const QString& message) {
                                                  refusal = message.toStdString();
                                                  loop.quit();
                                              });
        const auto loaded = QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, [&] { loop.quit(); });
        player_.setSource(QUrl::fromLocalFile(QString::fromStdString(absolutePath)));
        while (!refusal && MediaStatus() == Status::Loading) loop.exec(QEventLoop::ExcludeUserInputEvents);
        QObject::disconnect(refused);
        QObject::disconnect(loaded);
        if (!refusal && MediaStatus() == Status::Invalid) refusal = std::string();
        return refusal;
    }

    Status MediaStatus() const override {
        switch (player_.mediaStatus()) {
            case QMediaPlayer::LoadedMedia:
            case QMediaPlayer::BufferedMedia: return Status::Loaded;
            case QMediaPlayer::InvalidMedia: return Status::Invalid;
            case QMediaPlayer::EndOfMedia: return Status::Ended;
            default: return Status::Loading;
        }
    }

    State PlaybackState() const override {
        switch (player_.playbackState()) {
            case QMediaPlayer::PlayingState: return State::Playing;
            case QMediaPlayer::PausedState: return State::Paused;
            default: return State::Stopped;
        }
    }

    bool HasVideo() const override { return player_.hasVideo(); }
    long long Position() const override { return player_.position(); }
    long long Duration() const override { return player_.duration(); }
    void SetPosition(long long position) override { player_.setPosition(position); }
    void Play() override { player_.play(); }
    void Pause() override { player_.pause(); }

private:
    // A late word from the back end about this file reaches nothing; the
    // video window, which the player frees, is let go.
    void Silence() {
        player_.disconnect();
        player_.stop();
        player_.setVideoOutput(nullptr);
        video_ = nullptr;
    }

    QMediaPlayer player_;
    QVideoWidget* video_ = nullptr;
};

std::unique_ptr<MediaPipeline> NewPipeline(MediaPipeline::Events events) {
    PinGStreamer();
    return std::make_unique<QtMediaPipeline>(std::move(events));
}

const MediaBackEnd kBackEnd = {NewPipeline, GStreamerHasElement, IsMissingPluginMessage};
}  // namespace

extern "C" __attribute__((visibility("default"))) const MediaBackEnd* desklab_media_back_end() { return &kBackEnd; }
