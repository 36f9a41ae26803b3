/*
 * Gives a grid its framed scrolling window, hands each paint to the derived class's PaintCells
 * through Dispatch, and repaints when the focus comes or goes.
 */
#include "platform/forms/internal/CellView.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/forms/Application.h"
#include "platform/graphics/internal/QtBridge.h"

CellView::CellView() {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(kBorder);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background first, so PaintCells must cover the whole area it is
    // given.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void CellView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    Application->Dispatch([&] { PaintCells(painter, FromQt(event->rect())); });
}

void CellView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();  // the focused cell looks different
}

void CellView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}
