#include "platform/forms/CellView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/forms/Application.h"
#include "platform/forms/Keys.h"
#include "platform/forms/SurfaceWidget.h"
#include "platform/graphics/QtBridge.h"

CellView::CellView(TControl& grid) : grid_(grid) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorder);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void CellView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    Application->Dispatch([&] { PaintCells(painter, FromQt(event->rect())); });
}

void CellView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    Application->Dispatch([&] { grid_.MouseDown(ButtonOf(event->button()), shift, p.x(), p.y()); });
}

void CellView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons(), true);
    Application->Dispatch([&] {
        if (event->button() == Qt::LeftButton) grid_.DblClick();
        grid_.MouseDown(ButtonOf(event->button()), shift, p.x(), p.y());
    });
}

void CellView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    Application->Dispatch([&] { grid_.MouseMove(shift, p.x(), p.y()); });
}

void CellView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    Application->Dispatch([&] { grid_.MouseUp(ButtonOf(event->button()), shift, p.x(), p.y()); });
}

void CellView::keyPressEvent(QKeyEvent* event) {
    unsigned short key = VirtualKeyOf(event->key());
    const QString text = event->text();
    const bool types = !text.isEmpty() && text.at(0).isPrint();
    if (!key && !types) return QAbstractScrollArea::keyPressEvent(event);
    const TShiftState shift = ShiftOf(event->modifiers(), Qt::NoButton);
    Application->Dispatch([&] {
        if (key) KeyDown(key, shift);
        if (types && (key || !VirtualKeyOf(event->key()))) KeyPress(FromQt(text));
    });
}

void CellView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();  // the focused cell looks different
}

void CellView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
