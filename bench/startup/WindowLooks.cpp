#include "WindowLooks.h"

#include <cstring>

namespace {
const char* const kSans = "Liberation Sans";
const char* const kMono = "Liberation Mono";
constexpr unsigned kButtonFace = 0xF0F0F0;
constexpr unsigned kYellow = 0xFFFF00;
constexpr int kBar = 14;  // the style's scroll bar extent
constexpr int kDefaultColumn = 64;  // a grid column's width where the design gives none

struct Column {
    const char* title;
    int width = kDefaultColumn;
};

std::vector<TextSpot> Plus(std::vector<TextSpot> texts, const std::vector<TextSpot>& more) {
    texts.insert(texts.end(), more.begin(), more.end());
    return texts;
}

// A grid as it first shows: the titles of the columns that start inside it,
// after its indicator column, and its vertical scroll bar.
std::vector<TextSpot> Grid(int x, int y, int width, int height, const std::vector<Column>& columns) {
    const int bar = x + width - 2 - kBar;
    std::vector<TextSpot> spots;
    int left = x + 13;
    for (const Column& column : columns) {
        const int textLeft = spots.empty() ? left + 2 : left;  // the first title keeps off the indicator
        if (textLeft >= bar) break;
        spots.push_back({textLeft, y + 4, kSans, 10, column.title});
        left += column.width;
    }
    spots.push_back({bar, y + 2, kSans, 10, "", Shown::ScrollBar, kBar, height - 4});
    return spots;
}

// A data navigator's buttons, side by side across its width.
std::vector<TextSpot> Navigator(int x, int y, int width, int height, int buttons) {
    std::vector<TextSpot> spots;
    for (int i = 0; i < buttons; ++i) {
        const int left = x + width * i / buttons, right = x + width * (i + 1) / buttons;
        spots.push_back({left, y, kSans, 10, "", Shown::ToolButton, right - left, height});
    }
    return spots;
}

// A tab control's captions in one row along its top, the first one selected
// and so in bold, as the platform's tab control draws it.
std::vector<TextSpot> Tabs(int x, int y, int step, const std::vector<const char*>& captions) {
    std::vector<TextSpot> spots;
    for (const char* caption : captions) {
        spots.push_back({x, y, kSans, 10, caption, Shown::Text, 0, 0, spots.empty() ? kBold : kRegular});
        x += step;
    }
    return spots;
}

// A report program's window: the report's design, drawn on the form with its
// title and column headings, and the buttons to preview and print it.
std::vector<TextSpot> Sheet(const char* title, const std::vector<TextSpot>& headings, int buttonsTop) {
    return Plus(Plus({{64, 20, kSans, 13, title}}, headings),
                {{24, buttonsTop, kSans, 13, "Просмотр", Shown::Button, 88, 24},
                 {128, buttonsTop, kSans, 13, "Печать", Shown::Button, 88, 24}});
}

const std::vector<Column> kStaffColumns = {{"EmpNo", 72},  {"LastName", 140}, {"FirstName", 104},
                                           {"Salary", 104}, {"HireDate", 72},  {"PhoneExt", 72}};

// The two master-detail programs share one window.
WindowLook MasterDetail(const char* program) {
    return {program, " Cвязь таблиц по принципу master-detail  (один-ко-многим)", 606, 305, kButtonFace,
            Plus(Plus({{123, 2, kSans, 16, "Главная таблица заказчиков Customer -  master", Shown::Text, 0, 0,
                        kBoldItalic},
                       {127, 108, kSans, 16, "Подчиненная таблица заказов Orders -  detail", Shown::Text, 0, 0,
                        kBoldItalic}},
                      Grid(0, 20, 606, 86,
                           {{"CustNo", 60}, {"Company"}, {"Addr1"}, {"City"}, {"State"}, {"Zip"}, {"Country"},
                            {"Phone"}, {"FAX"}})),
                 Grid(0, 126, 606, 179,
                      {{"OrderNo", 60}, {"CustNo"}, {"SaleDate"}, {"ShipDate"}, {"EmpNo"}, {"ShipVIA"}, {"Terms"},
                       {"PaymentMethod"}, {"ItemsTotal"}}))};
}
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
         Plus({{7, 10, kSans, 10, "Выдать список служащих с заплатой более"},
          {254, 7, kSans, 10, "", Shown::Edit, 60, 24},
          {319, 10, kSans, 10, "у.е."},
          {347, 6, kSans, 10, " Выполнить запрос", Shown::Button, 136, 22},
          {1, 34, kSans, 11, "Результат выполнения запроса", Shown::StaticText, 604, 17}},
              Grid(1, 51, 604, 193, kStaffColumns))},
        {"ColumnOrder", " Динамический запрос с сортировкой значений поля", 606, 193, kButtonFace,
         Plus({{1, 1, kSans, 11, "Выберите заголовок с названием поля", Shown::StaticText, 604, 17}},
              Grid(1, 18, 604, 174, kStaffColumns))},
        {"FreeSql", " Ввод произвольного динамического запроса", 606, 245, kButtonFace,
         Plus({{85, 3, kSans, 10, "Введите команду  SQL"},
               {1, 20, kSans, 10, "", Shown::Memo, 312, 45},
               {345, 31, kSans, 10, " Выполнить запрос", Shown::Button, 136, 23},
               {1, 73, kSans, 10, "Результат выполнения запроса", Shown::StaticText, 604, 17}},
              Grid(1, 90, 604, 154, {}))},
        {"PopulationCap", " Динамический запрос с параметром", 606, 225, kButtonFace,
         Plus({{7, 10, kSans, 10, "Выдать список стран с населением менее"},
               {247, 7, kSans, 10, "", Shown::Edit, 65, 24},
               {345, 7, kSans, 10, " Выполнить запрос", Shown::Button, 136, 22},
               {1, 33, kSans, 10, "SELECT * FROM Country\nWHERE Population < :Population\nORDER BY Population",
                Shown::Memo, 312, 45},
               {1, 86, kSans, 11, "Результат выполнения запроса", Shown::StaticText, 604, 17}},
              Grid(1, 103, 604, 121, {{"Name"}, {"Capital"}, {"Continent"}, {"Area"}, {"Population"}}))},
        {"OrderBuyer", " Cвязь таблиц по принципу master-detail  (один-к-одному)", 606, 262, kButtonFace,
         Plus(Plus({{151, 2, kSans, 16, "Заказчик из таблицы Customer -  master", Shown::Text, 0, 0, kBoldItalic},
                    {131, 74, kSans, 16, "...и его заказы из таблицы Orders -  detail", Shown::Text, 0, 0,
                     kBoldItalic}},
                   Grid(0, 20, 606, 52,
                        {{"CustNo", 60}, {"Company", 129}, {"Addr1", 137}, {"City", 84}, {"State", 42},
                         {"Zip", 58}, {"Country", 73}, {"Phone"}})),
              Grid(0, 92, 606, 170,
                   {{"OrderNo", 60}, {"CustNo", 56}, {"SaleDate", 73}, {"ShipDate", 74}, {"EmpNo", 55},
                    {"ShipVIA", 61}, {"Terms", 49}, {"PaymentMethod", 56}, {"ItemsTotal", 80}, {"TaxRate"}}))},
        {"PayRaise", " Динамический запрос с модификацией данных", 606, 245, kButtonFace,
         Plus({{7, 10, kSans, 10, "Надбавка"},
               {65, 7, kSans, 10, "", Shown::Edit, 23, 24},
               {91, 10, kSans, 10, "%  служащим с заплатой менее"},
               {273, 7, kSans, 10, "", Shown::Edit, 60, 24},
               {338, 10, kSans, 10, "у.е."},
               {386, 6, kSans, 10, " Выполнить", Shown::Button, 97, 22},
               {1, 34, kSans, 11, "Результат выполнения запроса", Shown::StaticText, 604, 17}},
              Grid(1, 51, 604, 193,
                   {{"EmpNo", 72}, {"LastName", 168}, {"FirstName", 103}, {"Salary", 74}, {"HireDate", 68},
                    {"PhoneExt", 77}}))},
        MasterDetail("LinkedGrids"),
        MasterDetail("OdbcLinkedGrids"),
        {"CustomerSheet", " CustomerSheet -- Отчет по таблице Заказчики", 606, 213, kButtonFace,
         Sheet("Отчет по Заказчикам", {{64, 50, kSans, 10, "Компания"}}, 176)},
        {"OrderSheet", " OrderSheet -- Отчет по связанным таблицам Заказчики --> Заказы", 606, 235, kButtonFace,
         Sheet("Отчет по Заказам", {{64, 50, kSans, 10, "Компания"}, {218, 50, kSans, 10, "№№ заказов"}}, 200)},
        {"StaffSheet", " StaffSheet -- Отчет по таблице Служащие", 606, 213, kButtonFace,
         Sheet("Отчет по Служащим", {{64, 50, kSans, 10, "Фамилия"}, {154, 50, kSans, 10, "Оклад"}}, 176)},
        {"ClientSheet", " ClientSheet -- Отчет по таблице Клиенты", 606, 261, kButtonFace,
         Sheet("Отчет по Клиентам",
               {{64, 50, kSans, 10, "Имя"}, {160, 50, kSans, 10, "Фамилия"}, {256, 50, kSans, 10, "Фото"}}, 224)},
        {"NotifyDock", "Приложение остается в SystemTray", 380, 187, kButtonFace,
         {{88, 152, kSans, 11, "Спрятать", Shown::Button, 89, 25},
          {184, 152, kSans, 11, "Выход", Shown::Button, 89, 25}}},
        {"IconRoster", " Form4", 257, 200, kButtonFace, {{208, 7, kSans, 11, "и"}}},
        // the frame's tool bar holds the player's seven buttons; its label and status line start empty
        {"MdiGallery", " MDI Application -> Image Viewer & Multimedia Player", 690, 196, kButtonFace,
         Navigator(133, 2, 197, 24, 7), {"&Файл", "&Окно", "&Помощь"}},
        {"CellSeek", " Поиск по значению поля таблицы заказчиков", 480, 232, kButtonFace,
         Plus({{17, 10, kSans, 10, "Столбец :"},
               {72, 7, kSans, 10, "Edit1", Shown::Edit, 58, 24},
               {144, 10, kSans, 10, "Содержимое поля :"},
               {247, 7, kSans, 10, "Edit2", Shown::Edit, 59, 24},
               {319, 7, kSans, 10, " Find", Shown::Button, 58, 19}},
              Grid(1, 72, 478, 135, {{"CustNo", 56}, {"Company", 197}, {"City", 98}, {"Country", 91}, {"Phone"}}))},
        {"MultiPick", " Выбор нескольких строк сетки TDBGrid", 480, 197, kButtonFace,
         Grid(0, 0, 480, 197,
              {{"EmpNo", 85}, {"LastName", 102}, {"FirstName", 106}, {"Salary", 78}, {"HireDate", 72}})},
        {"LetterIndex", " Алфавитный  указатель  фамилий  служащих", 480, 245, kButtonFace,
         Plus(Tabs(6, 4, 18, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                              "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"}),
              Grid(4, 60, 472, 181,
                   {{"EmpNo", 56}, {"LastName", 96}, {"FirstName", 72}, {"Salary", 72}, {"PhoneExt"},
                    {"HireDate", 72}}))},
        {"ClientCards", "ClientCards <-- Clients", 224, 177, kButtonFace,
         Plus({{7, 0, kSans, 10, "Интересы"}, {115, 0, kSans, 10, "Фото"}, {7, 13, kSans, 10, "", Shown::Memo, 65, 98}},
              Navigator(0, 157, 224, 20, 4))},
        {"OneNavigator", " Разделение навигатора между двумя таблицами", 606, 393, kButtonFace,
         Plus(Plus(Plus(Navigator(0, 0, 606, 20, 10),
                        {{8, 20, kSans, 10, " Заказчики "},
                         {65, 144, kSans, 10, "", Shown::Edit, 111, 24},
                         {8, 170, kSans, 10, " Заказы"},
                         {65, 294, kSans, 10, "", Shown::Edit, 49, 24}}),
                   Grid(2, 35, 602, 104,
                        {{"CustNo", 62}, {"Company", 136}, {"Contact", 113}, {"Phone", 90}, {"City", 96},
                         {"Country"}})),
              Grid(2, 185, 602, 104,
                   {{"OrderNo"}, {"CustNo", 60}, {"ItemsTotal", 69}, {"AmountPaid", 79}, {"TaxRate"}, {"SaleDate", 67},
                    {"ShipDate", 69}, {"ShipVIA", 57}, {"ShipToAddr1"}}))},
        {"PeopleEntry", "Тест", 368, 255, 0xC0C0C0,
         Plus({{8, 8, kSans, 11, "Введите данные, они запишутся в БД ACCESS"},
               {32, 40, kSans, 19, "Name"},
               {104, 40, kSans, 11, "Анна", Shown::Edit, 121, 21},
               {16, 80, kSans, 19, "Surname"},
               {104, 80, kSans, 11, "Соколова", Shown::Edit, 121, 21},
               {104, 120, kSans, 16, "ADD", Shown::Button, 75, 25}},
              Navigator(16, 184, 234, 25, 9))},
    };
    return looks;
}

const WindowLook* LookOf(const char* program) {
    for (const WindowLook& look : WindowLooks())
        if (std::strcmp(look.program, program) == 0) return &look;
    return nullptr;
}
