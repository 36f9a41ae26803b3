#pragma once
// What the media player plays through, for the platform's own tests; programs
// never see it.
#include "platform/shell/MediaPlayer.h"

class QMediaPlayer;
class QVideoSink;
class QWidget;

struct MediaPlayerInternals {
    static QMediaPlayer* BackEnd(TMediaPlayer& player);
    // The open video's window and the sink its frames arrive at; null
    // unless a video is open.
    static QWidget* VideoWindow(TMediaPlayer& player);
    static QVideoSink* VideoSink(TMediaPlayer& player);
};
