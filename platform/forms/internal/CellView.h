#pragma once
// The window of a grid: a sunken frame around cells the grid paints itself,
// with scroll bars. Paint events reach the grid as the message loop delivers
// them, its input through the InputBridge; each grid adds how its scroll bars
// follow it.
#include <QAbstractScrollArea>

#include "platform/forms/Control.h"

class QPainter;

class CellView : public QAbstractScrollArea {
public:
    CellView();
    // The sunken frame's width on every side.
    static constexpr int kBorder = 2;
    // For the window layer: the text a key typed on the grid, once the grid's
    // KeyDown and OnKeyPress left it; a grid that edits in place starts with it.
    virtual void KeyPress(const String& /*text*/) {}

protected:
    // The grid's painting of the cells in area.
    virtual void PaintCells(QPainter& painter, const TRect& area) = 0;

    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Set while the grid moves the scroll bars itself, so they do not move it back.
    bool syncing_ = false;
};
