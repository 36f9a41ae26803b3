#pragma once
// A fresh empty folder that is the current one while the object lives, for
// programs started without their data files or given files of the test's own.
#include <filesystem>
#include <string>

#include "testing/TempFolder.h"

class WorkFolder {
public:
    explicit WorkFolder(const std::string& prefix = "desklab");
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    std::filesystem::path previous_;
    TempFolder folder_;
};
