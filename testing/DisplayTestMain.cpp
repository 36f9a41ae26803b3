// Runs window tests with one application on a virtual X display of their
// own, with a window manager: there the window system behaves as on a
// desktop, and the desktop's services (opening an address) work, as they do
// not on the offscreen platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/forms/Application.h"
#include "testing/VirtualDisplay.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    VirtualDisplay display;
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
