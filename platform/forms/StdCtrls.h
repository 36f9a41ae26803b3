#pragma once
// The standard controls: labels, edit boxes, memos, buttons, list boxes and
// group boxes.
#include "platform/forms/Label.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Button.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/GroupBox.h"
