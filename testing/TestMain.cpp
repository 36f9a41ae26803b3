// Runs window tests with one application on the offscreen platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/forms/Application.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
