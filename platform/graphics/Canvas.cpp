/*
 * Holds the canvas steps that need no knowledge of the surface: pictures are passed to their own
 * DrawOn, text to the surface's TextRect.
 */
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Graphic.h"

TCanvas::TCanvas() : Pen(std::make_unique<TPen>()), Brush(std::make_unique<TBrush>()), Font(std::make_unique<TFont>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (graphic && !graphic->Empty()) graphic->DrawOn(*this, Bounds(x, y, graphic->Width(), graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& dest, const TGraphic* graphic) {
    if (graphic && !graphic->Empty()) graphic->DrawOn(*this, dest);
}

void TCanvas::TextOut(int x, int y, const String& text) {
    const int w = TextWidth(text), h = TextHeight(text);
    TextRect(Bounds(x, y, w, h), x, y, text);
    // Text 30 wide at x = 10 leaves PenPos.x at 40.
    PenPos = {x + w, y};
}
