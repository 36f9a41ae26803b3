/*
 * Draws a data set as rows and columns and turns mouse, keyboard and scroll bar actions into moves
 * and edits of it. The grid keeps no row values, just top_, the data set index of the first row
 * shown, and reads rows through a RowPeek as it needs them. Link passes on the data set's events,
 * and FollowCurrent then brings the current row into view and has Changed adjust the bars and the
 * editor. Typed text stays in the in-place editor until CommitEditor hands it to the field, so
 * EnterPressed and DownPressed call that before they post.
 */
#include "platform/dbcontrols/DBGrids.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

#include "platform/dbcontrols/DBTexts.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Keys.h"
#include "platform/forms/internal/CellView.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/forms/internal/InputBridge.h"
#include "platform/forms/internal/SurfaceWidget.h"
#include "platform/graphics/internal/QtBridge.h"

namespace {
// Left free on both sides of a cell's text. TColumn::Width() adds it twice, so a measured text
// still fits.
constexpr int kTextInset = 2;
// The width of a column that has no field or no grid to measure with.
constexpr int kDefaultColumnWidth = 64;
// How near a border a press on the titles grabs it, and how narrow a drag makes a column.
constexpr int kBorderGrip = 3;
constexpr int kMinColumnWidth = 8;
constexpr TColor kDataLineColor = clSilver;
constexpr TColor kFixedLineColor = clBtnShadow;

Qt::Alignment QtAlignment(TAlignment alignment) {
    switch (alignment) {
        case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
        case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
}  // namespace

// The grid's window, its vertical bar telling where the current row lies.
class TDBGrid::View : public CellView {
public:
    explicit View(TDBGrid& grid) : grid_(grid) {
        // Kept on at all times, so the width left for columns does not change as rows come and go.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        connect(verticalScrollBar(), &QScrollBar::actionTriggered, [this](int action) {
            if (!syncing_) Application->Dispatch([&] { grid_.ScrollBarMoved(action); });
        });
        // The horizontal bar counts columns, not pixels: its value is the index of the leftmost
        // column shown.
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, [this](int value) {
            if (syncing_) return;
            grid_.leftColumn_ = value;
            grid_.PlaceEditor();  // the editor moves with its cell
            viewport()->update();
        });
    }

    // The vertical bar tells where the current row lies: exactly once the
    // count is known, else only at the start, in between or at the end.
    void SyncScrollBars() {
        // Setting ranges and values below emits valueChanged. Without this flag the handler would
        // take that for the user's scrolling and overwrite leftColumn_.
        syncing_ = true;
        TDataSet* data = grid_.DataSet();
        QScrollBar* bar = verticalScrollBar();
        if (!data || !data->Active() || data->IsEmpty()) {
            bar->setRange(0, 0);
        } else if (data->RecordCountKnown()) {
            // Positions are row indexes: seven records give 0 to 6.
            bar->setRange(0, std::max(0, data->RecordCount() - 1));
            bar->setPageStep(std::max(1, grid_.VisibleRowCount()));
            bar->setValue(data->CurrentIndex());
        } else {
            // Three positions stand for start, somewhere between and end. ScrollBarMoved reads the
            // same 0 and 2 when the slider is dragged.
            bar->setRange(0, 2);
            bar->setPageStep(1);
            bar->setValue(data->Bof() ? 0 : data->Eof() ? 2 : 1);
        }
        // Columns scrolled off to the left count too, so whether the bar is needed does not depend
        // on how far the grid is scrolled. A single column gets no bar, however wide it is.
        int total = kIndicatorWidth;
        for (int c = 0; c < grid_.columns_.Count(); ++c) total += grid_.ColumnWidthWithLine(c);
        const bool wide = total > viewport()->width() && grid_.columns_.Count() > 1;
        setHorizontalScrollBarPolicy(wide ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        horizontalScrollBar()->setRange(0, wide ? grid_.columns_.Count() - 1 : 0);
        horizontalScrollBar()->setValue(grid_.leftColumn_);
        syncing_ = false;
        viewport()->update();
    }

protected:
    void PaintCells(QPainter& painter, const TRect& area) override { grid_.Paint(painter, area); }
    void KeyPress(const String& text) override { grid_.KeyPress(text); }
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        // A lower window may no longer reach the current row, so top_ is worked out again.
        Application->Dispatch([&] { grid_.FollowCurrent(); });
    }

private:
    TDBGrid& grid_;
};

// Follows the data set on the grid's behalf.
class TDBGrid::Link : public TDataLink {
public:
    explicit Link(TDBGrid& grid) : grid_(grid) {}
    void ActiveChanged() override { grid_.LinkActiveChanged(); }
    void DataSetChanged() override { grid_.DataChanged(); }
    void DataSetScrolled(int) override { grid_.DataChanged(); }
    // A changed value moves no row, so a repaint is enough here.
    void RecordChanged(TField*) override { grid_.Invalidate(); }
    void EditingChanged() override { grid_.EditingChanged(); }
    void UpdateData() override { grid_.CommitEditor(); }

private:
    TDBGrid& grid_;
};

// The in-place editor over the current cell. It keeps the keys that edit
// its text and hands those that move, post or cancel to the grid.
class TDBGrid::Editor : public QLineEdit {
public:
    // The parent is the viewport, so the editor's geometry uses the same coordinates as the cells.
    Editor(TDBGrid& grid, QWidget* parent) : QLineEdit(parent), grid_(grid) {
        setFrame(false);
        hide();
    }

protected:
    bool event(QEvent* event) override {
        // Tab would move the focus before keyPressEvent sees it.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                // Handled here and reported as done, so Qt's own focus change does not follow.
                keyPressEvent(key);
                return true;
            }
        }
        return QLineEdit::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Left, Right, Home, End and Delete are not among these keys, so they go on working on the
        // text and its caret while the editor has the focus.
        switch (event->key()) {
            case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_Up: case Qt::Key_Down:
            case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Tab: case Qt::Key_Backtab: {
                unsigned short key = VirtualKeyOf(event->key());
                // Qt reports Shift+Tab as Key_Backtab. Shift is added for it, so TabPressed goes
                // backwards whether or not the modifier was reported.
                const TShiftState shift = ShiftOf(event->modifiers() | (event->key() == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier), Qt::NoButton);
                Application->Dispatch([&] { grid_.KeyDown(key, shift); });
                return;
            }
            default: QLineEdit::keyPressEvent(event);
        }
    }

private:
    TDBGrid& grid_;
};

// The grid's two fonts as measured, kept until either changes: every
// column's width is measured in them, at every paint and layout.
struct TDBGrid::FontMetrics {
    QFontMetrics Text, Title;
};

// Measured at first need. SetTitleFont and FontChanged drop the result, so a reference returned
// from here must not be kept across a font change.
const TDBGrid::FontMetrics& TDBGrid::Metrics() const {
    if (!metrics_) metrics_ = std::make_unique<FontMetrics>(FontMetrics{QFontMetrics(ToQFont(Font())), QFontMetrics(ToQFont(titleFont_))});
    return *metrics_;
}

// A width that was set wins. Otherwise it is the wider of the field's display width in zeros and
// the title, plus the insets: ten characters of 7 pixels under a title of 50 give 70 + 4 = 74.
int TColumn::Width() const {
    if (width_) return *width_;
    if (!field_ || !grid_) return kDefaultColumnWidth;
    const TDBGrid::FontMetrics& metrics = grid_->Metrics();
    const int fieldWidth = field_->DisplayWidth() * metrics.Text.horizontalAdvance(QLatin1Char('0'));
    return std::max(fieldWidth, metrics.Title.horizontalAdvance(ToQt(TitleText()))) + 2 * kTextInset;
}

void TColumn::SetWidth(int width) {
    // A negative width takes the setting back, and the column is measured again.
    width_ = width < 0 ? std::nullopt : std::optional(width);
    if (grid_) grid_->Changed();
}

TAlignment TColumn::Alignment() const {
    if (alignment_) return *alignment_;
    return field_ ? field_->Alignment() : taLeftJustify;
}

void TColumn::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    // Alignment changes no position, so the layout stays and only the picture is renewed.
    if (grid_) grid_->Invalidate();
}

// Columns are shared pointers so that a running drag or click can hold one after the list has
// dropped it.
TColumn* TDBGridColumns::Append() {
    columns_.push_back(std::make_shared<TColumn>());
    columns_.back()->grid_ = &grid_;
    return columns_.back().get();
}

void TDBGridColumns::Drop() {
    for (const auto& column : columns_) {
        // Someone may still hold the column. Without its grid and field it answers with its set or
        // default width and no longer calls into the grid.
        column->grid_ = nullptr;
        column->field_ = nullptr;
    }
    columns_.clear();
}

TColumn* TDBGridColumns::Add() {
    // From now on BindColumns keeps these columns instead of making one per field. This overload
    // leaves binding to a later BindColumns, as the column has no field name yet.
    declared_ = true;
    return Append();
}

TColumn* TDBGridColumns::Add(const String& fieldName, int width, std::optional<TAlignment> alignment,
                             TAlignment titleAlignment) {
    TColumn* column = Add();
    column->FieldName = fieldName;
    // Written directly, not through SetWidth, so the layout is renewed once, by BindColumns, after
    // everything is set. A negative width leaves the column measured.
    if (width >= 0) column->width_ = width;
    column->alignment_ = alignment;
    column->Title.Alignment = titleAlignment;
    grid_.BindColumns();
    return column;
}

void TDBGridColumns::Clear() {
    Drop();
    // Back to automatic columns: with an open data set, BindColumns makes one for each of its
    // fields straight away.
    declared_ = false;
    grid_.BindColumns();
}

TDBGrid::TDBGrid(TComponent* owner)
    : TWinControl(owner),
      view_(new View(*this)),
      link_(std::make_unique<Link>(*this)),
      columns_(*this),
      selectedRows_([this] { return DataSet(); }) {
    color_ = clWindow;
    TabStop = true;
    titleFont_ = Font();
    FormsNative::SetHandle(*this, view_);
    SetBounds(0, 0, 320, 120);
    Changed();
}

// The link calls into the view and the columns, so it lets go of the source while they still
// exist.
TDBGrid::~TDBGrid() { link_->SetDataSource(nullptr); }

TDataSource* TDBGrid::DataSource() const { return link_->DataSource(); }
void TDBGrid::SetDataSource(TDataSource* source) { link_->SetDataSource(source); }
TDataSet* TDBGrid::DataSet() const { return link_->DataSet(); }

void TDBGrid::SetOptions(const TDBGridOptions& options) {
    options_ = options;
    // Turning multiple selection on again later starts with no rows selected.
    if (!options_.count(dgMultiSelect)) selectedRows_.Clear();
    Changed();
}

void TDBGrid::SetTitleFont(const TFont& font) {
    titleFont_ = font;
    // Dropped before Changed, which would otherwise lay the columns out in the old font's
    // measures.
    metrics_.reset();
    Changed();
}

void TDBGrid::SetSelectedIndex(int column) {
    // Callers may pass an index one step outside, as the arrow keys and Tab do at either end.
    // Without columns the index is 0, which is why SelectedField checks the count.
    selectedColumn_ = std::clamp(column, 0, std::max(0, columns_.Count() - 1));
    Invalidate();
}

TField* TDBGrid::SelectedField() const {
    return selectedColumn_ < columns_.Count() ? columns_.Items(selectedColumn_)->Field() : nullptr;
}

// Runs when the data set opens or closes. Text still in the editor is dropped, not stored, and the
// remembered field and bookmarks go with it, as they belong to the earlier state. The columns are
// bound before FollowCurrent lays them out.
void TDBGrid::LinkActiveChanged() {
    HideEditor();
    editorField_ = nullptr;
    top_ = 0;
    selectedRows_.Clear();
    BindColumns();
    FollowCurrent();
}

void TDBGrid::DataChanged() { FollowCurrent(); }

void TDBGrid::BindColumns() {
    TDataSet* data = DataSet();
    const bool active = data && data->Active();
    // Automatic columns are made anew at each binding, so a width set on one of them lasts only
    // until then. A closed data set leaves none.
    if (!columns_.Declared()) {
        columns_.Drop();
        for (int f = 0; active && f < data->FieldCount(); ++f) columns_.Append()->FieldName = data->Fields(f)->FieldName();
    }
    for (int c = 0; c < columns_.Count(); ++c) {
        TColumn* column = columns_.Items(c);
        column->field_ = active ? data->FindField(column->FieldName) : nullptr;
    }
    // There may be fewer columns than before, so both indexes are pulled back to the last one.
    selectedColumn_ = std::clamp(selectedColumn_, 0, std::max(0, columns_.Count() - 1));
    leftColumn_ = std::min(leftColumn_, std::max(0, columns_.Count() - 1));
    Changed();
}

void TDBGrid::FollowCurrent() {
    TDataSet* data = DataSet();
    if (data && data->Active() && !data->IsEmpty()) {
        const int current = data->CurrentIndex();
        // VisibleRowCount includes a last row that is cut off, and the current row must not end up
        // there. With 100 pixels, a title of 20 and rows of 18, five rows are visible but four are
        // whole. Moving to index 7 from the top then sets top_ to 7 - 4 + 1 = 4.
        const int rows = std::max(1, VisibleRowCount() - (VisibleRowCount() * RowHeight() + TitleHeight() > ClientHeight() ? 1 : 0));
        if (current < top_) top_ = current;
        else if (current >= top_ + rows) top_ = current - rows + 1;
    } else {
        top_ = 0;
    }
    Changed();
}

// SyncScrollBars ends with a repaint of the viewport, so callers need no Invalidate of their own.
void TDBGrid::Changed() {
    view_->SyncScrollBars();
    PlaceEditor();
}

int TDBGrid::ClientWidth() const { return view_->viewport()->width(); }
int TDBGrid::ClientHeight() const { return view_->viewport()->height(); }
QWidget* TDBGrid::ClientHandle() const { return view_->viewport(); }
void TDBGrid::Invalidate() { view_->viewport()->update(); }

void TDBGrid::FontChanged() {
    TWinControl::FontChanged();
    metrics_.reset();
    Changed();
}

void TDBGrid::BoundsChanged() {
    TWinControl::BoundsChanged();
    FollowCurrent();
}

int TDBGrid::TitleHeight() const {
    if (!options_.count(dgTitles)) return 0;
    // With a text height of 15 and row lines this gives 20, and a data row in the same font 19.
    // The last pixel belongs to the line.
    return Metrics().Title.height() + 4 + (options_.count(dgRowLines) ? 1 : 0);
}

int TDBGrid::RowHeight() const {
    return Metrics().Text.height() + 3 + (options_.count(dgRowLines) ? 1 : 0);
}

int TDBGrid::VisibleRowCount() const {
    const int space = ClientHeight() - TitleHeight();
    // Rounded up, so a row that is partly visible is painted as well. There are no rows when the
    // title takes the whole height.
    return space <= 0 ? 0 : (space + RowHeight() - 1) / RowHeight();
}

// Asks for one row after another and stops at the first missing one, so the number of records need
// not be known.
int TDBGrid::RowsShown() const {
    TDataSet* data = DataSet();
    if (!data || !data->Active()) return 0;
    int shown = 0;
    while (shown < VisibleRowCount() && data->HasRow(top_ + shown)) ++shown;
    return shown;
}

String TDBGrid::CellText(int column, int row) {
    TDataSet* data = DataSet();
    if (!data || !data->Active() || column < 0 || column >= columns_.Count() || !data->HasRow(top_ + row))
        return {};
    TField* field = columns_.Items(column)->Field();
    if (!field) return {};
    // While peek lives, the field reads this row instead of the current one, so the text is taken
    // before it goes.
    TDataSet::RowPeek peek(*data, top_ + row);
    return field->DisplayText();
}

// Counted from the first row shown: index 7 with top_ at 4 is row 3. It is -1 when there is no
// current row.
int TDBGrid::CurrentRow() const {
    TDataSet* data = DataSet();
    if (!data || !data->Active() || data->IsEmpty()) return -1;
    return data->CurrentIndex() - top_;
}

int TDBGrid::DataLeft() const { return options_.count(dgIndicator) ? kIndicatorWidth + (options_.count(dgColLines) ? 1 : 0) : 0; }

int TDBGrid::ColumnWidthWithLine(int column) const {
    return columns_.Items(column)->Width() + (options_.count(dgColLines) ? 1 : 0);
}

// Gives -1 for a column scrolled off to the left or starting past the right edge. One that is
// merely cut off on the right still has its position.
int TDBGrid::ColumnX(int column) const {
    if (column < leftColumn_ || column >= columns_.Count()) return -1;
    int x = DataLeft();
    for (int c = leftColumn_; c < column; ++c) x += ColumnWidthWithLine(c);
    return x < ClientWidth() ? x : -1;
}

// Row -1 means the titles and column -1 the indicator. The row is not checked against the data, so
// it may lie below the last record and callers ask HasRow. To the right of the last column there
// is no cell.
bool TDBGrid::CellAt(int x, int y, int& column, int& row) const {
    if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return false;
    row = y < TitleHeight() ? -1 : (y - TitleHeight()) / RowHeight();
    if (x < DataLeft()) {
        column = -1;
        return true;
    }
    int left = DataLeft();
    for (int c = leftColumn_; c < columns_.Count(); ++c) {
        const int width = ColumnWidthWithLine(c);
        if (x < left + width) {
            column = c;
            return true;
        }
        left += width;
    }
    return false;
}

// The columns a paint shows, left to right: a column's width is measured in
// its fonts, so each is placed once for the whole paint, not once per cell.
std::vector<TDBGrid::PlacedColumn> TDBGrid::PlacedColumns() const {
    std::vector<PlacedColumn> placed;
    const int colLine = options_.count(dgColLines) ? 1 : 0;
    for (int c = leftColumn_, x = DataLeft(); c < columns_.Count() && x < ClientWidth(); ++c) {
        const int width = columns_.Items(c)->Width();
        placed.push_back({c, x, width});
        x += width + colLine;
    }
    return placed;
}

void TDBGrid::Paint(QPainter& painter, const TRect& area) {
    painter.fillRect(ToQt(area), ToQColor(Color()));
    TDataSet* data = DataSet();
    const bool active = data && data->Active();
    const int colLine = options_.count(dgColLines) ? 1 : 0, rowLine = options_.count(dgRowLines) ? 1 : 0;
    const int titleHeight = TitleHeight(), rowHeight = RowHeight();
    const int rows = VisibleRowCount();
    const std::vector<PlacedColumn> columns = PlacedColumns();

    // Rows fetched as far as they are painted, no further.
    int shown = 0;
    while (active && shown < rows && data->HasRow(top_ + shown)) ++shown;

    if (titleHeight > 0) {
        if (DataLeft() > 0) PaintTitle(painter, -1, Bounds(0, 0, kIndicatorWidth, titleHeight - rowLine));
        for (const PlacedColumn& c : columns)
            PaintTitle(painter, c.Index, Bounds(c.Left, 0, c.Width, titleHeight - rowLine));
    }
    // Set after the titles, because PaintTitle leaves the painter with the title font.
    painter.setFont(ToQFont(Font()));
    for (int r = 0; r < shown; ++r) {
        const int y = titleHeight + r * rowHeight;
        TDataSet::RowPeek peek(*data, top_ + r);  // the row's values, read once for all its cells
        if (DataLeft() > 0) PaintIndicator(painter, r, Bounds(0, y, kIndicatorWidth, rowHeight - rowLine));
        for (const PlacedColumn& c : columns)
            PaintCell(painter, c.Index, r, Bounds(c.Left, y, c.Width, rowHeight - rowLine));
    }
    // Lines after each cell.
    painter.setPen(Qt::NoPen);
    // Column lines end below the last row painted, so the space under the data stays plain.
    const int bottom = titleHeight + shown * rowHeight;
    if (colLine) {
        if (DataLeft() > 0) painter.fillRect(kIndicatorWidth, 0, 1, bottom, ToQColor(kFixedLineColor));
        for (const PlacedColumn& c : columns) {
            // The line takes the pixel just past the cell: a column at 20 with width 50 has its
            // line at 70, and the next column starts at 71.
            const int right = c.Left + c.Width;
            painter.fillRect(right, 0, 1, titleHeight, ToQColor(kFixedLineColor));
            painter.fillRect(right, titleHeight, 1, bottom - titleHeight, ToQColor(kDataLineColor));
        }
    }
    if (rowLine) {
        if (titleHeight > 0) painter.fillRect(0, titleHeight - 1, ClientWidth(), 1, ToQColor(kFixedLineColor));
        for (int r = 0; r < shown; ++r)
            painter.fillRect(0, titleHeight + (r + 1) * rowHeight - 1, ClientWidth(), 1, ToQColor(kDataLineColor));
    }
}

void TDBGrid::PaintTitle(QPainter& painter, int column, const TRect& cell) {
    const QRect r = ToQt(cell);
    painter.fillRect(r, ToQColor(clBtnFace));
    painter.setPen(ToQColor(clBtnHighlight));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // The corner above the indicator has a face and edges but no text.
    if (column < 0) return;
    const TColumn* c = columns_.Items(column);
    painter.setFont(ToQFont(titleFont_));
    painter.setPen(ToQColor(titleFont_.Color));
    painter.drawText(r.adjusted(kTextInset, 0, -kTextInset, 0), QtAlignment(c->Title.Alignment) | Qt::TextSingleLine,
                     ToQt(c->TitleText()));
}

void TDBGrid::PaintIndicator(QPainter& painter, int row, const TRect& cell) {
    const QRect r = ToQt(cell);
    painter.fillRect(r, ToQColor(clBtnFace));
    TDataSet* data = DataSet();
    // A closed or empty data set has -1 as its current row, so data is used below only when there
    // is a row.
    if (row != CurrentRow()) return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(clWindowText));
    const int cx = r.left() + 3, cy = r.center().y();
    if (data->State() == dsInsert) {
        painter.drawText(r, Qt::AlignCenter, QStringLiteral("*"));
    } else {
        const QPoint arrow[3] = {QPoint(cx, cy - 4), QPoint(cx + 4, cy), QPoint(cx, cy + 4)};
        painter.drawPolygon(arrow, 3);
    }
    painter.setBrush(Qt::NoBrush);
}

void TDBGrid::PaintCell(QPainter& painter, int column, int row, const TRect& cell) {
    const QRect r = ToQt(cell);
    TDataSet* data = DataSet();
    const TColumn* c = columns_.Items(column);
    const bool current = row == CurrentRow();
    const bool selected = options_.count(dgMultiSelect) && selectedRows_.Contains(data->RowBookmark(top_ + row));
    // Without the focus the current cell loses its highlight unless dgAlwaysShowSelection is set.
    // Rows picked by multiple selection keep theirs either way.
    const bool focusShown = view_->hasFocus() || options_.count(dgAlwaysShowSelection);
    const bool highlighted =
        selected || (current && focusShown && (options_.count(dgRowSelect) || column == selectedColumn_));
    painter.fillRect(r, ToQColor(highlighted ? clHighlight : Color()));
    if (!c->Field()) return;
    // Reads the row that Paint's peek has made readable, so this method has to run while that peek
    // lives.
    const String text = c->Field()->DisplayText();
    painter.setPen(ToQColor(highlighted ? clHighlightText : Font().Color));
    // A text wider than its cell would run into the next one. The clipping is taken off again
    // because the lines are drawn outside the cells.
    painter.setClipRect(r);
    painter.drawText(r.adjusted(kTextInset, 0, -kTextInset, 0), QtAlignment(c->Alignment()) | Qt::TextSingleLine,
                     ToQt(text));
    painter.setClipping(false);
}

void TDBGrid::MoveToRow(int row) {
    TDataSet* data = DataSet();
    if (!data || !data->Active() || !data->HasRow(top_ + row)) return;
    // MoveBy takes a distance: with top_ at 4 and the current index at 7, a click on row 2 moves
    // by -1.
    data->MoveBy(top_ + row - data->CurrentIndex());
}

std::shared_ptr<TColumn> TDBGrid::BorderAt(int x, int y) const {
    if (!options_.count(dgColumnResize) || y < 0 || y >= TitleHeight()) return nullptr;
    // From the right: of two borders in reach, a narrow column's own wins, so it can widen again.
    for (int c = columns_.Count() - 1; c >= leftColumn_; --c) {
        const int left = ColumnX(c);
        if (left < 0) continue;
        const int border = left + columns_.Items(c)->Width();
        if (std::abs(x - border) <= kBorderGrip) return columns_.columns_.at(c);
    }
    return nullptr;
}

void TDBGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    view_->setFocus();
    int column = 0, row = 0;
    TDataSet* data = DataSet();
    const std::shared_ptr<TColumn> resized = button == mbLeft ? BorderAt(x, y) : nullptr;
    if (resized) {
        // The starting place and width are kept, so MouseMove works from the whole distance
        // dragged.
        resizing_ = Resize{resized, x, resized->Width()};
    } else if (button == mbLeft && CellAt(x, y, column, row)) {
        // Held while the handlers run: one that re-opens the data set makes new columns.
        const std::shared_ptr<TColumn> clicked = column >= 0 ? columns_.columns_.at(column) : nullptr;
        if (row < 0) {
            if (clicked && OnTitleClick) OnTitleClick(clicked.get());
        } else if (data && data->Active() && data->HasRow(top_ + row)) {
            // Taken before the move, since afterwards the clicked cell is the current one in any
            // case.
            const bool sameCell = row == CurrentRow() && column == selectedColumn_;
            if (row == CurrentRow()) {
                // Staying in the row posts nothing, so the typed text is handed to the field here.
                // The editor closes only when another column was clicked.
                CommitEditor();
                if (!sameCell) HideEditor();
            }
            MoveToRow(row);  // another row: what was typed is posted first
            if (column >= 0) SetSelectedIndex(column);
            if (options_.count(dgMultiSelect)) {
                // By now the clicked row is current, so its bookmark is the one used. Ctrl adds or
                // removes that row, while a plain click leaves it as the only one selected.
                if (shift.Contains(ssCtrl)) {
                    selectedRows_.Toggle(data->GetBookmark());
                } else {
                    selectedRows_.Clear();
                    selectedRows_.SetCurrentRowSelected(true);
                }
            }
            Invalidate();
            if (clicked && OnCellClick) OnCellClick(clicked.get());
            // A first click selects the cell and a second one on it opens the editor, but not the
            // press that completes a double click.
            if (sameCell && !editorShown_ && !shift.Contains(ssDouble)) ShowEditor(std::nullopt);
        }
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TDBGrid::MouseMove(TShiftState shift, int x, int y) {
    // A column of 60 pressed at x 200 is 30 wide at x 170. At x 140 it would be 0 and is held at
    // kMinColumnWidth.
    if (resizing_) resizing_->column->SetWidth(std::max(kMinColumnWidth, resizing_->startWidth + x - resizing_->pressX));
    if (resizing_ || BorderAt(x, y)) view_->viewport()->setCursor(ShapeOf(crHSplit));
    else view_->viewport()->unsetCursor();  // the grid's own cursor again
    TWinControl::MouseMove(shift, x, y);
}

void TDBGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) resizing_.reset();
    TWinControl::MouseUp(button, shift, x, y);
}

void TDBGrid::KeyDown(unsigned short& key, TShiftState shift) {
    // The key is passed by reference. If this call sets it to 0, the switch below ends in its
    // default and moves nothing.
    TWinControl::KeyDown(key, shift);
    TDataSet* data = DataSet();
    if (!data || !data->Active()) return;
    const bool extend = options_.count(dgMultiSelect) && shift.Contains(ssShift);
    // The row being left is selected here and the one reached after the switch, so Shift+Down from
    // row 3 selects both 3 and 4.
    if (extend) selectedRows_.SetCurrentRowSelected(true);
    // One row less than fits, so a row of the old page stays in view.
    const int page = std::max(1, VisibleRowCount() - 1);
    switch (key) {
        case VK_UP: data->Prior(); break;
        case VK_DOWN: DownPressed(); break;
        case VK_PRIOR: data->MoveBy(-page); break;
        case VK_NEXT: data->MoveBy(page); break;
        case VK_HOME:
            if (shift.Contains(ssCtrl)) data->First();
            else SetSelectedIndex(0);
            break;
        case VK_END:
            if (shift.Contains(ssCtrl)) data->Last();
            else SetSelectedIndex(columns_.Count() - 1);
            break;
        case VK_LEFT: SetSelectedIndex(selectedColumn_ - 1); break;
        case VK_RIGHT: SetSelectedIndex(selectedColumn_ + 1); break;
        case VK_TAB:
            // Returning here leaves the key as it is, so the caller still sees it as unused.
            // Delete without Ctrl is treated alike.
            if (!options_.count(dgTabs)) return;
            TabPressed(shift.Contains(ssShift));
            break;
        case VK_RETURN: EnterPressed(); break;
        case VK_ESCAPE: EscapePressed(); break;
        case VK_F2: ShowEditor(std::nullopt); break;
        case VK_INSERT:
            if (CanEdit()) data->Insert();
            break;
        case VK_DELETE:
            if (!shift.Contains(ssCtrl)) return;
            DeletePressed();
            break;
        default: return;
    }
    // Zero tells the caller that the grid has used the key.
    key = 0;
    if (extend) selectedRows_.SetCurrentRowSelected(true);
    const int left = ColumnX(selectedColumn_);
    // A selected column that is out of view on either side becomes the leftmost one shown.
    if (left < 0 || selectedColumn_ < leftColumn_) leftColumn_ = selectedColumn_;
    Changed();
}

void TDBGrid::KeyPress(const String& text) {
    // Control characters open no editor. The cast matters for letters outside ASCII: their UTF-8
    // bytes are negative where char is signed and would pass for control characters.
    if (editorShown_ || text.empty() || static_cast<unsigned char>(text[0]) < 0x20) return;
    ShowEditor(text);
}

void TDBGrid::DoExit() {
    TDataSet* data = DataSet();
    if (data && data->Active()) {
        // Stored before the check below, so a new row with typed text counts as modified and is
        // not cancelled on leaving.
        CommitEditor();
        HideEditor();
        if (options_.count(dgCancelOnExit) && data->State() == dsInsert && !data->Modified()) data->Cancel();
    }
    TWinControl::DoExit();
}

String TDBGrid::EditorText() const { return editorShown_ ? FromQt(editor_->text()) : String(); }

bool TDBGrid::CanEdit() const {
    TDataSet* data = DataSet();
    return options_.count(dgEditing) && !options_.count(dgRowSelect) && data && data->Active() && data->CanModify();
}

void TDBGrid::ShowEditor(const std::optional<String>& typed) {
    if (editorShown_ || !CanEdit() || !SelectedField()) return;
    TDataSet* data = DataSet();
    if (data->State() == dsBrowse) data->Edit();  // an empty data set inserts
    TField* field = SelectedField();
    // Asked for again, since handlers run by Edit() may have rebuilt the columns.
    if (!field) return;
    editorField_ = field;
    // CommitEditor compares with this. It stays the field's own text even when the editor opens
    // with a typed character, so that character counts as a change.
    editorStart_ = field->Text();
    // Made at the first edit: a line edit loads its font's engine as it is made.
    if (!editor_) editor_ = new Editor(*this, view_->viewport());
    editor_->setText(ToQt(typed.value_or(editorStart_)));
    // Opened by key or click, the whole text is selected and the next character replaces it.
    // Opened by typing, the caret stays behind that character.
    if (!typed) editor_->selectAll();
    editor_->setFont(ToQFont(Font()));
    // Set before PlaceEditor, which does nothing for an editor that is not shown.
    editorShown_ = true;
    PlaceEditor();
    editor_->show();
    editor_->setFocus();
}

void TDBGrid::HideEditor() {
    if (!editorShown_) return;
    editorShown_ = false;
    // Asked before hiding, since a hidden widget loses the focus. The view takes it over so that
    // the keys keep reaching the grid.
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus) view_->setFocus();
    Invalidate();
}

void TDBGrid::PlaceEditor() {
    if (!editorShown_) return;
    const int x = ColumnX(selectedColumn_), row = CurrentRow();
    // With its cell scrolled out of view, the editor shrinks to nothing instead of being hidden.
    // It keeps its text and focus and comes back with the cell.
    if (x < 0 || row < 0 || selectedColumn_ >= columns_.Count()) return editor_->setGeometry(0, 0, 0, 0);
    editor_->setGeometry(x, TitleHeight() + row * RowHeight(), columns_.Items(selectedColumn_)->Width(),
                         RowHeight() - (options_.count(dgRowLines) ? 1 : 0));
}

void TDBGrid::CommitEditor() {
    if (!editorShown_ || !editorField_) return;
    TDataSet* data = DataSet();
    if (!data || (data->State() != dsEdit && data->State() != dsInsert)) return;
    const String text = FromQt(editor_->text());
    // An editor opened and left unchanged writes nothing, so it does not make the record modified.
    if (text == editorStart_) return;
    editorField_->SetText(text);  // a text the field refuses keeps the editor as it is
    // Reached only when the field took the text, so a second commit of the same text does nothing.
    editorStart_ = text;
}

void TDBGrid::EditingChanged() {
    TDataSet* data = DataSet();
    // A post or cancel from elsewhere ends editing too, and the editor must not outlive it.
    if (!data || (data->State() != dsEdit && data->State() != dsInsert)) HideEditor();
    Invalidate();
}

void TDBGrid::EnterPressed() {
    TDataSet* data = DataSet();
    // Enter opens the editor in a browsed row and finishes the row when it is being edited.
    if (data->State() != dsEdit && data->State() != dsInsert) return ShowEditor(std::nullopt);
    CommitEditor();
    // CommitEditor has run, so Modified() takes in the text just typed. An edit that changed
    // nothing is cancelled instead of posted.
    if (data->Modified()) data->Post();  // refused: the row stays as typed, editor and all
    else if (data->State() == dsEdit) data->Cancel();
    HideEditor();
}

void TDBGrid::EscapePressed() {
    TDataSet* data = DataSet();
    if (editorShown_) {
        // Hidden before Cancel, so the typed text never reaches the field. On a new row the first
        // Escape only closes the editor, and a second one gives up the row.
        HideEditor();
        if (data->State() == dsEdit) data->Cancel();
        return;
    }
    data->Cancel();
}

void TDBGrid::DownPressed() {
    TDataSet* data = DataSet();
    // Down just moves while there is a next row or when editing is not allowed. Past the last row
    // it appends a new one.
    if (!CanEdit() || data->HasRow(data->CurrentIndex() + 1)) return void(data->Next());
    if (data->State() == dsInsert && !data->Modified() && !editorShown_) return;  // already on a new row
    // Stored first, so that typed text decides whether the row is posted or given up before the
    // next one is appended.
    CommitEditor();
    if (data->Modified()) data->Post();
    else data->Cancel();
    data->Append();
}

void TDBGrid::DeletePressed() {
    TDataSet* data = DataSet();
    if (!CanEdit() || data->IsEmpty()) return;
    // A new row has not been stored yet, so it is given up without a question.
    if (data->State() == dsInsert) return data->Cancel();
    if (options_.count(dgConfirmDelete) &&
        MessageBoxA(nullptr, kDeleteQuestion, Application->Title().c_str(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // Closed without storing, as its text belongs to the row about to go.
    HideEditor();
    data->Delete();
}

void TDBGrid::TabPressed(bool backwards) {
    CommitEditor();
    HideEditor();
    // The index is clamped, so Tab stops at the last column and does not go on to the next row.
    SetSelectedIndex(selectedColumn_ + (backwards ? -1 : 1));
}

void TDBGrid::ScrollBarMoved(int action) {
    TDataSet* data = DataSet();
    if (!data || !data->Active()) return;
    const int page = std::max(1, VisibleRowCount() - 1);
    switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: data->Next(); break;
        case QAbstractSlider::SliderSingleStepSub: data->Prior(); break;
        case QAbstractSlider::SliderPageStepAdd: data->MoveBy(page); break;
        case QAbstractSlider::SliderPageStepSub: data->MoveBy(-page); break;
        case QAbstractSlider::SliderToMinimum: data->First(); break;
        case QAbstractSlider::SliderToMaximum: data->Last(); break;
        case QAbstractSlider::SliderMove: {
            // Qt emits actionTriggered after moving the slider position but before changing the
            // value, so value() would still give the old place.
            const int position = view_->verticalScrollBar()->sliderPosition();
            // With a known count the position is a row index and the difference is the distance to
            // move. Otherwise only the two ends mean something, and the middle position moves
            // nothing.
            if (data->RecordCountKnown()) data->MoveBy(position - data->CurrentIndex());
            else if (position == 0) data->First();
            else if (position == 2) data->Last();
            break;
        }
        default: break;
    }
    // Sets the bar to where the current row really lies, even if the data set did not move as far
    // as the slider.
    Changed();
}
