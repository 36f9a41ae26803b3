#include "testing/WorkFolder.h"

#include <stdlib.h>

#include <stdexcept>

namespace fs = std::filesystem;

WorkFolder::WorkFolder(const std::string& prefix) : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
    path_ = pattern;
    fs::current_path(path_);
}

WorkFolder::~WorkFolder() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}
