/*
 * Builds, on first use, one table that describes the opening windows of a set of small programs,
 * and finds a program's entry by name. An entry starts from its name, caption, size, ground colour
 * and list of texts and controls; pictures, grids, tabs or a report are added by helpers that take
 * a look by value, set some members and hand it back. Columns go through Grid and ColumnOf, which
 * turn the short design notation into full grid columns with a format and alignments. Reports go
 * through Sheet, which stacks bands from the top margin and moves their texts from band to page
 * positions. The finished table is constant, so callers share it by reference or pointer.
 */
#include "WindowLooks.h"

#include <cmath>
#include <cstring>

namespace {
const char* const kSans = "Liberation Sans";
const char* const kMono = "Liberation Mono";
// Colours are written 0xRRGGBB: kYellow has red and green full and no blue, while kNavy below has
// blue alone, at half strength.
constexpr unsigned kButtonFace = 0xF0F0F0;
constexpr unsigned kYellow = 0xFFFF00;
constexpr unsigned kWindow = 0xFFFFFF;

// The values' alignment the field gives them, unless the design sets one.
enum class ValuesAlign { ByField, Left, Right, Centre };

// Written in braces by position, so the order of the members matters. A bare {"Company"} means
// fitted width, values aligned by the field and a left title; to set the title alone, the entry
// must still spell out the width and the values' alignment before it.
struct Column {
    const char* field;
    int width = 0;  // 0: fitted to the field, as the program's grid fits a column it gives no width
    ValuesAlign values = ValuesAlign::ByField;
    // Independent of the values: a number column given by name alone has its values at the right
    // under a title at the left.
    Align title = Align::Left;
};
// A column's width before its data set opens, with no field to fit it to.
constexpr int kUnopenedColumn = 64;

// The first list is a copy, so the caller's own list stays as it was. The result keeps the order,
// first list and then second.
std::vector<TextSpot> Plus(std::vector<TextSpot> texts, const std::vector<TextSpot>& more) {
    texts.insert(texts.end(), more.begin(), more.end());
    return texts;
}

// How the sample's fields read in a grid: their kind's format and, for a
// column the design gives no width, the characters the field holds.
struct SampleField {
    // Compared exactly, case included, with the name a Column gives.
    const char* name;
    ValueFormat format;
    // Handed on even when the column has a width of its own; a width of 0 is what leaves the
    // fitting to this count.
    int characters;
};
// Fields are looked up by name alone, not by table, so one entry serves every table that has the
// field: CustNo and TaxRate stand for both the customers and the orders. A field with the same
// name but another format in a new table would need a way to tell them apart.
const SampleField kSampleFields[] = {
    {"CustNo", ValueFormat::Number, 10},       {"Company", ValueFormat::Plain, 30},
    {"Addr1", ValueFormat::Plain, 30},         {"Addr2", ValueFormat::Plain, 30},
    {"City", ValueFormat::Plain, 15},          {"State", ValueFormat::Plain, 20},
    {"Zip", ValueFormat::Plain, 10},           {"Country", ValueFormat::Plain, 20},
    {"Phone", ValueFormat::Plain, 15},         {"FAX", ValueFormat::Plain, 15},
    {"TaxRate", ValueFormat::Number, 10},      {"Contact", ValueFormat::Plain, 20},
    {"LastInvoiceDate", ValueFormat::DateTime, 18},
    {"OrderNo", ValueFormat::Number, 10},      {"SaleDate", ValueFormat::DateTime, 18},
    {"ShipDate", ValueFormat::DateTime, 18},   {"EmpNo", ValueFormat::Number, 10},
    {"ShipToAddr1", ValueFormat::Plain, 30},   {"ShipVIA", ValueFormat::Plain, 7},
    {"Terms", ValueFormat::Plain, 6},          {"PaymentMethod", ValueFormat::Plain, 7},
    {"ItemsTotal", ValueFormat::Money, 10},    {"Freight", ValueFormat::Money, 10},
    {"AmountPaid", ValueFormat::Money, 10},    {"LastName", ValueFormat::Plain, 20},
    {"FirstName", ValueFormat::Plain, 15},     {"PhoneExt", ValueFormat::Plain, 4},
    {"HireDate", ValueFormat::DateTime, 18},   {"Salary", ValueFormat::Number, 10},
    {"Name", ValueFormat::Plain, 24},          {"Capital", ValueFormat::Plain, 24},
    {"Continent", ValueFormat::Plain, 24},     {"Area", ValueFormat::Number, 10},
    {"Population", ValueFormat::Number, 10},
};

// Joins what the design says of a column with what the sample says of its field. {"Salary", 104,
// ByField, Right} finds the Number entry with 10 characters, so its values go right by format and
// its title right by design.
GridColumn ColumnOf(const Column& column) {
    auto values = [&](ValueFormat format) {
        // The cases cover each enumerator; ByField breaks out to the rule below the switch, and
        // the others return at once, so the format is not looked at for them.
        switch (column.values) {
            case ValuesAlign::ByField: break;
            case ValuesAlign::Left: return Align::Left;
            case ValuesAlign::Right: return Align::Right;
            case ValuesAlign::Centre: return Align::Centre;
        }
        // Numbers and money line up at the right; plain texts and dates go left, which is why a
        // design that wants dates elsewhere has to say so.
        return format == ValueFormat::Number || format == ValueFormat::Money ? Align::Right : Align::Left;
    };
    // The first entry with the name wins, so a second one for the same name would have no effect.
    for (const SampleField& f : kSampleFields)
        if (std::strcmp(f.name, column.field) == 0)
            return {column.field, column.width, f.characters, f.format, values(f.format), column.title};
    // A field not in the table still gets a column: plain text, 10 characters, values at the left
    // unless the design sets them.
    return {column.field, column.width, 10, ValueFormat::Plain, values(ValueFormat::Plain), column.title};
}

// A grid: its columns as the design lists them, and the statement whose rows it shows.
GridLook Grid(int x, int y, int width, int height, const std::vector<Column>& columns,
              const char* statement = nullptr, int master = -1, const char* link = nullptr) {
    // The master is the position, in the same window's list of grids, of the grid this one
    // follows, with -1 for none; link names the field that ties the two, the one compared with ?
    // in the statement. Reordering a window's grids means changing these positions too.
    GridLook grid{x, y, width, height, {}, statement, master, link};
    // Each column is taken as a copy because its width may be filled in, while the list belongs to
    // the caller and may be shared between windows.
    for (Column column : columns) {
        // Without a statement there are no rows or fields yet, so 0 cannot mean "fitted" and
        // becomes 64. PopulationCap's five columns get 64 each this way; PayAbove also has no
        // statement, but its columns carry widths and keep them.
        if (!statement && !column.width) column.width = kUnopenedColumn;
        grid.columns.push_back(ColumnOf(column));
    }
    return grid;
}

// A label of a fixed size, its text aligned in it, on a ground of its own or the window's.
TextSpot Label(int x, int y, int width, int height, int pixelSize, const char* text, Align align,
               unsigned ground = kNoGround) {
    // The braces fill the leading members in their order; alignment and ground are set by name
    // afterwards. The kind is Text, not StaticText, so the alignment is the caller's choice and
    // Grounded would not change it.
    TextSpot spot{x, y, kSans, pixelSize, text, Shown::Text, width, height};
    spot.align = align;
    spot.ground = ground;
    return spot;
}

// A static text centred on a ground of its own.
TextSpot Grounded(TextSpot spot, unsigned ground) {
    spot.ground = ground;
    // Edits and memos also pass through here for their yellow ground and must keep their own
    // alignment, so the centring is limited to static texts.
    if (spot.kind == Shown::StaticText) spot.align = Align::Centre;
    return spot;
}

// Replaces both the pictures and the computed image of the look, so a call without the last
// argument sets the latter to None. StarBurst and SineFlow pass no pictures and name a computed
// image instead. A picture given as 0 by 0 takes no room in the opening window, such as the two
// that ColorKeyBlit shows only at a click.
WindowLook WithPictures(WindowLook look, std::vector<PictureSpot> pictures, Computed computed = Computed::None) {
    look.pictures = std::move(pictures);
    look.computed = computed;
    return look;
}

// A button bar's buttons, side by side across its width, each with its glyph.
std::vector<TextSpot> ButtonBar(int x, int y, int width, int height, const std::vector<const char*>& glyphs) {
    std::vector<TextSpot> spots;
    // An empty list gives an empty bar: the loop does not run, so the division by the count is
    // never reached.
    const int buttons = int(glyphs.size());
    for (int i = 0; i < buttons; ++i) {
        // Both edges are computed from the whole width, so the rounding does not add up,
        // neighbours meet without a gap and the last button ends exactly at x + width. For the
        // player's 197 pixels and seven buttons the edges fall at 0, 28, 56, 84, 112, 140, 168 and
        // 197: six buttons of 28 and a last one of 29. Multiplying a rounded button width instead
        // would leave the bar one pixel short.
        const int left = x + width * i / buttons, right = x + width * (i + 1) / buttons;
        TextSpot spot{left, y, kSans, 10, "", Shown::ToolButton, right - left, height};
        spot.glyph = glyphs[size_t(i)];
        spots.push_back(spot);
    }
    return spots;
}

// The data navigator's glyphs in the order of its buttons; a navigator shows the first so many.
const std::vector<const char*> kNavigatorGlyphs = {
    "Navigator/First.bmp",  "Navigator/Prior.bmp", "Navigator/Next.bmp", "Navigator/Last.bmp",
    "Navigator/Insert.bmp", "Navigator/Delete.bmp", "Navigator/Edit.bmp", "Navigator/Post.bmp",
    "Navigator/Cancel.bmp", "Navigator/Refresh.bmp"};

// At the first row, in browse mode, the moves back and the post and cancel are disabled.
std::vector<TextSpot> Navigator(int x, int y, int width, int height, int buttons) {
    // Positions in kNavigatorGlyphs, counted from 0; they have to follow any change in the order
    // of that list.
    constexpr int kFirst = 0, kPrior = 1, kPost = 7, kCancel = 8;
    // Takes the first so many glyphs, so the count must lie between 0 and the 10 in the list; a
    // larger one would read past its end.
    std::vector<TextSpot> spots =
        ButtonBar(x, y, width, height, {kNavigatorGlyphs.begin(), kNavigatorGlyphs.begin() + buttons});
    // A short navigator lacks the later buttons, so each position is checked first. With 4 buttons
    // only First and Prior are switched off; with 9 Post and Cancel are as well, and Refresh is
    // absent.
    for (int disabled : {kFirst, kPrior, kPost, kCancel})
        if (disabled < buttons) spots[size_t(disabled)].enabled = false;
    return spots;
}

// A button with the glyph of its kind.
TextSpot WithGlyph(TextSpot spot, DrawnGlyph glyph) {
    // This is a member apart from glyph, which holds the path of a picture file; here the glyph is
    // named by its kind and no file is given.
    spot.drawnGlyph = glyph;
    return spot;
}

// MdiGallery's frame: its tool bar's buttons, glyphs of one strip, and the
// media player's after them; the grey work space; the status line.
std::vector<TextSpot> MdiFrame() {
    // The tool buttons share this one picture and differ in the cell they take from it.
    const char* const strip = "MdiGallery/Glyphs.bmp";
    // The window arrangements wait for a child window.
    auto tool = [&](int x, int cell, bool enabled) {
        // Each button is 28 wide, so those at 41, 69 and 97 touch, while the first, ending at 33,
        // stands 8 pixels apart from them.
        TextSpot spot{x, 2, kSans, 10, "", Shown::ToolButton, 28, 24};
        spot.glyph = strip;
        spot.glyphCell = cell;
        spot.enabled = enabled;
        spot.flat = true;
        return spot;
    };
    // The bar comes before the buttons that lie on it. The heights fill the window: 29 for the
    // bar, 148 for the work space and 19 for the status line make the 196 of MdiGallery's entry.
    // The player starts at 133, 8 pixels after the last tool button ends at 125.
    return Plus({{0, 0, kSans, 10, "", Shown::ToolBar, 690, 29},
                 tool(5, 7, true), tool(41, 17, false), tool(69, 15, false), tool(97, 16, false),
                 {0, 29, kSans, 10, "", Shown::MdiArea, 690, 148},
                 {0, 177, kSans, 10, "", Shown::StatusBar, 690, 19}},
                ButtonBar(133, 2, 197, 24,
                          {"MediaButtons/Play.bmp", "MediaButtons/Pause.bmp", "MediaButtons/Stop.bmp",
                           "MediaButtons/Next.bmp", "MediaButtons/Prev.bmp", "MediaButtons/Step.bmp",
                           "MediaButtons/Back.bmp"}));
}

// Placed for CellSeek's row of edits: the second one ends at 247 + 59 = 306, and the button
// follows at 319.
TextSpot FindButton() {
    TextSpot spot{319, 7, kSans, 10, " Find", Shown::Button, 58, 19};
    spot.glyph = "CellSeek/Find.bmp";
    return spot;
}

// A "result of the query" title over a grid, centred on yellow.
TextSpot ResultTitle(int y) {
    // The title is 17 high and the grid goes directly under it, so a caller's two numbers belong
    // together: 34 goes with a grid at 51, and 86 with one at 103.
    return Grounded({1, y, kSans, 11, "Результат выполнения запроса", Shown::StaticText, 604, 17}, kYellow);
}

// Touches no member that WithData sets, so the two can be nested in either order, as LetterIndex
// does.
WindowLook WithTabs(WindowLook look, TabsLook tabs) {
    look.tabs = {std::move(tabs)};
    return look;
}

// Two palettes' grids of 256 entries under the arrows that pick a range of
// them; the panels' pictures, the grids' titles and cells come once a
// picture is opened.
WindowLook IndexColors() {
    WindowLook look = WithPictures({"IndexColors", " Модификация логической палитры", 616, 261, kButtonFace,
                                    {{34, 7, kSans, 10, "", Shown::Panel, 211, 55},
                                     {364, 7, kSans, 10, "", Shown::Panel, 211, 55},
                                     {0, 48, kSans, 10, "Drag ->"},
                                     {248, 48, kSans, 10, "<- Drag"}},
                                    {"Файл "}},
                                   {{22, 62, 12, 12, "IndexColors/ArrowRed.bmp", true},
                                    {236, 62, 12, 12, "IndexColors/ArrowMagenta.bmp", true}});
    // Both grids have the same shape, so they share these lists. Widths and titles go by position
    // and need the same length, here 4.
    const std::vector<int> widths(4, 58);
    const std::vector<const char*> titles(4, "");
    // The 257 rows are a title row and 256 entries. At 20 pixels each they are far taller than the
    // 157 of the grid, so only the first few rows fit in the opening view.
    look.stringGrids = {{26, 78, 271, 157, widths, 257, 20, titles, true, kMono, 11, kWindow, true, true},
                        {332, 78, 269, 157, widths, 257, 20, titles, true, kMono, 11, kWindow, true, true}};
    return look;
}

// A row for each of eight threads, filled as they are made.
WindowLook WorkerTable() {
    WindowLook look{"WorkerTable", " WorkerTable -- Простое  многопоточное  приложение", 607, 264, kButtonFace,
                    {WithGlyph({203, 224, kSans, 13, "Создать новый поток", Shown::Button, 200, 30}, DrawnGlyph::Ignore)}};
    // The 9 rows are the titles and eight threads; at 22 pixels they take 198 of the 212 in
    // height. The six widths add up to 600 of the 607 and pair by position with the six titles.
    look.stringGrids = {{0, 0, 607, 212, {52, 68, 80, 80, 280, 40}, 9, 22,
                         {"Thread", "ThreadID", "Suspended", "Priority", "Progress", "Pass"}, false, kSans, 13, kYellow,
                         false, false}};
    return look;
}

// The names of Names.txt in the list box, each one's icon loaded at start.
WindowLook IconRoster() {
    WindowLook look{"IconRoster", " Form4", 257, 200, kButtonFace, {{208, 7, kSans, 11, "и"}}};
    // Holds just the name of the file, not the names in it, so the number of rows is not fixed
    // here. The list ends at 7 + 201 = 208, where the label begins.
    look.iconLists = {{7, 7, 201, 156, 13, "Names.txt"}};
    return look;
}

// The report programs' sheets, as sampledb/SampleReports lays them out.
constexpr double kSheetWidth = 128.27, kSheetMargin = 5;
// Lengths on a sheet are in millimetres and text sizes in points. A text's top and height must
// stay within its band: the title ends at 0.79 + 6.88 = 7.67 of 8.47.
constexpr double kTitleBand = 8.47, kTitleTop = 0.79, kTitleHeight = 6.88, kTitlePoints = 16;
// A heading ends at 3.39 + 4.66 = 8.05 of the band's 8.47.
constexpr double kHeaderBand = 8.47, kHeadingTop = 3.39, kHeadingHeight = 4.66;
constexpr double kTextPoints = 10, kDataHeight = 4.50;
constexpr unsigned kNavy = 0x000080, kBlack = 0x000000;
// Indexed by BandKind, so the captions and the enumerators below must keep the same order.
const char* const kBandCaptions[] = {"Заголовок", "Шапка колонки", "Данные", "Подчиненные данные", "Итог"};
enum BandKind { kTitleKind, kHeaderKind, kDetailKind, kSubDetailKind, kSummaryKind };

// A band below the title: its kind, its height and its texts, placed from its corner.
struct SheetBand {
    BandKind kind;
    double height;
    // Positions count from the band's own corner; Sheet turns them into page positions, so a band
    // can change place or height without its texts being edited.
    std::vector<ReportText> texts;
};

ReportText Heading(const char* caption, double left, double width, bool centred = false) {
    // The top is fixed because headings sit in bands of one height, kHeaderBand; DataText takes
    // its top from the caller, since the bands for data differ, from 4.76 to 22.23.
    return {left, kHeadingTop, width, kHeadingHeight, caption, kTextPoints, kBlack, kBold, centred, true};
}

// A data text shows its field's name in the design.
ReportText DataText(const char* field, double left, double top, double width, bool centred = false) {
    return {left, top, width, kDataHeight, field, kTextPoints, kBlack, kRegular, centred};
}

// Whole design pixels, as the design view snaps a column's width.
double Snapped(double mm) { return std::floor(mm * kDesignPixelsPerMm + 1e-6) / kDesignPixelsPerMm; }

// The design view of a sheet: the title band across the page, the other
// bands a column wide, one below the other from the top margin.
ReportLook Sheet(int height, double length, const char* title, const std::vector<SheetBand>& bands, int columns = 1,
                 double columnSpace = 0) {
    // The page less a margin on both sides: 128.27 - 10 = 118.27.
    const double printable = kSheetWidth - 2 * kSheetMargin;
    // The spaces between columns come off before the rest is shared out, so columns must be at
    // least 1. Two columns 10 apart give (118.27 - 10) / 2 = 54.135, which is then cut down to
    // whole pixels. Snapped adds a tiny amount before it cuts, so that a width that is already
    // whole does not lose a pixel to floating-point error.
    const double column = Snapped((printable - (columns - 1) * columnSpace) / columns);
    // The view's 485 by height is in window pixels, while the page's width and length are in
    // millimetres.
    ReportLook look{0, 0, 485, height, kSheetWidth, length, {}, {}};
    // The top of the next band on the page. For CustomerSheet it runs 5, 13.47, 21.94 and ends at
    // 26.97, within the sheet's length of 35; a band added to a sheet may need a greater length.
    double y = kSheetMargin;
    look.bands.push_back({kSheetMargin, y, printable, kTitleBand, kBandCaptions[kTitleKind]});
    // The title text is given in page positions at once, as it does not come from a SheetBand. Its
    // box is as wide as the band, so centring it there centres it between the margins.
    look.texts.push_back(
        {kSheetMargin, y + kTitleTop, printable, kTitleHeight, title, kTitlePoints, kNavy, kBoldItalic, true});
    y += kTitleBand;
    for (const SheetBand& band : bands) {
        look.bands.push_back({kSheetMargin, y, column, band.height, kBandCaptions[band.kind]});
        // A copy is moved, since the bands are the caller's and constant.
        for (ReportText text : band.texts) {
            text.left += kSheetMargin;
            // Uses the top of the current band, so y may advance only after the band's texts are
            // placed. A heading under the title goes from 3.39 to 13.47 + 3.39 = 16.86.
            text.top += y;
            look.texts.push_back(text);
        }
        y += band.height;
    }
    return look;
}

// A report program's window: the report's design view and the buttons to preview and print it.
WindowLook ReportWindow(const char* program, const char* caption, int height, int buttonsTop, ReportLook report) {
    // The buttons' top has to be greater than the height given to Sheet, as the design view starts
    // at the window's top: CustomerSheet has 132 for the view and 176 for the buttons, which end
    // at 200 of the window's 213.
    WindowLook look{program, caption, 606, height, kButtonFace,
                    {{24, buttonsTop, kSans, 13, "Просмотр", Shown::Button, 88, 24},
                     {128, buttonsTop, kSans, 13, "Печать", Shown::Button, 88, 24}}};
    look.reports.push_back(std::move(report));
    return look;
}

// The staff grids of ColumnOrder and PayAbove, which differ in the hire dates' alignment.
std::vector<Column> StaffColumns(ValuesAlign hireDateValues) {
    // ByField is written out where only the title's alignment is wanted, because the title comes
    // after it. All six columns have widths, so PayAbove, which has no statement, does not fall
    // back to kUnopenedColumn.
    return {{"EmpNo", 72, ValuesAlign::ByField, Align::Right},
            {"LastName", 140},
            {"FirstName", 104},
            {"Salary", 104, ValuesAlign::ByField, Align::Right},
            {"HireDate", 72, hireDateValues, Align::Right},
            {"PhoneExt", 72, ValuesAlign::Centre, Align::Centre}};
}
// Only CustNo has a width. The others stay at 0 and are fitted by their characters in
// kSampleFields, since MasterDetail gives both of its grids a statement.
const std::vector<Column> kCustomerColumns = {{"CustNo", 60}, {"Company"}, {"Addr1"},   {"City"},
                                              {"State"},      {"Zip"},     {"Country"}, {"Phone"},
                                              {"FAX"},        {"TaxRate"}, {"Contact"}, {"LastInvoiceDate"}};
const std::vector<Column> kOrderColumns = {{"OrderNo", 60}, {"CustNo"},     {"SaleDate"},      {"ShipDate"},
                                           {"EmpNo"},       {"ShipVIA"},    {"Terms"},         {"PaymentMethod"},
                                           {"ItemsTotal"},  {"TaxRate"},    {"Freight"},       {"AmountPaid"}};

// The tables in the order a table of the sample opens in: by its primary key,
// a detail by its index on the link.
const char* const kCustomers = "SELECT * FROM customer ORDER BY CustNo";
const char* const kOrders = "SELECT * FROM orders ORDER BY OrderNo";
const char* const kEmployees = "SELECT * FROM employee ORDER BY EmpNo";
// The ? takes the master row's CustNo. The rows found all share that value, so it is rowid that
// decides their order.
const char* const kCustomerOrders = "SELECT * FROM orders WHERE CustNo = ? ORDER BY CustNo, rowid";

// The two master-detail programs share one window; they differ in the route to the data.
WindowLook MasterDetail(const char* program, Database database) {
    WindowLook look{program, " Cвязь таблиц по принципу master-detail  (один-ко-многим)", 606, 305, kButtonFace,
                    {{123, 2, kSans, 16, "Главная таблица заказчиков Customer -  master", Shown::Text, 0, 0,
                      kBoldItalic},
                     {127, 108, kSans, 16, "Подчиненная таблица заказов Orders -  detail", Shown::Text, 0, 0,
                      kBoldItalic}}};
    look.database = database;
    // The second grid names grid 0, the customers above it, as its master, so this order has to
    // stay. It ends at 126 + 179 = 305, the window's height.
    look.grids = {Grid(0, 20, 606, 86, kCustomerColumns, kCustomers),
                  Grid(0, 126, 606, 179, kOrderColumns, kCustomerOrders, 0, "CustNo")};
    return look;
}

// Replaces the database, grids and record together. The record is a statement for windows whose
// controls show fields without any grid, such as ClientCards and PeopleEntry; it stays null where
// the data comes through grids. In OneNavigator the edits give a grid's position after the field's
// name instead.
WindowLook WithData(WindowLook look, Database database, std::vector<GridLook> grids, const char* record = nullptr) {
    look.database = database;
    look.grids = std::move(grids);
    look.record = record;
    return look;
}
}  // namespace

// The first call must come after this file's constants are set up, because the table reads lists
// such as kCustomerColumns and kNavigatorGlyphs that are filled at program start. A call from
// another file's static initialiser could find them still empty.
const std::vector<WindowLook>& WindowLooks() {
    // Built once, at the first call, and kept until the program ends, so references and pointers
    // into it stay valid. The entries are filled by position, and a new member in the middle of
    // WindowLook or TextSpot would shift the values after it. Windows whose statement runs only at
    // a click, such as PayAbove and FreeSql, have Database::None and a grid without a statement;
    // FreeSql's has no columns either, as they depend on the command typed.
    static const std::vector<WindowLook> looks = {
        // The sky as the window's paint draws it; the sheet of planes flies in later.
        WithPictures({"TwinSprites", "Form1", 455, 260, kButtonFace, {}},
                     {{0, 0, 455, 260, "TwinSprites/Sky.bmp", true}, {0, 0, 0, 0, "TwinSprites/Sprites.bmp", true}}),
        // The strip along the top as designed, and again from its file, whose frames the timer shows.
        WithPictures({"FilmStrip", " Frame Animation", 449, 180, kYellow,
                      {{176, 150, kSans, 10, "Размер кадра : 92x66"}, {176, 163, kSans, 10, "Label2"}}},
                     {{0, 0, 449, 54, "FilmStrip/Cat&Bird.bmp", true}, {0, 0, 0, 0, "Cat&Bird.bmp", false}}),
        // The result starts as a copy of the background.
        WithPictures({"StencilDrop", " Bitmap Masking", 449, 349, kButtonFace,
                      {{260, 0, kSans, 15, "Изображение фона"},
                       {26, 33, kSans, 15, "Маска AND (силуэт)"},
                       Label(156, 85, 39, 16, 15, "AND", Align::Centre, kYellow),
                       {26, 169, kSans, 15, "Маска OR (спрайт)"},
                       Label(156, 254, 39, 16, 15, "OR", Align::Centre, kYellow),
                       {290, 169, kSans, 15, "Результат"}}},
                     {{228, 20, 195, 146, "StencilDrop/Earth.bmp", true},
                      {72, 65, 49, 50, "StencilDrop/Mask.bmp", true},
                      {72, 202, 49, 49, "StencilDrop/PlaneGreen.bmp", true},
                      {72, 273, 49, 50, "StencilDrop/PlaneBlue.bmp", true},
                      {228, 189, 195, 146, "StencilDrop/Earth.bmp", true}}),
        WithPictures({"SeeThrough", " Transparent Bitmap", 449, 205, kButtonFace, {}},
                     {{0, 0, 449, 205, "Clouds.bmp", false}}),
        // Both pictures are read at start and shown only at a click.
        WithPictures({"ColorKeyBlit", " Transparent DIB ", 449, 206, kButtonFace, {}},
                     {{0, 0, 0, 0, "Mount.bmp", false}, {0, 0, 0, 0, "Plane.bmp", false}}),
        IndexColors(),
        WithPictures({"StarBurst", " Звездный Генератор -- координаты источника (0, 0)", 552, 373, kButtonFace, {}}, {},
                     Computed::Stars),
        WithPictures({"SineFlow", " Генератор плазмы", 552, 313, kButtonFace, {}}, {}, Computed::Plasma),
        WorkerTable(),
        // Its grid starts empty: the statement runs at the button's click.
        WithData({"PayAbove", " Формирование динамического запроса", 606, 245, kButtonFace,
                  {{7, 10, kSans, 10, "Выдать список служащих с заплатой более"},
                   Grounded({254, 7, kSans, 10, "", Shown::Edit, 60, 24}, kYellow),
                   {319, 10, kSans, 10, "у.е."},
                   WithGlyph({347, 6, kSans, 10, " Выполнить запрос", Shown::Button, 136, 22}, DrawnGlyph::Retry),
                   ResultTitle(34)}},
                 Database::None, {Grid(1, 51, 604, 193, StaffColumns(ValuesAlign::Centre))}),
        WithData({"ColumnOrder", " Динамический запрос с сортировкой значений поля", 606, 193, kButtonFace,
                  {Grounded({1, 1, kSans, 11, "Выберите заголовок с названием поля", Shown::StaticText, 604, 17}, kYellow)}},
                 Database::Sample, {Grid(1, 18, 604, 174, StaffColumns(ValuesAlign::Right), "SELECT * FROM Employee")}),
        WithData({"FreeSql", " Ввод произвольного динамического запроса", 606, 245, kButtonFace,
                  {{85, 3, kSans, 10, "Введите команду  SQL"},
                   Grounded({1, 20, kSans, 10, "", Shown::Memo, 312, 45}, kYellow),
                   WithGlyph({345, 31, kSans, 10, " Выполнить запрос", Shown::Button, 136, 23}, DrawnGlyph::Retry),
                   Grounded({1, 73, kSans, 10, "Результат выполнения запроса", Shown::StaticText, 604, 17}, kYellow)}},
                 Database::None, {Grid(1, 90, 604, 154, {})}),
        WithData({"PopulationCap", " Динамический запрос с параметром", 606, 225, kButtonFace,
                  {{7, 10, kSans, 10, "Выдать список стран с населением менее"},
                   Grounded({247, 7, kSans, 10, "", Shown::Edit, 65, 24}, kYellow),
                   WithGlyph({345, 7, kSans, 10, " Выполнить запрос", Shown::Button, 136, 22}, DrawnGlyph::Retry),
                   Grounded({1, 33, kSans, 10, "SELECT * FROM Country\nWHERE Population < :Population\nORDER BY Population",
                             Shown::Memo, 312, 45},
                            kYellow),
                   ResultTitle(86)}},
                 Database::None,
                 {Grid(1, 103, 604, 121, {{"Name"}, {"Capital"}, {"Continent"}, {"Area", 0, ValuesAlign::ByField, Align::Right},
                   {"Population", 0, ValuesAlign::ByField, Align::Right}})}),
        // The orders lead; the customer grid shows the first order's customer.
        WithData({"OrderBuyer", " Cвязь таблиц по принципу master-detail  (один-к-одному)", 606, 262, kButtonFace,
                  {{151, 2, kSans, 16, "Заказчик из таблицы Customer -  master", Shown::Text, 0, 0, kBoldItalic},
                   {131, 74, kSans, 16, "...и его заказы из таблицы Orders -  detail", Shown::Text, 0, 0,
                    kBoldItalic}}},
                 Database::Sample,
                 {Grid(0, 20, 606, 52,
                       {{"CustNo", 60}, {"Company", 129}, {"Addr1", 137}, {"City", 84}, {"State", 42}, {"Zip", 58},
                        {"Country", 73}, {"Phone"}, {"FAX"}, {"TaxRate"}, {"Contact"}, {"LastInvoiceDate"}},
                       "SELECT * FROM Customer WHERE CustNo = ?", 1, "CustNo"),
                  Grid(0, 92, 606, 170,
                       {{"OrderNo", 60}, {"CustNo", 56}, {"SaleDate", 73}, {"ShipDate", 74}, {"EmpNo", 55},
                        {"ShipVIA", 61}, {"Terms", 49}, {"PaymentMethod", 56}, {"ItemsTotal", 80}, {"TaxRate"},
                        {"Freight"}, {"AmountPaid"}},
                       kOrders)}),
        WithData({"PayRaise", " Динамический запрос с модификацией данных", 606, 245, kButtonFace,
                  {{7, 10, kSans, 10, "Надбавка"},
                   Grounded({65, 7, kSans, 10, "", Shown::Edit, 23, 24}, kYellow),
                   {91, 10, kSans, 10, "%  служащим с заплатой менее"},
                   Grounded({273, 7, kSans, 10, "", Shown::Edit, 60, 24}, kYellow),
                   {338, 10, kSans, 10, "у.е."},
                   WithGlyph({386, 6, kSans, 10, " Выполнить", Shown::Button, 97, 22}, DrawnGlyph::Retry),
                   ResultTitle(34)}},
                 Database::None,
                 {Grid(1, 51, 604, 193,
                       {{"EmpNo", 72, ValuesAlign::Right, Align::Right},
                        {"LastName", 168},
                        {"FirstName", 103},
                        {"Salary", 74, ValuesAlign::Right, Align::Right},
                        {"HireDate", 68, ValuesAlign::Centre, Align::Centre},
                        {"PhoneExt", 77, ValuesAlign::Centre, Align::Centre}})}),
        MasterDetail("LinkedGrids", Database::Sample),
        MasterDetail("OdbcLinkedGrids", Database::Odbc),
        ReportWindow("CustomerSheet", " CustomerSheet -- Отчет по таблице Заказчики", 213, 176,
                     Sheet(132, 35, "Отчет по Заказчикам",
                           {{kHeaderKind, kHeaderBand, {Heading("Компания", 16.93, 37.46)}},
                            {kDetailKind, 5.03, {DataText("Company", 16.93, 0, 37.57)}}},
                           2, 10)),
        ReportWindow("OrderSheet", " OrderSheet -- Отчет по связанным таблицам Заказчики --> Заказы", 235, 200,
                     Sheet(151, 40, "Отчет по Заказам",
                           {{kHeaderKind, kHeaderBand,
                             {Heading("Компания", 16.93, 37.46), Heading("№№ заказов", 57.57, 23.92, true)}},
                            {kDetailKind, 5.03, {DataText("Company", 16.93, 0, 37.57)}},
                            {kSubDetailKind, 4.76, {DataText("OrderNo", 57.68, 0, 23.81, true)}}})),
        ReportWindow("StaffSheet", " StaffSheet -- Отчет по таблице Служащие", 213, 176,
                     Sheet(132, 35, "Отчет по Служащим",
                           {{kHeaderKind, kHeaderBand,
                             {Heading("Фамилия", 16.93, 22.23), Heading("Оклад", 40.64, 22.23)}},
                            {kDetailKind, 5.03,
                             {DataText("LastName", 16.93, 0, 22.23), DataText("Salary", 40.75, 0, 22.23)}},
                            {kSummaryKind, 5.29,
                             {{16.93, 0, 52.70, 4.66, " ", kTextPoints, kBlack, kBold, false, false, true},
                              DataText("COUNT", 16.93, 0.79, 11.91),
                              DataText("AVERAGE(Salary)", 41.01, 0.79, 29.10)}}})),
        // The photo's place shows its field's name in an outline.
        ReportWindow("ClientSheet", " ClientSheet -- Отчет по таблице Клиенты", 261, 224,
                     Sheet(170, 45, "Отчет по Клиентам",
                           {{kHeaderKind, kHeaderBand,
                             {Heading("Имя", 16.93, 22.23), Heading("Фамилия", 42.33, 22.23),
                              Heading("Фото", 67.73, 22.23)}},
                            {kDetailKind, 22.23,
                             {DataText("FIRST_NAME", 16.93, 10.05, 22.23), DataText("LAST_NAME", 42.33, 10.05, 22.23),
                              {67.73, 0.85, 20.32, 20.32, "IMAGE", kTextPoints, kBlack, kRegular, true, false, false,
                               true}}}})),
        {"NotifyDock", "Приложение остается в SystemTray", 380, 187, kButtonFace,
         {{88, 152, kSans, 11, "Спрятать", Shown::Button, 89, 25},
          {184, 152, kSans, 11, "Выход", Shown::Button, 89, 25}}},
        IconRoster(),
        // the frame's tool bar holds the player's seven buttons; its label and status line start empty
        {"MdiGallery", " MDI Application -> Image Viewer & Multimedia Player", 690, 196, kButtonFace,
         MdiFrame(), {"&Файл", "&Окно", "&Помощь"}, Database::None, {}, nullptr, {}, true},
        WithData({"CellSeek", " Поиск по значению поля таблицы заказчиков", 480, 232, kButtonFace,
                  {{17, 10, kSans, 10, "Столбец :"},
                   {72, 7, kSans, 10, "Edit1", Shown::Edit, 58, 24},
                   {144, 10, kSans, 10, "Содержимое поля :"},
                   {247, 7, kSans, 10, "Edit2", Shown::Edit, 59, 24},
                   FindButton(), {1, 207, kSans, 10, "", Shown::StatusBar, 478, 24}}},
                 Database::Sample,
                 {Grid(1, 72, 478, 135,
                       {{"CustNo", 56}, {"Company", 197}, {"City", 98}, {"Country", 91}, {"Phone"}, {"FAX"},
                        {"TaxRate"}, {"Contact"}, {"LastInvoiceDate"}},
                       kCustomers)}),
        WithData({"MultiPick", " Выбор нескольких строк сетки TDBGrid", 480, 197, kButtonFace, {}}, Database::Sample,
                 {Grid(0, 0, 480, 197,
                       {{"EmpNo", 85, ValuesAlign::ByField, Align::Right},
                        {"LastName", 102},
                        {"FirstName", 106},
                        {"Salary", 78, ValuesAlign::ByField, Align::Right},
                        {"HireDate", 72, ValuesAlign::Right, Align::Right}},
                       kEmployees)}),
        WithData(WithTabs({"LetterIndex", " Алфавитный  указатель  фамилий  служащих", 480, 245, kButtonFace, {}},
                          {0, 0, 480, 245, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                            "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"}}),
                 Database::Sample,
                 {Grid(4, 60, 472, 181,
                       {{"EmpNo", 56}, {"LastName", 96}, {"FirstName", 72}, {"Salary", 72},
                        {"PhoneExt", 0, ValuesAlign::Right}, {"HireDate", 72, ValuesAlign::Right}},
                       kEmployees)}),
        // The first client's interests and photo.
        WithData({"ClientCards", "ClientCards <-- Clients", 224, 177, kButtonFace,
                  Plus({{7, 0, kSans, 10, "Интересы"},
                        {115, 0, kSans, 10, "Фото"},
                        {7, 13, kSans, 10, "", Shown::Memo, 65, 98, kRegular, "INTERESTS"},
                        {78, 13, kSans, 10, "", Shown::Picture, 98, 98, kRegular, "IMAGE"}},
                       Navigator(0, 157, 224, 20, 4))},
                 Database::Sample, {}, "SELECT * FROM clients"),
        // The edits show the current customer's company and the current order's customer.
        WithData({"OneNavigator", " Разделение навигатора между двумя таблицами", 606, 393, kButtonFace,
                  Plus(Navigator(0, 0, 606, 20, 10),
                       {{0, 20, kSans, 10, " Заказчики ", Shown::GroupBox, 606, 150},
                        {65, 144, kSans, 10, "", Shown::Edit, 111, 24, kRegular, "Company", 0},
                        {0, 170, kSans, 10, " Заказы", Shown::GroupBox, 606, 223},
                        {65, 294, kSans, 10, "", Shown::Edit, 49, 24, kRegular, "CustNo", 1}})},
                 Database::Sample,
                 {Grid(2, 35, 602, 104,
                       {{"CustNo", 62, ValuesAlign::ByField, Align::Right}, {"Company", 136}, {"Contact", 113}, {"Phone", 90}, {"City", 96}, {"Country"},
                        {"Addr1"}, {"FAX"}, {"TaxRate"}, {"Zip"}, {"State"}, {"LastInvoiceDate"}},
                       kCustomers),
                  Grid(2, 185, 602, 104,
                       {{"OrderNo", 0, ValuesAlign::ByField, Align::Right}, {"CustNo", 60, ValuesAlign::ByField, Align::Right},
                        {"ItemsTotal", 69}, {"AmountPaid", 79}, {"TaxRate", 0, ValuesAlign::ByField, Align::Right},
                        {"SaleDate", 67}, {"ShipDate", 69}, {"ShipVIA", 57}, {"ShipToAddr1"}, {"PaymentMethod"},
                        {"Terms"}, {"EmpNo"}, {"Freight"}},
                       kOrders)}),
        // The first person's name and surname.
        WithData({"PeopleEntry", "Тест", 368, 255, 0xC0C0C0,
                  Plus({{8, 8, kSans, 11, "Введите данные, они запишутся в БД ACCESS"},
                        {32, 40, kSans, 19, "Name", Shown::Text, 0, 0, kBold},
                        {104, 40, kSans, 11, "", Shown::Edit, 121, 21, kRegular, "name"},
                        {16, 80, kSans, 19, "Surname", Shown::Text, 0, 0, kBold},
                        {104, 80, kSans, 11, "", Shown::Edit, 121, 21, kRegular, "surname"},
                        {104, 120, kSans, 16, "ADD", Shown::Button, 75, 25, kBold}},
                       Navigator(16, 184, 234, 25, 9))},
                 Database::People, {}, "select*from Test"),
    };
    return looks;
}

// The result points into the shared table: the caller must not free it and may keep it. The name
// must not be null, since strcmp reads it.
const WindowLook* LookOf(const char* program) {
    // The loop variable has to be a reference; with a copy, the address returned would be that of
    // a local that is gone after the return.
    for (const WindowLook& look : WindowLooks())
        if (std::strcmp(look.program, program) == 0) return &look;
    // An unknown name, or one that differs in case, ends here, so callers need to test for null.
    return nullptr;
}
