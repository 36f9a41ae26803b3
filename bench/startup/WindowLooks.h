#pragma once
// What each windowed program shows in its first frame, as a plain Qt program
// would have to show it too: the window's client size, its title, its
// ground, its menu bar's captions, and its texts, each in its font. Texts the
// platform draws itself the plain program draws too; texts in controls that
// are Qt's own widgets (push buttons, line edits, static texts, the menu bar,
// the grids' scroll bars, memos, the navigators' tool buttons) it shows in
// the same widgets, as a user writing it with Qt would.
#include <vector>

enum class Shown { Text, Button, Edit, StaticText, ScrollBar, Memo, ToolButton };

enum FontStyle : unsigned { kRegular = 0, kBold = 1, kItalic = 2, kBoldItalic = kBold | kItalic };

struct TextSpot {
    int x, y;            // top left, in client coordinates
    const char* family;  // the face the program's font resolves to
    int pixelSize;
    const char* text;
    Shown kind = Shown::Text;
    int width = 0, height = 0;  // of a widget
    unsigned style = kRegular;  // FontStyle flags
};

struct WindowLook {
    const char* program;
    const char* title;
    int width, height;
    unsigned ground;  // 0xRRGGBB
    std::vector<TextSpot> texts;
    std::vector<const char*> menu = {};
};

const std::vector<WindowLook>& WindowLooks();
// The look of a program, or null for one the table does not know.
const WindowLook* LookOf(const char* program);
