#pragma once
// The media player's video window, for the platform's own tests; programs
// never see it.
#include "platform/shell/MediaPlayer.h"

class QVideoSink;
class QWidget;

struct MediaPlayerInternals {
    // The open video's window and the sink its frames arrive at; null
    // unless a video is open.
    static QWidget* VideoWindow(TMediaPlayer& player);
    static QVideoSink* VideoSink(TMediaPlayer& player);
};
