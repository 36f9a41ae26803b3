#include "WindowLooks.h"

#include <cstring>

namespace {
const char* const kSans = "Liberation Sans";
const char* const kMono = "Liberation Mono";
constexpr unsigned kButtonFace = 0xF0F0F0;
constexpr unsigned kYellow = 0xFFFF00;
constexpr int kBar = 14;  // the style's scroll bar extent
}  // namespace

const std::vector<WindowLook>& WindowLooks() {
    static const std::vector<WindowLook> looks = {
        {"TwinSprites", "Form1", 455, 260, kButtonFace, {}},
        {"FilmStrip", " Frame Animation", 449, 180, kYellow,
         {{176, 150, kSans, 10, "Label1"}, {176, 163, kSans, 10, "Label2"}}},
        {"StencilDrop", " Bitmap Masking", 449, 349, kButtonFace,
         {{260, 0, kSans, 15, "Изображение фона"},
          {26, 33, kSans, 15, "Маска AND (силуэт)"},
          {160, 85, kSans, 15, "AND"},
          {26, 169, kSans, 15, "Маска OR (спрайт)"},
          {165, 254, kSans, 15, "OR"},
          {290, 169, kSans, 15, "Результат"}}},
        {"SeeThrough", " Transparent Bitmap", 449, 205, kButtonFace, {}},
        {"ColorKeyBlit", " Transparent DIB ", 449, 206, kButtonFace, {}},
        {"IndexColors", " Модификация логической палитры", 616, 261, kButtonFace,
         {{0, 48, kSans, 10, "Drag ->"},
          {248, 48, kSans, 10, "<- Drag"},
          {28, 80, kMono, 11, " Index"},
          {87, 80, kMono, 11, "   Red"},
          {146, 80, kMono, 11, " Green"},
          {205, 80, kMono, 11, "  Blue"},
          {334, 80, kMono, 11, " Index"},
          {393, 80, kMono, 11, "   Red"},
          {452, 80, kMono, 11, " Green"},
          {511, 80, kMono, 11, "  Blue"},
          {26 + 271 - 2 - kBar, 80, kSans, 10, "", Shown::ScrollBar, kBar, 153},
          {332 + 269 - 2 - kBar, 80, kSans, 10, "", Shown::ScrollBar, kBar, 153}},
         {"Файл "}},
        {"StarBurst", " Звездный Генератор -- координаты источника (0, 0)", 552, 373, kButtonFace, {}},
        {"SineFlow", " Генератор плазмы", 552, 313, kButtonFace, {}},
        {"WorkerTable", " WorkerTable -- Простое  многопоточное  приложение", 607, 264, kButtonFace,
         {{4, 4, kSans, 13, "Thread"},
          {58, 4, kSans, 13, "ThreadID"},
          {127, 4, kSans, 13, "Suspended"},
          {208, 4, kSans, 13, "Priority"},
          {289, 4, kSans, 13, "Progress"},
          {570, 4, kSans, 13, "Pass"},
          {203, 224, kSans, 13, "Создать новый поток", Shown::Button, 200, 30}}},
        {"PayAbove", " Формирование динамического запроса", 606, 245, kButtonFace,
         {{7, 10, kSans, 10, "Выдать список служащих с заплатой более"},
          {254, 7, kSans, 10, "", Shown::Edit, 60, 24},
          {319, 10, kSans, 10, "у.е."},
          {347, 6, kSans, 10, " Выполнить запрос", Shown::Button, 136, 22},
          {1, 34, kSans, 11, "Результат выполнения запроса", Shown::StaticText, 604, 17},
          {16, 55, kSans, 10, "EmpNo"},
          {86, 55, kSans, 10, "LastName"},
          {226, 55, kSans, 10, "FirstName"},
          {330, 55, kSans, 10, "Salary"},
          {434, 55, kSans, 10, "HireDate"},
          {506, 55, kSans, 10, "PhoneExt"},
          {1 + 604 - 2 - kBar, 53, kSans, 10, "", Shown::ScrollBar, kBar, 189}}},
    };
    return looks;
}

const WindowLook* LookOf(const char* program) {
    for (const WindowLook& look : WindowLooks())
        if (std::strcmp(look.program, program) == 0) return &look;
    return nullptr;
}
