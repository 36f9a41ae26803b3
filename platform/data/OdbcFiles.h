#pragma once
// Where unixODBC finds its data sources: the files ODBCINI and ODBCSYSINI
// name. When neither is set, the private files the build writes are used
// (data/odbc/odbc.ini and odbcinst.ini in the nearest folder above the
// running executable that has them), so nothing under /etc is needed.
#include <optional>

#include "platform/system/SysUtils.h"

inline constexpr const char* kPrivateOdbcFolder = "data/odbc";

// Sets ODBCINI and ODBCSYSINI to the private files when neither is set and
// they exist; leaves the environment alone otherwise.
void UsePrivateOdbcFiles();
// The odbc.ini in force (ODBCINI, else the user's ~/.odbc.ini).
String OdbcIniPath();
// A value of a data source's section in odbc.ini, as unixODBC reads it.
std::optional<String> DataSourceSetting(const String& dataSource, const String& key);
// A value of a driver's section in odbcinst.ini.
std::optional<String> DriverSetting(const String& driver, const String& key);
