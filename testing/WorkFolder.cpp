#include "testing/WorkFolder.h"

namespace fs = std::filesystem;

WorkFolder::WorkFolder(const std::string& prefix) : previous_(fs::current_path()), folder_(prefix) {
    fs::current_path(folder_.Path());
}

// The folder is left before it is removed.
WorkFolder::~WorkFolder() { fs::current_path(previous_); }
