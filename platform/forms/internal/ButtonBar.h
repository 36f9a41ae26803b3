#pragma once
// The window of a bar of tool buttons that share its width evenly, each with
// its glyph and tool tip: the data navigator's and the media player's.
#include <functional>
#include <vector>

#include "platform/forms/Control.h"

class QPixmap;
class QToolButton;
class QWidget;

// A bar window that calls `layOut` whenever it resizes.
QWidget* NewButtonBar(std::function<void()> layOut);
// A button on `bar` that takes no focus and shows `glyph`; `hint` is its tool
// tip while `owner`'s ShowHint holds, and a click runs `click` through the
// message loop.
QToolButton* AddBarButton(QWidget& bar, const TControl& owner, const QPixmap& glyph, const String& hint,
                          std::function<void()> click);
// Lays `shown` out left to right over the bar's height, in even shares of its
// width: the remainder of the division goes one pixel at a time.
void LayOutEvenly(const QWidget& bar, const std::vector<QToolButton*>& shown);
