#pragma once
// A tab control whose tabs wrap onto as many rows as its width needs, which
// QTabBar does not: a widget that lays the captions out in rows, as the
// program's does, and paints them with the display area's frame below.
#include <QWidget>

#include "WindowLooks.h"

QWidget* Tabs(const TabsLook& look, const QFont& font, QWidget* parent);
