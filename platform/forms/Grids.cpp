/*
 * Keeps a grid of texts in one row-by-row array, with sizes for each column and row, and paints
 * and scrolls it through a CellView. The current cell, the selection anchor and the top left cell
 * are the shared state, held within the scrolling part by Resize. Mouse and keys find a target
 * cell and hand it to MoveCurrent, which asks OnSelectCell, scrolls and calls Changed. Changed
 * copies the state to the scroll bars and repaints; the bars report user scrolling back through
 * SetTopRow and SetLeftCol. Layout is computed from the sizes when needed, not stored.
 */
#include "platform/forms/Grids.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MouseCapture.h"
#include "platform/forms/internal/CellView.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/Rects.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
constexpr int kLineWidth = 1;
constexpr int kTextInset = 2;
constexpr TColor kFixedLineColor = clBlack;
}  // namespace

// The grid's window, its scroll bars following the top row and left column.
class TStringGrid::View : public CellView {
public:
    explicit View(TStringGrid& grid) : grid_(grid) {
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            // The bar counts scrolling rows from 0: with one fixed row, value 3 means top row 4.
            // While syncing_ is set the grid itself is moving the bar, and the signal must not
            // come back as scrolling.
            if (!syncing_) Application->Dispatch([&] { grid_.SetTopRow(grid_.FixedRows() + value); });
        });
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            if (!syncing_) Application->Dispatch([&] { grid_.SetLeftCol(grid_.FixedCols() + value); });
        });
    }

    static int BarExtent() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

    // Scroll bars shown, ranges and positions as the grid has them.
    void SyncScrollBars() {
        syncing_ = true;
        setVerticalScrollBarPolicy(grid_.ShowsVertical() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(grid_.ShowsHorizontal() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // The range comes before the value, because Qt holds a value to the current range. The
        // range ends where the last row comes into view, not at the last row itself.
        verticalScrollBar()->setRange(0, grid_.LastTopRow() - grid_.FixedRows());
        verticalScrollBar()->setPageStep(std::max(1, grid_.VisibleRowCount()));
        verticalScrollBar()->setValue(grid_.TopRow() - grid_.FixedRows());
        horizontalScrollBar()->setRange(0, grid_.LastLeftCol() - grid_.FixedCols());
        horizontalScrollBar()->setPageStep(std::max(1, grid_.VisibleColCount()));
        horizontalScrollBar()->setValue(grid_.LeftCol() - grid_.FixedCols());
        syncing_ = false;
        viewport()->update();
    }

protected:
    void PaintCells(QPainter& painter, const TRect& area) override { grid_.PaintCells(painter, area); }

private:
    TStringGrid& grid_;
};

TStringGrid::TStringGrid(TComponent* owner) : TWinControl(owner), view_(new View(*this)) {
    color_ = clWindow;
    TabStop = true;
    FormsNative::SetHandle(*this, view_);
    Resize(5, 5);
    SetBounds(0, 0, 320, 120);
    Changed();
}

TStringGrid::~TStringGrid() {
    // the window may outlive the grid a little (DisposeWindow): its bars move nothing now
    view_->verticalScrollBar()->disconnect(view_);
    view_->horizontalScrollBar()->disconnect(view_);
}

// Callers that need a check of one index pass 0 for the other, which is valid because a grid has
// at least one column and one row.
void TStringGrid::CheckCell(int col, int row) const {
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
        throw EInvalidGridOperation(Format("The grid has no cell %d, %d", col, row));
}

void TStringGrid::Resize(int cols, int rows) {
    if (cols < 1 || rows < 1) throw EInvalidGridOperation("A grid needs at least one column and one row");
    // Leaves at least one scrolling column: a grid with 2 fixed columns cut to 2 columns keeps 1
    // fixed.
    if (cols <= fixedCols_) fixedCols_ = cols - 1;
    if (rows <= fixedRows_) fixedRows_ = rows - 1;
    std::vector<String> cells(size_t(cols) * size_t(rows));
    for (int r = 0; r < std::min(rows, RowCount()); ++r)
        for (int c = 0; c < std::min(cols, ColCount()); ++c)
            cells[size_t(r) * size_t(cols) + size_t(c)] = std::move(cells_[size_t(r) * size_t(ColCount()) + size_t(c)]);
    cells_ = std::move(cells);
    // Remaining columns keep their widths and new ones take the default.
    colWidths_.resize(size_t(cols), defaultColWidth_);
    rowHeights_.resize(size_t(rows), defaultRowHeight_);
    // The fixed counts were lowered above, so the lower bound never passes the upper one, as
    // std::clamp requires.
    auto clamp = [&](Point& p) {
        p.x = std::clamp(p.x, fixedCols_, cols - 1);
        p.y = std::clamp(p.y, fixedRows_, rows - 1);
    };
    clamp(current_);
    clamp(anchor_);
    clamp(topLeft_);
    Changed();
}

void TStringGrid::SetColCount(int count) { Resize(count, RowCount()); }
void TStringGrid::SetRowCount(int count) { Resize(ColCount(), count); }

void TStringGrid::SetFixedCols(int count) {
    if (count < 0 || count >= ColCount())
        throw EInvalidGridOperation("A grid keeps fewer fixed columns than columns");
    fixedCols_ = count;
    Resize(ColCount(), RowCount());
    // The current cell, the anchor and the left column return to the first scrolling column; their
    // rows are kept.
    current_.x = anchor_.x = topLeft_.x = count;
}

void TStringGrid::SetFixedRows(int count) {
    if (count < 0 || count >= RowCount()) throw EInvalidGridOperation("A grid keeps fewer fixed rows than rows");
    fixedRows_ = count;
    Resize(ColCount(), RowCount());
    current_.y = anchor_.y = topLeft_.y = count;
}

void TStringGrid::SetDefaultColWidth(int width) {
    defaultColWidth_ = width;
    // Replaces widths set for single columns as well.
    std::fill(colWidths_.begin(), colWidths_.end(), width);
    Changed();
}

void TStringGrid::SetDefaultRowHeight(int height) {
    defaultRowHeight_ = height;
    std::fill(rowHeights_.begin(), rowHeights_.end(), height);
    Changed();
}

int TStringGrid::ColWidths(int col) const {
    CheckCell(col, 0);
    return colWidths_[size_t(col)];
}

void TStringGrid::SetColWidths(int col, int width) {
    CheckCell(col, 0);
    // A negative width counts as 0. Such a column shows no text but still takes the line pixel
    // when the grid has vertical lines.
    colWidths_[size_t(col)] = std::max(0, width);
    Changed();
}

int TStringGrid::RowHeights(int row) const {
    CheckCell(0, row);
    return rowHeights_[size_t(row)];
}

void TStringGrid::SetRowHeights(int row, int height) {
    CheckCell(0, row);
    rowHeights_[size_t(row)] = std::max(0, height);
    Changed();
}

// The reference points into the grid's own storage, so a later change of the column or row count
// makes it invalid.
const String& TStringGrid::Cells(int col, int row) const {
    CheckCell(col, row);
    return cells_[size_t(row) * size_t(ColCount()) + size_t(col)];
}

void TStringGrid::SetCells(int col, int row, const String& text) {
    CheckCell(col, row);
    cells_[size_t(row) * size_t(ColCount()) + size_t(col)] = text;
    // Repaints this cell alone; a cell scrolled out of view gives an empty rectangle and needs no
    // repaint.
    const TRect r = CellRect(col, row);
    if (!IsRectEmpty(r)) view_->viewport()->update(ToQt(r));
}

void TStringGrid::SetOptions(const TGridOptions& options) {
    options_ = options;
    // Without range selection the anchor must follow the current cell, or an old range would
    // return when the option is set again.
    if (!options_.count(goRangeSelect)) anchor_ = current_;
    Changed();
}

void TStringGrid::SetScrollBars(TScrollStyle scrollBars) {
    scrollBars_ = scrollBars;
    Changed();
}

void TStringGrid::SetFixedColor(TColor color) {
    fixedColor_ = color;
    Changed();
}

void TStringGrid::SetCol(int col) {
    CheckCell(col, current_.y);
    if (col == current_.x) return;
    MoveCurrent(col, current_.y, false);
    Click();
}

void TStringGrid::SetRow(int row) {
    CheckCell(current_.x, row);
    if (row == current_.y) return;
    MoveCurrent(current_.x, row, false);
    Click();
}

// The anchor is where the range began and may lie on either side of the current cell. Anchor 4, 2
// with current cell 2, 5 gives columns 2 to 4 and rows 2 to 5. Row selection then widens this to
// every scrolling column.
TGridRect TStringGrid::Selection() const {
    const Point from = options_.count(goRangeSelect) ? anchor_ : current_;
    TGridRect r{std::min(from.x, current_.x), std::min(from.y, current_.y), std::max(from.x, current_.x),
                std::max(from.y, current_.y)};
    if (options_.count(goRowSelect)) {
        r.Left = fixedCols_;
        r.Right = ColCount() - 1;
    }
    return r;
}

bool TStringGrid::InSelection(int col, int row) const {
    const TGridRect s = Selection();
    return col >= s.Left && col <= s.Right && row >= s.Top && row <= s.Bottom;
}

// One pixel is kept after every column if either kind of vertical line is on, so fixed and
// scrolling cells share one layout. PaintCell fills the pixel with the cell's ground where no line
// is wanted.
int TStringGrid::LineX() const {
    return options_.count(goVertLine) || options_.count(goFixedVertLine) ? kLineWidth : 0;
}

int TStringGrid::LineY() const {
    return options_.count(goHorzLine) || options_.count(goFixedHorzLine) ? kLineWidth : 0;
}

// Counts from up to but not including to, each column with its line: two columns of 64 with lines
// give 130. An empty span gives 0.
int TStringGrid::ColsExtent(int from, int to) const {
    int extent = 0;
    for (int c = from; c < to; ++c) extent += colWidths_[size_t(c)] + LineX();
    return extent;
}

int TStringGrid::RowsExtent(int from, int to) const {
    int extent = 0;
    for (int r = from; r < to; ++r) extent += rowHeights_[size_t(r)] + LineY();
    return extent;
}

bool TStringGrid::ShowsVertical() const {
    if (scrollBars_ != ssVertical && scrollBars_ != ssBoth) return false;
    // Each bar takes room from the other. This side estimates the horizontal bar as if the
    // vertical one were shown, rather than calling ShowsHorizontal(), which calls this method and
    // would recurse without end. With 300 × 100 inside, bars of 16, columns of 290 and rows of
    // 120, the vertical bar is needed, and then the horizontal one too, as 290 > 284.
    const bool horizontal = (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) &&
                            ColsExtent(0, ColCount()) > Width() - 2 * CellView::kBorder - View::BarExtent();
    return RowsExtent(0, RowCount()) > Height() - 2 * CellView::kBorder - (horizontal ? View::BarExtent() : 0);
}

bool TStringGrid::ShowsHorizontal() const {
    if (scrollBars_ != ssHorizontal && scrollBars_ != ssBoth) return false;
    return ColsExtent(0, ColCount()) > Width() - 2 * CellView::kBorder - (ShowsVertical() ? View::BarExtent() : 0);
}

int TStringGrid::ClientWidth() const {
    return std::max(0, Width() - 2 * CellView::kBorder - (ShowsVertical() ? View::BarExtent() : 0));
}

int TStringGrid::ClientHeight() const {
    return std::max(0, Height() - 2 * CellView::kBorder - (ShowsHorizontal() ? View::BarExtent() : 0));
}

// Walks up from the last row while whole rows still fit below the fixed ones. With 10 rows of 25
// plus a line, one of them fixed, and room for 110, rows 9 to 6 take 104 and the answer is 6. The
// last row counts even if it is higher than the room.
int TStringGrid::LastTopRow() const {
    const int room = ClientHeight() - RowsExtent(0, fixedRows_);
    int top = RowCount() - 1;
    int used = rowHeights_[size_t(top)] + LineY();
    while (top - 1 >= fixedRows_ && used + rowHeights_[size_t(top - 1)] + LineY() <= room) {
        --top;
        used += rowHeights_[size_t(top)] + LineY();
    }
    return top;
}

int TStringGrid::LastLeftCol() const {
    const int room = ClientWidth() - ColsExtent(0, fixedCols_);
    int left = ColCount() - 1;
    int used = colWidths_[size_t(left)] + LineX();
    while (left - 1 >= fixedCols_ && used + colWidths_[size_t(left - 1)] + LineX() <= room) {
        --left;
        used += colWidths_[size_t(left)] + LineX();
    }
    return left;
}

void TStringGrid::SetTopRow(int row) {
    row = std::clamp(row, fixedRows_, std::max(fixedRows_, LastTopRow()));
    // Stopping on an unchanged row saves a repaint when the request was beyond the end.
    if (row == topLeft_.y) return;
    topLeft_.y = row;
    Changed();
}

void TStringGrid::SetLeftCol(int col) {
    col = std::clamp(col, fixedCols_, std::max(fixedCols_, LastLeftCol()));
    if (col == topLeft_.x) return;
    topLeft_.x = col;
    Changed();
}

int TStringGrid::VisibleRowCount() const {
    const int room = ClientHeight() - RowsExtent(0, fixedRows_);
    int count = 0;
    for (int r = topLeft_.y, used = 0; r < RowCount(); ++r, ++count) {
        used += rowHeights_[size_t(r)] + LineY();
        // Counts whole rows, though the line after the last may be cut off. With rows of 25 plus a
        // line and room for 77, the third ends at 78 - 1 = 77 and still counts.
        if (used - LineY() > room) break;
    }
    return count;
}

int TStringGrid::VisibleColCount() const {
    const int room = ClientWidth() - ColsExtent(0, fixedCols_);
    int count = 0;
    for (int c = topLeft_.x, used = 0; c < ColCount(); ++c, ++count) {
        used += colWidths_[size_t(c)] + LineX();
        if (used - LineX() > room) break;
    }
    return count;
}

// Gives -1 for a column hidden behind the fixed ones or starting past the right edge; one cut by
// that edge still has a place. With one fixed column of 64 plus a line and left column 3, column 3
// is at 65 and column 2 gives -1.
int TStringGrid::ColumnX(int col) const {
    int x;
    if (col < fixedCols_) x = ColsExtent(0, col);
    else if (col < topLeft_.x) return -1;
    else x = ColsExtent(0, fixedCols_) + ColsExtent(topLeft_.x, col);
    return x < ClientWidth() ? x : -1;
}

int TStringGrid::RowY(int row) const {
    int y;
    if (row < fixedRows_) y = RowsExtent(0, row);
    else if (row < topLeft_.y) return -1;
    else y = RowsExtent(0, fixedRows_) + RowsExtent(topLeft_.y, row);
    return y < ClientHeight() ? y : -1;
}

// The rectangle leaves out the lines after the cell. It is empty for a cell that does not exist or
// is not shown.
TRect TStringGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return {};
    const int x = ColumnX(col);
    const int y = RowY(row);
    if (x < 0 || y < 0) return {};
    return Bounds(x, y, colWidths_[size_t(col)], rowHeights_[size_t(row)]);
}

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = row = -1;
    for (int c = 0; c < ColCount(); ++c) {
        const int left = ColumnX(c);
        // The line after a cell belongs to that cell, so a click on it still finds one. A miss in
        // either direction makes both answers -1.
        if (left >= 0 && x >= left && x < left + colWidths_[size_t(c)] + LineX()) col = c;
    }
    for (int r = 0; r < RowCount(); ++r) {
        const int top = RowY(r);
        if (top >= 0 && y >= top && y < top + rowHeights_[size_t(r)] + LineY()) row = r;
    }
    if (col < 0 || row < 0) col = row = -1;
}

bool TStringGrid::SelectCell(int col, int row) {
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

void TStringGrid::MoveCurrent(int col, int row, bool extend) {
    // The handler is asked before anything changes, so a refusal leaves the current cell, the
    // selection and the scroll position alone.
    if (!SelectCell(col, row)) return;
    current_ = {col, row};
    // When extending, the anchor stays behind and the range grows from it to the new cell.
    if (!extend || !options_.count(goRangeSelect)) anchor_ = current_;
    ScrollIntoView(current_);
    Changed();
}

// Scrolls just far enough to show the cell whole, forward one row or column at a time. The loops
// stop at the cell itself, so one larger than the room ends up at the top or left. Changed() must
// follow to move the bars.
void TStringGrid::ScrollIntoView(Point cell) {
    if (cell.y < topLeft_.y) topLeft_.y = cell.y;
    const int rowRoom = ClientHeight() - RowsExtent(0, fixedRows_);
    while (topLeft_.y < cell.y && RowsExtent(topLeft_.y, cell.y + 1) - LineY() > rowRoom) ++topLeft_.y;
    if (cell.x < topLeft_.x) topLeft_.x = cell.x;
    const int colRoom = ClientWidth() - ColsExtent(0, fixedCols_);
    while (topLeft_.x < cell.x && ColsExtent(topLeft_.x, cell.x + 1) - LineX() > colRoom) ++topLeft_.x;
}

void TStringGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        int col, row;
        MouseToCell(x, y, col, row);
        // Clicks on fixed cells select nothing, and the -1 of a miss fails this test too.
        if (col >= fixedCols_ && row >= fixedRows_) {
            dragging_ = true;
            // The capture keeps mouse moves and the release coming here when the pointer leaves
            // the grid during a drag.
            SetCaptureControl(this);
            dragCell_ = {col, row};
            MoveCurrent(col, row, shift.Contains(ssShift));
        }
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TStringGrid::MouseMove(TShiftState shift, int x, int y) {
    if (dragging_) {
        int col, row;
        MouseToCell(x, y, col, row);
        // Moves within one cell are passed over, so OnSelectCell is asked once on entering a cell
        // and not at each mouse step.
        if (col >= fixedCols_ && row >= fixedRows_ && !(Point{col, row} == dragCell_)) {
            dragCell_ = {col, row};
            MoveCurrent(col, row, true);
        }
    }
    TWinControl::MouseMove(shift, x, y);
}

void TStringGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && dragging_) {
        dragging_ = false;
        // Another control may have taken the capture during the drag; that one is left alone.
        if (GetCaptureControl() == this) ReleaseCapture();
        Click();
    }
    TWinControl::MouseUp(button, shift, x, y);
}

void TStringGrid::KeyDown(unsigned short& key, TShiftState shift) {
    // The key is passed by reference and handled first by the base class, so a key changed there
    // is the one acted on below.
    TWinControl::KeyDown(key, shift);
    const bool rowSelect = options_.count(goRowSelect);
    const bool toCorner = shift.Contains(ssCtrl) || rowSelect;  // Home and End of a row grid go to its ends
    Point target = current_;
    switch (key) {
        case VK_UP: --target.y; break;
        case VK_DOWN: ++target.y; break;
        case VK_LEFT:
            // With whole rows selected, left and right scroll the columns and the current cell
            // stays; SetLeftCol() holds the result in range.
            if (rowSelect) return SetLeftCol(LeftCol() - 1);
            --target.x;
            break;
        case VK_RIGHT:
            if (rowSelect) return SetLeftCol(LeftCol() + 1);
            ++target.x;
            break;
        case VK_PRIOR: target.y -= std::max(1, VisibleRowCount()); break;
        case VK_NEXT: target.y += std::max(1, VisibleRowCount()); break;
        case VK_HOME:
            if (toCorner) target.y = fixedRows_;
            if (!rowSelect) target.x = fixedCols_;
            break;
        case VK_END:
            if (toCorner) target.y = RowCount() - 1;
            if (!rowSelect) target.x = ColCount() - 1;
            break;
        default: return;
    }
    // Steps and pages may go past the ends and are brought back here. Up on the first scrolling
    // row thus equals the current cell, and neither OnSelectCell nor Click follows.
    target.x = std::clamp(target.x, fixedCols_, ColCount() - 1);
    target.y = std::clamp(target.y, fixedRows_, RowCount() - 1);
    if (target == current_) return;
    MoveCurrent(target.x, target.y, shift.Contains(ssShift));
    Click();
}

QWidget* TStringGrid::ClientHandle() const { return view_->viewport(); }

void TStringGrid::Changed() { view_->SyncScrollBars(); }

void TStringGrid::Invalidate() { view_->viewport()->update(); }

void TStringGrid::ColorChanged() { Changed(); }

void TStringGrid::FontChanged() {
    TWinControl::FontChanged();
    Changed();
}

void TStringGrid::BoundsChanged() {
    TWinControl::BoundsChanged();
    // A larger window has room for more columns and rows, so the last useful left column and top
    // row become smaller; without this, empty space would stay after the last cells.
    topLeft_.x = std::min(topLeft_.x, std::max(fixedCols_, LastLeftCol()));
    topLeft_.y = std::min(topLeft_.y, std::max(fixedRows_, LastTopRow()));
    Changed();
}

void TStringGrid::PaintCells(QPainter& painter, const TRect& r) {
    painter.fillRect(ToQt(r), ToQColor(Color()));
    painter.setFont(ToQFont(Font()));
    // One walk across the shown columns and down the shown rows: the fixed
    // ones, then the scrolled ones from the top left cell on.
    const int lineX = LineX(), lineY = LineY();
    const int right = std::min(r.Right, ClientWidth()), bottom = std::min(r.Bottom, ClientHeight());
    std::vector<std::pair<int, int>> columns;  // column, x
    for (int col = 0, x = 0; col < ColCount() && x < right; ++col) {
        // Jumps from the fixed columns to the left column while x runs on: with one fixed column
        // and left column 4, the walk visits 0, 4, 5 and so on.
        if (col == fixedCols_) col = std::max(col, topLeft_.x);
        if (col >= ColCount()) break;
        // Columns that end left of the area to repaint are measured but not painted.
        if (x + colWidths_[size_t(col)] + lineX > r.Left) columns.emplace_back(col, x);
        x += colWidths_[size_t(col)] + lineX;
    }
    for (int row = 0, y = 0; row < RowCount() && y < bottom; ++row) {
        if (row == fixedRows_) row = std::max(row, topLeft_.y);
        if (row >= RowCount()) break;
        const int height = rowHeights_[size_t(row)];
        if (y + height + lineY > r.Top)
            for (const auto& [col, x] : columns) PaintCell(painter, col, row, Bounds(x, y, colWidths_[size_t(col)], height));
        y += height + lineY;
    }
    if (!view_->hasFocus()) return;
    // The focus frame: around the current cell, or the selected rows of a row grid.
    TRect focus = CellRect(current_.x, current_.y);
    if (options_.count(goRowSelect)) {
        const TGridRect s = Selection();
        // The right end is the last column that fits whole, since CellRect() is empty for a column
        // beyond the window.
        UnionRect(focus, CellRect(s.Left, s.Top), CellRect(std::max(s.Left, LeftCol() + VisibleColCount() - 1), s.Bottom));
    }
    if (IsRectEmpty(focus)) return;
    painter.setClipRect(ToQt(r));
    painter.setPen(QPen(ToQColor(clWindowText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // Qt draws an outline one pixel wider and higher than the size given, hence the 1 taken off.
    painter.drawRect(focus.Left, focus.Top, focus.Width() - 1, focus.Height() - 1);
    painter.setClipping(false);
}

void TStringGrid::PaintCell(QPainter& painter, int col, int row, const TRect& area) {
    const bool fixed = col < fixedCols_ || row < fixedRows_;
    const bool current = col == current_.x && row == current_.y;
    // The current cell keeps its normal colours inside a selection while the grid has the focus,
    // so the dotted frame marks it. goDrawFocusSelected or row selection highlights it like the
    // rest.
    const bool focusShown = current && view_->hasFocus() && !options_.count(goDrawFocusSelected) &&
                            !options_.count(goRowSelect);
    const bool highlighted = !fixed && InSelection(col, row) && !focusShown;
    const TColor ground = fixed ? fixedColor_ : highlighted ? clHighlight : Color();
    const TColor text = highlighted ? clHighlightText : Font().Color;
    const QRect cell = ToQt(area);
    painter.fillRect(cell, ToQColor(ground));
    if (fixed && options_.count(goFixedVertLine) && options_.count(goFixedHorzLine)) {
        // a raised edge inside fixed cells framed by lines both ways
        painter.setPen(ToQColor(clBtnHighlight));
        painter.drawLine(cell.left(), cell.top(), cell.right(), cell.top());
        painter.drawLine(cell.left(), cell.top(), cell.left(), cell.bottom());
        painter.setPen(ToQColor(clBtnShadow));
        painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    }
    // Holds long text within its own cell.
    painter.setClipRect(cell);
    painter.setPen(ToQColor(text));
    painter.drawText(cell.adjusted(kTextInset, kTextInset, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     ToQt(Cells(col, row)));
    painter.setClipping(false);

    // Silver lines would not show on a silver ground, so gray ones are used there.
    const TColor cellLine = ColorToRGB(Color()) == clSilver ? clGray : clSilver;
    const bool vertical = options_.count(fixed ? goFixedVertLine : goVertLine);
    const bool horizontal = options_.count(fixed ? goFixedHorzLine : goHorzLine);
    const TColor lineColor = fixed ? kFixedLineColor : cellLine;
    // Lines lie just outside the cell's area, below and to the right. Where this kind of cell has
    // no line, its ground colour fills the gap, so a highlight runs on unbroken.
    if (LineY())
        painter.fillRect(QRect(cell.left(), area.Bottom, cell.width() + LineX(), LineY()),
                         ToQColor(horizontal ? lineColor : ground));
    // Painted after the horizontal line and down through the shared corner pixel, which therefore
    // takes the vertical line's colour.
    if (LineX())
        painter.fillRect(QRect(area.Right, cell.top(), LineX(), cell.height() + LineY()),
                         ToQColor(vertical ? lineColor : ground));
}
