/*
 * Turns a database alias into a file path or a server connection string. ResolveAlias looks in the
 * alias file first; only without an entry there does the sample alias lead to a search upward from
 * the executable's folder. The alias file is read again at each lookup, and an alias found nowhere
 * ends in an engine error.
 */
#include "platform/data/Aliases.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/data/CaseFold.h"
#include "platform/data/EngineMessages.h"
#include "platform/data/Excerpt.h"
#include "platform/data/PostgresDriver.h"
#include "platform/system/Files.h"
#include "platform/system/Settings.h"

namespace fs = std::filesystem;

namespace {
// A file of names and paths: a megabyte is many thousands of them.
constexpr uint64_t kAliasFileMaxSize = 1 << 20;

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
    std::optional<String> found;
    // The loop runs on after a match, so the last of several entries for one alias wins, and an
    // invalid line anywhere in the file is reported.
    for (const TSettingLine& line : SettingLines(contents)) {
        if (!line.Valid())
            ThrowEngineError(ecAliasFile, Format("%s:%d: %s", file.c_str(), line.Number, QuotedExcerpt(line.Text).c_str()));
        if (!SameTextFolded(line.Key, alias)) continue;
        if (IsServerConnection(line.Value)) {
            RefusePassword(line.Value, Format("%s:%d (%s)", file.c_str(), line.Number, line.Key.c_str()));
            found = line.Value;
        } else {
            // A relative path counts from the alias file's folder: "../data/lab" in
            // /home/conf/aliases gives /home/data/lab. An absolute path replaces that folder.
            found = (fs::path(file).parent_path() / line.Value).lexically_normal().string();
        }
    }
    return found;
}

std::optional<String> SampleDatabase() {
    for (fs::path dir = ExecutableFolder(); !dir.empty(); dir = dir.parent_path()) {
        const fs::path candidate = dir / kSampleDatabaseFile;
        if (fs::is_regular_file(candidate)) return candidate.string();
        // The parent of "/" is "/" itself, so the empty-path test alone would never end the climb.
        if (dir == dir.parent_path()) break;
    }
    return std::nullopt;
}
}  // namespace

String ExecutableFolder() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the current folder stands in.
    return error ? fs::current_path().string() : exe.parent_path().string();
}

String AliasFilePath() {
    if (const char* explicitFile = std::getenv("DESKLAB_ALIASES"); explicitFile && *explicitFile) return explicitFile;
    return (fs::path(ConfigFolder()) / "aliases").string();
}

String ResolveAlias(const String& alias) {
    const char* explicitFile = std::getenv("DESKLAB_ALIASES");
    // A variable set to an empty string counts as unset, here as in AliasFilePath.
    const bool required = explicitFile && *explicitFile;
    if (auto path = FromFile(AliasFilePath(), alias, required)) return *path;
    if (SameTextFolded(alias, kSampleAlias)) {
        if (auto path = SampleDatabase()) return *path;
        ThrowEngineError(ecMissingDatabase,
                         Format("%s (%s, sought above %s)", kSampleDatabaseFile, alias.c_str(), ExecutableFolder().c_str()));
    }
    ThrowEngineError(ecUnknownAlias, alias);
}
