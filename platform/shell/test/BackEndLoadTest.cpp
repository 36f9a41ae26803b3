// The player's back end is loaded with the first file opened, not with the
// program: a window that shows a player starts without Qt Multimedia and
// GStreamer, and the first file still plays. A process of its own, linked
// with the player alone, so nothing else has loaded those libraries.
#include <dlfcn.h>

#include "platform/shell/test/MediaFixture.h"

namespace {
using BackEndLoad = MediaFixture;

bool IsLoaded(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

const char* const kLoadedLate[] = {"libQt6Multimedia.so.6", "libgstreamer-1.0.so.0"};

TEST_F(BackEndLoad, QtMultimediaAndGStreamerComeWithTheFirstFileOpened) {
    for (const char* library : kLoadedLate) EXPECT_FALSE(IsLoaded(library)) << library;
    // a file refused before the back end is asked loads nothing either
    player->SetFileName((folder / "missing.wav").string());
    EXPECT_THROW(player->Open(), EMCIDeviceError);
    for (const char* library : kLoadedLate) EXPECT_FALSE(IsLoaded(library)) << library;

    Open(Sample("Melody.wav"));
    for (const char* library : kLoadedLate) EXPECT_TRUE(IsLoaded(library)) << library;
    EXPECT_EQ(player->Mode(), mpStopped);
    PlayToTheEnd();
    EXPECT_EQ(player->Mode(), mpStopped);
}
}  // namespace
