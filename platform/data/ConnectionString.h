#pragma once
// Connection strings: "Key=value;Key=value;...", in any order, keys matched
// without regard to case. A value may be enclosed in double quotation marks
// (ADO's "Extended Properties="DSN=...;DBQ=...;"", a doubled mark standing for
// one) or in braces (ODBC's "Driver={SQLite3}"), and then holds semicolons.
#include <optional>
#include <utility>
#include <vector>

#include "platform/system/SysUtils.h"

class TConnectionString {
public:
    // Throws EDatabaseError naming the text where a quoted value is not closed
    // or a part has no "=".
    explicit TConnectionString(const String& text);

    const std::vector<std::pair<String, String>>& Keys() const { return keys_; }
    std::optional<String> Value(const String& key) const;

private:
    std::vector<std::pair<String, String>> keys_;
};
