#pragma once
// What the database benchmarks share: wall-clock seconds of a piece of
// work, the median of rounds, BCDEMOS pointed at a database file, and windows
// with no screen.
#include <algorithm>
#include <chrono>
#include <cstdio>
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

// A folder of this run's own under $TMPDIR, gone when the run ends: two
// benchmarks running at once never share an aliases file.
class RunFolder {
public:
    static const std::filesystem::path& Path() {
        static RunFolder folder;
        return folder.path_;
    }
    ~RunFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    RunFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "desklab-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path_ = pattern;
    }
    std::filesystem::path path_;
};

// BCDEMOS names the file from now on, through an aliases file of the run's own.
inline void UseDatabase(const std::string& path) {
    const std::string aliases = (RunFolder::Path() / "aliases").string();
    std::ofstream(aliases) << "BCDEMOS = " << std::filesystem::absolute(path).string() << "\n";
    setenv("DESKLAB_ALIASES", aliases.c_str(), 1);
}

inline const char* Verdict(bool met) { return met ? "met" : "NOT met"; }

// Windows on the offscreen platform and the dialogs' texts on stderr, unless
// the environment names others: before the application starts.
inline void RunHeadless() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("DESKLAB_DIALOGS", "stderr", 0);
}
