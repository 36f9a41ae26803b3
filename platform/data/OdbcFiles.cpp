/*
 * Settles which odbc.ini and odbcinst.ini are in force and reads single settings from them through
 * unixODBC. For the private files to count, UsePrivateOdbcFiles has to run before the lookups,
 * which pass bare file names.
 */
#include "platform/data/OdbcFiles.h"

#include <odbcinst.h>

#include <cstdlib>
#include <filesystem>

#include "platform/data/Aliases.h"

namespace fs = std::filesystem;

void UsePrivateOdbcFiles() {
    if (std::getenv("ODBCINI") || std::getenv("ODBCSYSINI")) return;
    for (fs::path dir = ExecutableFolder();; dir = dir.parent_path()) {
        const fs::path folder = dir / kPrivateOdbcFolder;
        if (fs::is_regular_file(folder / "odbc.ini") && fs::is_regular_file(folder / "odbcinst.ini")) {
            // ODBCINI names a file, but ODBCSYSINI names the folder that holds odbcinst.ini.
            setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
            setenv("ODBCSYSINI", folder.c_str(), 1);
            return;
        }
        // The root is its own parent, which ends the climb.
        if (dir == dir.parent_path()) return;
    }
}

String OdbcIniPath() {
    if (const char* ini = std::getenv("ODBCINI"); ini && *ini) return ini;
    const char* home = std::getenv("HOME");
    return (fs::path(home ? home : "/") / ".odbc.ini").string();
}

namespace {
std::optional<String> Setting(const String& section, const String& key, const char* file) {
    char value[4096] = {};
    const int length = SQLGetPrivateProfileString(section.c_str(), key.c_str(), "", value, sizeof value, file);
    // A missing key and an empty value both read as nothing.
    if (length <= 0 || value[0] == '\0') return std::nullopt;
    return String(value);
}
}  // namespace

std::optional<String> DataSourceSetting(const String& dataSource, const String& key) {
    return Setting(dataSource, key, "odbc.ini");
}

std::optional<String> DriverSetting(const String& driver, const String& key) {
    return Setting(driver, key, "odbcinst.ini");
}
