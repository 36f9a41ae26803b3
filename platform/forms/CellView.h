#pragma once
// The window of a grid: a sunken frame around cells the grid paints itself,
// with scroll bars. Paint, mouse and key events reach the grid as the message
// loop delivers them; each grid adds how its scroll bars follow it.
#include <QAbstractScrollArea>

#include "platform/forms/Control.h"

class QPainter;

class CellView : public QAbstractScrollArea {
public:
    explicit CellView(TControl& grid);
    // The sunken frame's width on every side.
    static constexpr int kBorder = 2;

protected:
    // The grid's painting of the cells in area, and its keys: each key
    // pressed, then the text it types unless KeyDown took the key (set it to 0).
    virtual void PaintCells(QPainter& painter, const TRect& area) = 0;
    virtual void KeyDown(unsigned short& key, TShiftState shift) = 0;
    virtual void KeyPress(const String& /*text*/) {}

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Set while the grid moves the scroll bars itself, so they do not move it back.
    bool syncing_ = false;

private:
    TControl& grid_;
};
