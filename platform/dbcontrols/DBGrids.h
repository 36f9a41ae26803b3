#pragma once
// A grid that shows a data set's rows through a data source: a title row,
// a row indicator marking the current row, one column per field or per
// declared column. It follows the data set as it opens, closes and moves,
// and reads only the rows it shows.
//
// With dgEditing (a default option) the grid edits a data set that can be
// changed, in place: a typed character or F2 opens an editor over the current
// cell with the field's edit text; Tab, a click elsewhere in the row or
// leaving the cell puts the text into the field; Enter or leaving the row
// posts; Esc drops the editor's text and a changed row's changes, and a
// second Esc drops a new row; leaving the grid with dgCancelOnExit drops a
// new row nothing was typed into. Insert inserts a row, Down on the last row
// appends one, Ctrl+Delete deletes the row (asking first with
// dgConfirmDelete). A read-only data set (a query's result) is not edited.
//
// With dgColumnResize (a default option) a press on the title row near a
// column's right border drags that border, the column's width following the
// mouse until the release; such a press is no title click.
//
// Geometry, in client coordinates (inside the 2-pixel border): the title row
// is TitleHeight() high, each data row RowHeight(); the indicator column
// kIndicatorWidth wide; each column its width, plus one pixel of line after
// each cell where dgColLines (dgRowLines) is set.
#include <memory>
#include <optional>
#include <set>

#include "platform/data/DataSource.h"
#include "platform/dbcontrols/BookmarkList.h"
#include "platform/forms/Label.h"
#include "platform/forms/WinControl.h"

class QPainter;

enum TDBGridOption {
    dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
    dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect
};
using TDBGridOptions = std::set<TDBGridOption>;
// What a grid has unless told otherwise.
inline const TDBGridOptions kDefaultDBGridOptions = {dgEditing, dgTitles,   dgIndicator,     dgColumnResize, dgColLines,
                                                     dgRowLines, dgTabs,    dgConfirmDelete, dgCancelOnExit};

inline constexpr int kIndicatorWidth = 11;

class TDBGrid;

struct TColumnTitle {
    String Caption;  // empty: the field name
    TAlignment Alignment = taLeftJustify;
};

// A column of the grid: the field it shows, its width and alignments. A
// handler given a column may keep using it while it runs, even when the data
// set it re-opens brings columns of its own: the column then has no field.
class TColumn {
public:
    String FieldName;
    TColumnTitle Title;
    // The field, while the data set is open and has it.
    TField* Field() const { return field_; }
    // Unset, a column takes the field's display width and alignment.
    int Width() const;
    void SetWidth(int width);
    TAlignment Alignment() const;
    void SetAlignment(TAlignment alignment);
    // The title shown: the caption, else the field name.
    String TitleText() const { return Title.Caption.empty() ? FieldName : Title.Caption; }

private:
    friend class TDBGrid;
    friend class TDBGridColumns;
    TDBGrid* grid_ = nullptr;
    TField* field_ = nullptr;
    std::optional<int> width_;
    std::optional<TAlignment> alignment_;
};

class TDBGridColumns {
public:
    explicit TDBGridColumns(TDBGrid& grid) : grid_(grid) {}
    ~TDBGridColumns() { Drop(); }
    // Columns added by the program stay, across closing and opening; without
    // any, the grid makes one per field at every opening, afresh.
    TColumn* Add();
    // A column for a field with width and alignments, as a window's design declares it.
    TColumn* Add(const String& fieldName, int width = -1, std::optional<TAlignment> alignment = std::nullopt,
                 TAlignment titleAlignment = taLeftJustify);
    int Count() const { return static_cast<int>(columns_.size()); }
    TColumn* Items(int index) const { return columns_.at(static_cast<size_t>(index)).get(); }
    void Clear();
    bool Declared() const { return declared_; }

private:
    friend class TDBGrid;
    TColumn* Append();
    // Lets go of every column; one still held elsewhere is left without grid or field.
    void Drop();
    TDBGrid& grid_;
    std::vector<std::shared_ptr<TColumn>> columns_;
    bool declared_ = false;
};

using TDBGridClickEvent = std::function<void(TColumn* Column)>;

class TDBGrid : public TWinControl {
public:
    explicit TDBGrid(TComponent* owner);
    ~TDBGrid() override;
    String ClassName() const override { return "TDBGrid"; }

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;

    TDBGridColumns* Columns() { return &columns_; }
    const TDBGridOptions& Options() const { return options_; }
    void SetOptions(const TDBGridOptions& options);
    const TFont& TitleFont() const { return titleFont_; }
    void SetTitleFont(const TFont& font);

    // The column the user is on, and its field.
    int SelectedIndex() const { return selectedColumn_; }
    void SetSelectedIndex(int column);
    TField* SelectedField() const;
    // Rows selected with dgMultiSelect.
    TBookmarkList* SelectedRows() { return &selectedRows_; }

    TDBGridClickEvent OnCellClick;
    TDBGridClickEvent OnTitleClick;

    // What is on the screen: rows by their place under the titles, from 0.
    int TitleHeight() const;
    int RowHeight() const;
    // Data rows that fit the client area, a last one cut off included.
    int VisibleRowCount() const;
    // The data set's index of the first row shown.
    int TopIndex() const { return top_; }
    // Rows shown that hold data.
    int RowsShown() const;
    // The text of a cell as shown, "" where no row is shown.
    String CellText(int column, int row);
    // The place of the current row, -1 when there is none.
    int CurrentRow() const;
    // The cell under a client point: column -1 for the indicator, row -1 for the titles;
    // false outside every cell.
    bool CellAt(int x, int y, int& column, int& row) const;
    // Left edge of a column in client coordinates, -1 when scrolled out of view.
    int ColumnX(int column) const;

    int ClientWidth() const override;
    int ClientHeight() const override;
    void Invalidate() override;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseCaptureLost() override { resizing_.reset(); }
    void KeyDown(unsigned short& key, TShiftState shift) override;
    // A character typed on the grid: it starts editing the current cell with it.
    using TWinControl::KeyPress;
    virtual void KeyPress(const String& text);
    // Leaving the grid for another control puts what was typed into its field;
    // with dgCancelOnExit a new row nothing was put into is dropped.
    void DoExit() override;

    // The in-place editor: shown over the current cell, and its text.
    bool EditorShown() const { return editorShown_; }
    String EditorText() const;

protected:
    void FontChanged() override;
    void BoundsChanged() override;

private:
    QWidget* ClientHandle() const override;
    class View;
    class Link;
    class Editor;
    friend class TColumn;
    friend class TDBGridColumns;

    void LinkActiveChanged();
    void DataChanged();
    // Columns for the data set's fields (made or matched), after it opened or closed.
    void BindColumns();
    // Scrolls so that the current row is shown.
    void FollowCurrent();
    void Changed();
    int ColumnWidthWithLine(int column) const;
    int DataLeft() const;
    void Paint(QPainter& painter, const TRect& area);
    struct PlacedColumn {
        int Index, Left, Width;
    };
    std::vector<PlacedColumn> PlacedColumns() const;
    void PaintTitle(QPainter& painter, int column, const TRect& cell);
    // In the painter's font and of the row, which Paint sets and peeks at for all cells.
    void PaintCell(QPainter& painter, int column, int row, const TRect& cell);
    void PaintIndicator(QPainter& painter, int row, const TRect& cell);
    // Moves the data set to the row shown at `row`.
    void MoveToRow(int row);
    void ScrollBarMoved(int action);
    // The column whose right border is at x on the title row, when columns resize.
    std::shared_ptr<TColumn> BorderAt(int x, int y) const;

    // In-place editing.
    bool CanEdit() const;
    void ShowEditor(const std::optional<String>& typed);
    void HideEditor();
    void PlaceEditor();
    // Puts the editor's text into its field, if it changed.
    void CommitEditor();
    void EditingChanged();
    void EnterPressed();
    void EscapePressed();
    void DownPressed();
    void DeletePressed();
    void TabPressed(bool backwards);

    View* view_;
    Editor* editor_ = nullptr;  // owned by the view's viewport
    bool editorShown_ = false;
    TField* editorField_ = nullptr;
    String editorStart_;
    std::unique_ptr<Link> link_;
    TDBGridColumns columns_;
    TDBGridOptions options_ = kDefaultDBGridOptions;
    TFont titleFont_;
    struct FontMetrics;
    const FontMetrics& Metrics() const;
    mutable std::unique_ptr<FontMetrics> metrics_;  // of Font and TitleFont, made when first asked
    TBookmarkList selectedRows_;
    int top_ = 0;
    int leftColumn_ = 0;
    int selectedColumn_ = 0;

    // A column border being dragged: the column, held should its data set
    // re-open meanwhile, and its width where the press was.
    struct Resize {
        std::shared_ptr<TColumn> column;
        int pressX;
        int startWidth;
    };
    std::optional<Resize> resizing_;
};
