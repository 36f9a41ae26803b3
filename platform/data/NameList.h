#pragma once
// Lists of field names as components take them: "CustNo;OrderNo".
#include <vector>

#include "platform/system/SysUtils.h"

// The names between the semicolons, blanks around them dropped, empty ones left out.
std::vector<String> SplitNameList(const String& names);
