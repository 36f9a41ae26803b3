#pragma once
// Qt Multimedia runs on its GStreamer back end: the FFmpeg one crashes on a
// machine without a sound device. A back end the user chose through
// QT_MEDIA_BACKEND stays chosen.

// Must run before Qt Multimedia makes its first object; later calls do nothing.
void PinMediaBackEnd();
