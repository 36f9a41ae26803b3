#pragma once
// A string grid as a user writes it with Qt: a QTableWidget of the grid's
// cells, widths and row heights, its fixed row the horizontal header and its
// fixed column the vertical one.
#include <QTableWidget>

#include "WindowLooks.h"

QTableWidget* StringGrid(const StringGridLook& look, const QFont& font, QWidget* parent);
