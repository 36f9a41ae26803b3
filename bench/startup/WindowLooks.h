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
// design's bands and texts, each in its font, at the design's scale. The
// pictures are the program's own files, read from where it reads them (its
// run folder, or the build's pictures folder for those it embeds), a first
// frame it computes is computed the same way, a string grid is a
// QTableWidget of its cells, widths and row heights, a list box a
// QListWidget of the lines of the program's file, tabs in their rows as the
// program lays them out, and the controls' grounds, glyphs, frames, status
// and tool bars are those of the program's design.
#include <vector>

enum class Shown {
    Text, Button, Edit, StaticText, ScrollBar, Memo, ToolButton, Picture,
    Panel,      // a lowered bevel
    GroupBox,   // its frame with the text as its caption
    StatusBar,
    ToolBar,    // the bar alone; its buttons are spots of their own
    MdiArea,    // the frame's grey work space
};

enum class Align { Left, Right, Centre };

enum FontStyle : unsigned { kRegular = 0, kBold = 1, kItalic = 2, kBoldItalic = kBold | kItalic };

// The first row a spot's field is read from: a grid's by its place in the
// look's grids, or the look's record.
inline constexpr int kRecord = -1;

// A button's glyph of a kind the program's button draws itself.
enum class DrawnGlyph { None, Retry, Ignore };

// A spot's ground when it has none of its own: the window's, or the widget's.
inline constexpr unsigned kNoGround = 0xFFFFFFFF;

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
    unsigned ground = kNoGround;  // a ground of its own: a static text's, an edit's or a memo's
    const char* glyph = nullptr;  // a button's picture: one of the embedded pictures, as a PictureSpot's file
    int glyphCell = 0;            // the glyph's square cell, in a picture of several side by side
    Align align = Align::Left;    // a text in a box of its own (width and height) is aligned in it
    DrawnGlyph drawnGlyph = DrawnGlyph::None;
    bool enabled = true;
    bool flat = false;  // a tool button raised only under the mouse, as on a tool bar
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
    Align values;  // the design's, or the field's: numbers to the right
    Align title;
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

// A picture the program shows in its first frame, read as the program reads
// it: a file of its run folder, or one of its embedded pictures, which the
// plain window reads from the build's pictures folder by the name the
// program loads it by ("Set/File.bmp"). Drawn at its place and cut to its
// box; a picture the program only loads at start has no box.
struct PictureSpot {
    int x, y, width, height;
    const char* file;
    bool embedded;
};

// A first frame the program computes into a bitmap of its client size.
enum class Computed { None, Stars, Plasma };

// A string grid: its columns' widths, its rows of one height, the fixed
// first row's titles (none: it has no fixed row) and whether its first
// column is fixed; the cells are empty at start.
struct StringGridLook {
    int x, y, width, height;  // with its border
    std::vector<int> widths;
    int rows, rowHeight;
    std::vector<const char*> titles;
    bool fixedColumn;
    const char* family;
    int pixelSize;
    unsigned ground;
    bool scrollBar;  // a vertical one
    bool rowSelect;  // its first row selected, or else its first cell
};

// A list box whose items are the lines of a file of the run folder, each
// naming an icon (its extension made .ico) that is loaded at start.
struct IconListLook {
    int x, y, width, height, itemHeight;
    const char* names;
};

// A tab control with its tabs in as many rows as its width needs, the first
// one selected, and its display area's frame below them.
struct TabsLook {
    int x, y, width, height;
    std::vector<const char*> captions;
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
    std::vector<PictureSpot> pictures = {};
    Computed computed = Computed::None;
    std::vector<StringGridLook> stringGrids = {};
    std::vector<IconListLook> iconLists = {};
    std::vector<TabsLook> tabs = {};
};

const std::vector<WindowLook>& WindowLooks();
// The look of a program, or null for one the table does not know.
const WindowLook* LookOf(const char* program);

// The report design view's scale and its marks.
inline constexpr double kDesignPixelsPerMm = 96 / 25.4;
inline constexpr double kBandCaptionPoints = 6;
inline constexpr double kBandCaptionHeight = 2.6;  // mm, at the band's foot
inline constexpr unsigned kDesignOutline = 0x808080;
inline constexpr const char* kFormFace = "Liberation Sans";  // the forms' own font, as most programs set it
inline constexpr int kFormPixelSize = 10;
inline constexpr const char* kGridFace = "Liberation Sans";  // the grids' font, as the programs set it
inline constexpr int kGridPixelSize = 10;
inline constexpr const char* kReportFace = "Liberation Sans";  // the face Arial resolves to
