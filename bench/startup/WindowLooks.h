#pragma once
// What each windowed program shows in its first frame, as a plain Qt program
// would have to show it too: the window's client size, its title, its
// ground, its menu bar's captions, its texts, each in its font, and the data
// it reads at start. Texts the platform draws itself the plain program draws
// too; texts in controls that are Qt's own widgets (push buttons, line edits,
// static texts, the menu bar, memos, the navigators' tool buttons) it shows
// in the same widgets, as a user writing it with Qt would. A grid is a
// QTableView over the rows of the program's own statement on the same
// database; a record's edits, memos and pictures show the fields of the
// first row of the program's statement; a report's design view is the
// design's bands and texts, each in its font, at the design's scale.
#include <vector>

enum class Shown { Text, Button, Edit, StaticText, ScrollBar, Memo, ToolButton, Picture };

enum FontStyle : unsigned { kRegular = 0, kBold = 1, kItalic = 2, kBoldItalic = kBold | kItalic };

// The first row a spot's field is read from: a grid's by its place in the
// look's grids, or the look's record.
inline constexpr int kRecord = -1;

struct TextSpot {
    int x, y;            // top left, in client coordinates
    const char* family;  // the face the program's font resolves to
    int pixelSize;
    const char* text;
    Shown kind = Shown::Text;
    int width = 0, height = 0;  // of a widget
    unsigned style = kRegular;  // FontStyle flags
    const char* field = nullptr;  // the text (or picture) is this field's value in the first row of source
    int source = kRecord;
};

// The database a program opens at start.
enum class Database {
    None,
    Sample,  // BCDEMOS: the sample SQLite file the build writes
    People,  // PeopleEntry's desktop file, Data/db1.mdb in its run folder
    Odbc,    // the sample's ODBC data source
};

// The data source OdbcLinkedGrids' connection names.
inline constexpr const char* kSampleDataSource = "Paradox Database";

// How a field's value reads, as the program's field of that kind shows it.
enum class ValueFormat { Plain, Number, Money, DateTime };

struct GridColumn {
    const char* field;
    int width;  // pixels, or 0: fitted to `characters` digits and the title
    int characters;
    ValueFormat format;
    bool right;  // the values to the right, as numbers stand
};

struct GridLook {
    int x, y, width, height;  // with its border
    std::vector<GridColumn> columns;
    const char* statement = nullptr;  // the rows it shows at start; null while it starts empty
    // A detail grid: its statement's one parameter is the master grid's first row's field.
    int master = -1;
    const char* link = nullptr;
};

// A report's design view: the page's bands, outlined, each with its kind in
// small grey type, and the design's texts in their fonts; lengths in
// millimetres from the page's corner, drawn at the design's scale.
struct ReportBand {
    double left, top, width, height;
    const char* caption;
};

struct ReportText {
    double left, top, width, height;
    const char* text;
    double points;
    unsigned color;  // 0xRRGGBB
    unsigned style = kRegular;
    bool centred = false;
    bool ruleBelow = false, ruleAbove = false, outlined = false;  // lines along its box
};

struct ReportLook {
    int x, y, width, height;  // the design view on the form, in pixels
    double pageWidth, pageLength;
    std::vector<ReportBand> bands;
    std::vector<ReportText> texts;
};

struct WindowLook {
    const char* program;
    const char* title;
    int width, height;
    unsigned ground;  // 0xRRGGBB
    std::vector<TextSpot> texts;
    std::vector<const char*> menu = {};
    Database database = Database::None;
    std::vector<GridLook> grids = {};
    const char* record = nullptr;  // the statement whose first row the record's fields show
    std::vector<ReportLook> reports = {};
    bool mediaPlayer = false;  // the window owns a media player
};

const std::vector<WindowLook>& WindowLooks();
// The look of a program, or null for one the table does not know.
const WindowLook* LookOf(const char* program);

// The report design view's scale and its marks.
inline constexpr double kDesignPixelsPerMm = 96 / 25.4;
inline constexpr double kBandCaptionPoints = 6;
inline constexpr double kBandCaptionHeight = 2.6;  // mm, at the band's foot
inline constexpr unsigned kDesignOutline = 0x808080;
inline constexpr const char* kGridFace = "Liberation Sans";  // the grids' font, as the programs set it
inline constexpr int kGridPixelSize = 10;
inline constexpr const char* kReportFace = "Liberation Sans";  // the face Arial resolves to
