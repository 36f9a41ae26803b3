#pragma once
// What each windowed program shows in its first frame, as a plain Qt program
// would have to show it too: the window's inner size (menu bar included),
// its title, its ground and the texts it draws, each in its font.
#include <vector>

struct TextSpot {
    int x, y;            // top left of the text, in window coordinates
    const char* family;  // the face the program's font resolves to
    int pixelSize;
    const char* text;
};

struct WindowLook {
    const char* program;
    const char* title;
    int width, height;
    unsigned ground;  // 0xRRGGBB
    std::vector<TextSpot> texts;
};

const std::vector<WindowLook>& WindowLooks();
// The look of a program, or null for one the table does not know.
const WindowLook* LookOf(const char* program);
