#pragma once
// The data-aware edit box, memo, image and navigator bar.
#include "platform/dbcontrols/DBEdit.h"
#include "platform/dbcontrols/DBMemo.h"
#include "platform/dbcontrols/DBImage.h"
#include "platform/dbcontrols/DBNavigator.h"
