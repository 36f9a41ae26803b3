#pragma once
// The built sample database copied into a work folder of the test's own,
// which the alias BCDEMOS names while the object lives: a test may change
// its rows, and tests running at once never meet.
#include <string>

#include "testing/WorkFolder.h"

class SampleCopy {
public:
    SampleCopy();
    ~SampleCopy();
    SampleCopy(const SampleCopy&) = delete;
    SampleCopy& operator=(const SampleCopy&) = delete;

    // The copy's file.
    std::string Path() const { return (folder_.Path() / "bcdemos.db").string(); }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    WorkFolder folder_;
};
