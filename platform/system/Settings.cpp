/*
 * Finds a program's settings file and looks one key up in it, reading the file afresh on each
 * call. ReadSetting takes the folder from ConfigFolder, reads the bytes under a size bound and has
 * SettingLines split them into trimmed entries. SettingLines keeps malformed lines instead of
 * refusing them; ReadSetting is what turns them into an error with the line's number.
 */
#include "platform/system/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/system/Files.h"

namespace fs = std::filesystem;

namespace {
// A settings file is a few lines; anything near this is not one.
constexpr uint64_t kSettingsFileMaxSize = 1 << 16;
const char* const kBlanks = " \t\r";

String Trimmed(const String& s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == String::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool SameAsciiText(const String& a, const String& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}
}  // namespace

String ConfigFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_CONFIG_HOME counts as unset. Without HOME as well, the base is "/.config".
    const fs::path base = config && *config ? fs::path(config) : fs::path(home ? home : "/") / ".config";
    return (base / "desklab").string();
}

std::vector<TSettingLine> SettingLines(const String& text) {
    std::vector<TSettingLine> lines;
    std::istringstream in(text);
    String line;
    // Skipped lines are counted too, so Number matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        const String trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';') continue;
        TSettingLine setting;
        setting.Number = number;
        setting.Text = trimmed;
        // The first "=" splits the line, so "a = b=c" gives the key "a" and the value "b=c".
        const auto equals = trimmed.find('=');
        if (equals != String::npos) {
            setting.Key = Trimmed(trimmed.substr(0, equals));
            setting.Value = Trimmed(trimmed.substr(equals + 1));
        }
        lines.push_back(std::move(setting));
    }
    return lines;
}

String ReadSetting(const String& program, const String& key, const String& fallback) {
    const String file = (fs::path(ConfigFolder()) / (program + ".conf")).string();
    String text;
    try {
        const std::vector<uint8_t> bytes = ReadWholeFile(file, kSettingsFileMaxSize);
        text.assign(bytes.begin(), bytes.end());
    } catch (const EFOpenError&) {
        // No settings file is the usual case; one that is there must read.
        std::error_code error;
        // The error_code form answers false instead of throwing when the look-up itself fails,
        // which leads to the fallback.
        if (fs::is_regular_file(file, error)) throw;
        return fallback;
    }
    String value = fallback;
    // The loop runs on after a match, so a later duplicate replaces the value and a bad line
    // further down still raises.
    for (const TSettingLine& line : SettingLines(text)) {
        if (!line.Valid())
            throw EFOpenError(Format("Settings file \"%s\", line %d: not a \"key = value\" line", file.c_str(), line.Number));
        if (SameAsciiText(line.Key, key)) value = line.Value;
    }
    return value;
}
