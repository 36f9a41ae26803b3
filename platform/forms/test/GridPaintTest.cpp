// The string grid paints each cell where CellRect places it, fixed and
// scrolled parts alike, with rows and columns of different sizes.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/forms/Form.h"
#include "platform/forms/Grids.h"
#include "platform/forms/internal/CellView.h"
#include "platform/forms/internal/FormsNative.h"
#include "platform/graphics/Rects.h"

namespace {

// Grabs the shown grid as an image and compares the pixel in the middle of each cell that has a
// place with the colour the cell should have. Fixed cells, the current cell and plain cells differ
// in colour, so a cell painted in another's place is noticed.
TEST(GridPaint, EveryShownCellIsPaintedInItsOwnPlace) {
    TForm form(nullptr);
    form.SetClientSize(400, 300);
    auto* grid = new TStringGrid(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 400, 300);
    grid->SetColCount(12);
    grid->SetRowCount(60);
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    grid->SetOptions({goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine});
    grid->SetColor(clWhite);
    grid->SetFixedColor(clBtnFace);
    // Widths repeat 20, 27, 34, 41 and heights 12, 17, 22, so a painter that assumed one size for
    // all would soon drift off the cells.
    for (int col = 0; col < grid->ColCount(); ++col) grid->SetColWidths(col, 20 + 7 * (col % 4));
    for (int row = 0; row < grid->RowCount(); ++row) grid->SetRowHeights(row, 12 + 5 * (row % 3));
    grid->SetTopRow(20);
    grid->SetLeftCol(4);
    grid->SetCol(6);
    grid->SetRow(23);  // highlighted: the grid has no focus
    form.Show();

    const QImage shown = FormsNative::Handle(*grid)->grab().toImage();
    int checked = 0;
    for (int row = 0; row < grid->RowCount(); ++row)
        for (int col = 0; col < grid->ColCount(); ++col) {
            const TRect cell = grid->CellRect(col, row);
            // A cell scrolled out of view has no place to look at.
            if (IsRectEmpty(cell)) continue;
            const bool fixed = col < grid->FixedCols() || row < grid->FixedRows();
            const bool current = col == grid->Col() && row == grid->Row();
            // Fixed is asked first, then current; of the scrolled cells only (6, 23) is expected
            // in the highlight colour.
            const TColor expected = ColorToRGB(fixed ? clBtnFace : current ? clHighlight : clWhite);
            // CellRect counts from inside the border while the grabbed image includes it, hence
            // kBorder.
            const QColor seen = shown.pixelColor(CellView::kBorder + (cell.Left + cell.Right) / 2,
                                                 CellView::kBorder + (cell.Top + cell.Bottom) / 2);
            EXPECT_EQ(RGB(seen.red(), seen.green(), seen.blue()), expected) << "cell " << col << "," << row;
            ++checked;
        }
    // Without this, a loop that skipped all 720 cells would pass.
    EXPECT_GT(checked, 40) << "cells of the fixed and the scrolled parts are shown";
}

}  // namespace
