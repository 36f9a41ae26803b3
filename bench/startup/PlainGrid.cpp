/*
 * Builds a QTableWidget from a look, turning the fixed row and column into the table's headers so
 * that the table holds only the other cells. The look's widths and titles count the fixed column
 * and the table's columns do not, so each lookup by column is shifted by fixedColumns.
 */
#include "PlainGrid.h"

#include <QHeaderView>

namespace {
constexpr int kGridLine = 1;  // each cell's width and height leave out the line after it
}

QTableWidget* StringGrid(const StringGridLook& look, const QFont& font, QWidget* parent) {
    const int fixedRows = look.titles.empty() ? 0 : 1, fixedColumns = look.fixedColumn ? 1 : 0;
    // Ten rows with titles and five widths with a fixed column give a table of 9 rows by 4
    // columns.
    auto* grid = new QTableWidget(look.rows - fixedRows, int(look.widths.size()) - fixedColumns, parent);
    grid->setGeometry(look.x, look.y, look.width, look.height);
    grid->setFont(font);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(look.ground));
    grid->setPalette(palette);
    grid->setVerticalScrollBarPolicy(look.scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QHeaderView& titles = *grid->horizontalHeader();
    titles.setVisible(fixedRows);
    titles.setFont(font);
    titles.setFixedHeight(look.rowHeight + kGridLine);
    titles.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles.setHighlightSections(false);
    for (int c = 0; c < grid->columnCount(); ++c) {
        // With a fixed column, table column 0 takes widths[1]; widths[0] goes to the vertical
        // header.
        grid->setColumnWidth(c, look.widths[size_t(c + fixedColumns)] + kGridLine);
        if (fixedRows)
            grid->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(look.titles[size_t(c + fixedColumns)])));
    }
    QHeaderView& rows = *grid->verticalHeader();
    rows.setSectionResizeMode(QHeaderView::Fixed);
    // This sets the height of the table's rows even when the header itself is hidden.
    rows.setDefaultSectionSize(look.rowHeight + kGridLine);
    rows.setVisible(fixedColumns);
    if (fixedColumns) {
        rows.setFixedWidth(look.widths[0] + kGridLine);
        // The fixed column's cells are empty, not the rows' numbers.
        for (int r = 0; r < grid->rowCount(); ++r) grid->setVerticalHeaderItem(r, new QTableWidgetItem);
    }
    if (look.rowSelect) grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setCurrentCell(0, 0);
    return grid;
}
