#include "platform/data/Aliases.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/data/CaseFold.h"
#include "platform/data/EngineMessages.h"
#include "platform/data/Excerpt.h"
#include "platform/system/Files.h"

namespace fs = std::filesystem;

namespace {
// A file of names and paths: a megabyte is many thousands of them.
constexpr uint64_t kAliasFileMaxSize = 1 << 20;

String Trimmed(const String& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == String::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::optional<String> FromFile(const String& file, const String& alias, bool required) {
    String contents;
    try {
        const std::vector<uint8_t> bytes = ReadWholeFile(file, kAliasFileMaxSize);
        contents.assign(bytes.begin(), bytes.end());
    } catch (const EFOpenError&) {
        // The usual file may be absent (or something else than a file); one that is there must read.
        if (required || fs::is_regular_file(file)) ThrowEngineError(ecAliasFile, file);
        return std::nullopt;
    }
    std::istringstream in(contents);
    std::optional<String> found;
    String line;
    for (int number = 1; std::getline(in, line); ++number) {
        const String text = Trimmed(line);
        if (text.empty() || text[0] == '#' || text[0] == ';') continue;
        const auto equals = text.find('=');
        const String name = equals == String::npos ? String() : Trimmed(text.substr(0, equals));
        const String path = equals == String::npos ? String() : Trimmed(text.substr(equals + 1));
        if (name.empty() || path.empty())
            ThrowEngineError(ecAliasFile, Format("%s:%d: %s", file.c_str(), number, QuotedExcerpt(text).c_str()));
        if (SameTextFolded(name, alias)) found = (fs::path(file).parent_path() / path).lexically_normal().string();
    }
    return found;
}

std::optional<String> SampleDatabase() {
    for (fs::path dir = ExecutableFolder(); !dir.empty(); dir = dir.parent_path()) {
        const fs::path candidate = dir / kSampleDatabaseFile;
        if (fs::is_regular_file(candidate)) return candidate.string();
        if (dir == dir.parent_path()) break;
    }
    return std::nullopt;
}
}  // namespace

String ExecutableFolder() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path().string() : exe.parent_path().string();
}

String AliasFilePath() {
    if (const char* explicitFile = std::getenv("DESKLAB_ALIASES"); explicitFile && *explicitFile) return explicitFile;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const fs::path base = config && *config ? fs::path(config) : fs::path(home ? home : "/") / ".config";
    return (base / "desklab" / "aliases").string();
}

String ResolveAlias(const String& alias) {
    const char* explicitFile = std::getenv("DESKLAB_ALIASES");
    const bool required = explicitFile && *explicitFile;
    if (auto path = FromFile(AliasFilePath(), alias, required)) return *path;
    if (SameTextFolded(alias, kSampleAlias)) {
        if (auto path = SampleDatabase()) return *path;
        ThrowEngineError(ecMissingDatabase,
                         Format("%s (%s, sought above %s)", kSampleDatabaseFile, alias.c_str(), ExecutableFolder().c_str()));
    }
    ThrowEngineError(ecUnknownAlias, alias);
}
