#pragma once
// What the benchmarks share: wall-clock seconds of a piece of work, the
// median of rounds, a folder of the run's own, BCDEMOS pointed at a database
// file, and windows with no screen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "testing/TempFolder.h"

inline double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A folder of this run's own under $TMPDIR, removed with what is in it when
// the run ends: two benchmarks running at once never share a file, and none
// is left behind. A static goes at exit() as after main's return; a failure
// no one catches ends the run through exit() too, its message told first.
class RunFolder {
public:
    static const std::filesystem::path& Path() {
        static const TempFolder folder = [] {
            std::set_terminate(ExitTellingWhy);
            return TempFolder("desklab-bench");
        }();
        return folder.Path();
    }

private:
    [[noreturn]] static void ExitTellingWhy() {
        try {
            if (std::current_exception()) std::rethrow_exception(std::current_exception());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "ended by a failure of an unknown kind\n");
        }
        std::exit(1);
    }
};

// BCDEMOS names the file from now on, through an aliases file of the run's own.
inline void UseDatabase(const std::string& path) {
    const std::string aliases = (RunFolder::Path() / "aliases").string();
    std::ofstream(aliases) << "BCDEMOS = " << std::filesystem::absolute(path).string() << "\n";
    setenv("DESKLAB_ALIASES", aliases.c_str(), 1);
}

// A fresh copy of a database file in the run's folder, for a round that
// changes it: each call replaces the copy before.
inline std::string FreshCopy(const std::string& database) {
    const auto copy = RunFolder::Path() / "copy.db";
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(copy.string() + suffix);
    std::filesystem::copy_file(database, copy);
    return copy.string();
}

inline const char* Verdict(bool met) { return met ? "met" : "NOT met"; }

// Windows on the offscreen platform and the dialogs' texts on stderr, unless
// the environment names others: before the application starts.
inline void RunHeadless() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("DESKLAB_DIALOGS", "stderr", 0);
}
