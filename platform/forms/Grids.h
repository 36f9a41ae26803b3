#pragma once
// A grid of text cells. Fixed rows at the top and fixed columns at the left
// stay in place; the other cells scroll. One cell is current (Col, Row); with
// goRangeSelect the selection reaches from an anchor to it, with goRowSelect
// it spans whole rows.
//
// Whenever a cell is about to become current (a click, also on the current
// cell; an arrow or paging key; each new cell a drag with the button held
// enters; SetCol and SetRow) the grid asks SelectCell, which calls
// OnSelectCell; a cell refused there does not become current. Clicks on
// fixed cells select nothing.
//
// Geometry, in client coordinates (inside the grid's 2-pixel border): each
// column takes its width plus one pixel of line when goVertLine or
// goFixedVertLine is set, each row its height plus one pixel when goHorzLine
// or goFixedHorzLine is set; a line is drawn where its option is set for its
// part (fixed or not), and shows the ground where it is not.
#include <set>
#include <vector>

#include "platform/forms/ScrollStyle.h"
#include "platform/forms/WinControl.h"

class QPainter;

enum TGridOption { goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected, goRowSelect };
using TGridOptions = std::set<TGridOption>;

// Cells from (Left, Top) to (Right, Bottom), both corners included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

class EInvalidGridOperation : public Exception {
    using Exception::Exception;
};

class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;
    String ClassName() const override { return "TStringGrid"; }

    int ColCount() const { return int(colWidths_.size()); }
    void SetColCount(int count);
    int RowCount() const { return int(rowHeights_.size()); }
    void SetRowCount(int count);
    // At least one column and one row stay scrollable.
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);

    // Setting a default size gives it to every column (row).
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);

    const String& Cells(int col, int row) const;
    void SetCells(int col, int row, const String& text);

    const TGridOptions& Options() const { return options_; }
    void SetOptions(const TGridOptions& options);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle scrollBars);
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor color);

    int Col() const { return current_.x; }
    void SetCol(int col);
    int Row() const { return current_.y; }
    void SetRow(int row);
    TGridRect Selection() const;
    // The first scrollable row (column) shown after the fixed ones.
    int TopRow() const { return topLeft_.y; }
    void SetTopRow(int row);
    int LeftCol() const { return topLeft_.x; }
    void SetLeftCol(int col);
    // How many scrollable rows (columns) are shown whole.
    int VisibleRowCount() const;
    int VisibleColCount() const;

    // The cell's area without its lines, in client coordinates; empty when
    // the cell is scrolled out of view.
    TRect CellRect(int col, int row) const;
    // The cell under a client point; -1 and -1 outside every cell.
    void MouseToCell(int x, int y, int& col, int& row) const;

    int ClientWidth() const override;
    int ClientHeight() const override;
    void Invalidate() override;

    TSelectCellEvent OnSelectCell;

    // Input as the window layer delivers it, in client coordinates.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    // A press that failed ends its drag: later moves select nothing.
    void MouseCaptureLost() override { dragging_ = false; }

protected:
    // Whether the cell may become current: OnSelectCell decides.
    virtual bool SelectCell(int col, int row);
    void ColorChanged() override;
    void FontChanged() override;
    void BoundsChanged() override;

private:
    QWidget* ClientHandle() const override;
    class View;
    struct Point {
        int x = 0;
        int y = 0;
        bool operator==(const Point&) const = default;
    };

    // Asks SelectCell; on yes the cell becomes current, the anchor moves
    // with it unless extending, and the cell scrolls into view.
    void MoveCurrent(int col, int row, bool extend);
    void ScrollIntoView(Point cell);
    void CheckCell(int col, int row) const;
    void Resize(int cols, int rows);
    void Changed();
    int LineX() const;
    int LineY() const;
    // Which scroll bars the grid needs at its size.
    bool ShowsVertical() const;
    bool ShowsHorizontal() const;
    // Client x of a column's left edge (y of a row's top), or -1 when hidden.
    int ColumnX(int col) const;
    int RowY(int row) const;
    // Sums of widths (heights) with their lines, of columns (rows) from..to-1.
    int ColsExtent(int from, int to) const;
    int RowsExtent(int from, int to) const;
    // The largest TopRow (LeftCol) that still fills the client.
    int LastTopRow() const;
    int LastLeftCol() const;
    bool InSelection(int col, int row) const;
    // Paints the area r of the client.
    void PaintCells(QPainter& painter, const TRect& r);
    void PaintCell(QPainter& painter, int col, int row, const TRect& area);

    View* view_;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    std::vector<String> cells_;  // row by row
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TScrollStyle scrollBars_ = ssBoth;
    TColor fixedColor_ = clBtnFace;
    Point current_{1, 1};
    Point anchor_{1, 1};
    Point topLeft_{1, 1};
    bool dragging_ = false;
    Point dragCell_;
};
