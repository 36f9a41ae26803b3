#pragma once
// What the database benchmarks share: wall-clock seconds of a piece of
// work, the median of rounds, and BCDEMOS pointed at a database file.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

inline double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// BCDEMOS names the file from now on, through an aliases file of the benchmark's own.
inline void UseDatabase(const std::string& path) {
    const std::string aliases = (std::filesystem::temp_directory_path() / "desklab-bench-aliases").string();
    std::ofstream(aliases) << "BCDEMOS = " << std::filesystem::absolute(path).string() << "\n";
    setenv("DESKLAB_ALIASES", aliases.c_str(), 1);
}

inline const char* Verdict(bool met) { return met ? "met" : "NOT met"; }
