#pragma once
// The ground of a Qt-drawn control in the control's colour.
#include <QPalette>

#include "platform/graphics/Colors.h"

class QWidget;

void PaintGround(QWidget* widget, QPalette::ColorRole role, TColor color);
