#pragma once
// The sample a test may change, wherever the test's BCDEMOS is
// (SampleAliases.h): a copy of the built file in a work folder of the test's
// own, or the sample server's database loaded anew. The test reads its rows
// back on a connection of its own, as another program would, so that one
// table of cases checks a program over the file and over the server alike.
#include <optional>
#include <string>
#include <vector>

#include "testing/SampleCopy.h"

class SampleUnderTest {
public:
    SampleUnderTest();
    ~SampleUnderTest();
    SampleUnderTest(const SampleUnderTest&) = delete;
    SampleUnderTest& operator=(const SampleUnderTest&) = delete;

    // The first column of every row the statement returns, as numbers. The
    // statement quotes mixed-case names ("EmpNo"), which both engines read.
    std::vector<double> Numbers(const std::string& sql) const;
    // The first value of the first row.
    double Number(const std::string& sql) const;

private:
    std::optional<SampleCopy> copy_;  // none over the server
    std::string server_;              // libpq's connection string
};
