#pragma once
// A fresh empty folder of its own under the temporary folder ($TMPDIR), made
// with a unique name and removed with everything in it when the object goes,
// also when a failed assertion leaves the test early. Tests running at once,
// in one build tree or in two, never share one.
#include <filesystem>
#include <string>

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "desklab");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // A file or folder of that name inside.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};
