#pragma once
// Panels, images, paint boxes and timers.
#include "platform/forms/Panel.h"
#include "platform/forms/Image.h"
#include "platform/forms/PaintBox.h"
#include "platform/forms/Timer.h"
