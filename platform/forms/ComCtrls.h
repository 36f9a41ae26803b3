#pragma once
// Progress bars, status bars, tab controls and tool bars.
#include "platform/forms/ProgressBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/ToolBar.h"
