#pragma once
// What the headers of an AVI file say of its video, read by us: the player
// names the video's compression when no decoder takes it, and sizes its
// window and its step by the frames.
#include <optional>

#include "platform/system/SysUtils.h"

struct AviVideo {
    // The compression's four-character code: the format's own (biCompression)
    // where it has one, else the stream's handler; "DIB " for uncompressed frames.
    String fourCC;
    int width = 0;
    int height = 0;
    // How long a frame shows, in microseconds.
    int microsecondsPerFrame = 0;
};

// The first video stream of an AVI file; none when the file is no AVI, its
// headers are cut short or it holds no video stream.
std::optional<AviVideo> ReadAviVideo(const String& path);
