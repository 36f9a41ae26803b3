/*
 * Splits XDG_DATA_DIRS into candidate sound font folders, read afresh at each call, then looks
 * through them in order until one holds a regular file.
 */
#include "platform/shell/SoundFonts.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {
// What GLib takes when XDG_DATA_DIRS is unset or empty.
const char* const kDefaultDataFolders = "/usr/local/share/:/usr/share/";
const char* const kSubfolders[] = {"sounds/sf2", "sounds/sf3", "soundfonts"};
}  // namespace

std::vector<String> SoundFontFolders() {
    const char* set = std::getenv("XDG_DATA_DIRS");
    std::istringstream list(set && *set ? set : kDefaultDataFolders);
    std::vector<String> folders;
    for (String data; std::getline(list, data, ':');) {
        // An empty entry would become a path relative to the working directory; "/a::/b" gives six
        // folders, the three under /a first.
        if (data.empty()) continue;
        for (const char* sub : kSubfolders) folders.push_back((std::filesystem::path(data) / sub).string());
    }
    return folders;
}

bool SoundFontInstalled() {
    for (const String& folder : SoundFontFolders()) {
        std::error_code error;
        // With an error code, a folder that does not exist gives an empty walk instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_regular_file(error)) return true;
    }
    return false;
}
