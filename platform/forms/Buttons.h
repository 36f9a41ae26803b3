#pragma once
// Buttons with pictures.
#include "platform/forms/BitBtn.h"
