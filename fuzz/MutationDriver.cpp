// fuzz_readers <corpus folder> <iterations> <seed>: runs every input of the
// corpus through the readers, then as many damaged copies of them as asked,
// the same ones for the same seed. Compilers without a fuzzing engine get
// this in its place; with the sanitizers, a fault ends it with their report,
// after it has said which input it was.
#include <QGuiApplication>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/Mutator.h"
#include "fuzz/ReadersTarget.h"

// Present only in a build with the sanitizers, which call it before they end the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

// What a fault report needs to find the input again.
std::string current = "none yet";

// Qt's image reader complains of every broken PNG; the driver looks for faults, not complaints.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void SayWhichInput() { std::fprintf(stderr, "fuzz_readers: the fault came with input %s\n", current.c_str()); }

std::vector<uint8_t> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int Usage() {
    std::fprintf(stderr, "usage: fuzz_readers <corpus folder> <iterations> <seed> [<file for iteration n> <n>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) return Usage();
    const fs::path corpusFolder = argv[1];
    const long iterations = std::strtol(argv[2], nullptr, 10);
    const unsigned long long seed = std::strtoull(argv[3], nullptr, 10);
    std::vector<fs::path> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(corpusFolder))
        if (entry.is_regular_file()) names.push_back(entry.path());
    std::sort(names.begin(), names.end());
    if (names.empty() || iterations < 0) return Usage();
    std::vector<std::vector<uint8_t>> corpus;
    for (const fs::path& name : names) corpus.push_back(Read(name));

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(Quiet);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SayWhichInput);

    try {
        // Every file of the corpus reads, or its damaged copies would test refusals alone.
        for (size_t i = 0; i < corpus.size(); ++i) {
            current = names[i].string();
            if (ReadInput(corpus[i].data(), corpus[i].size()) == 0) {
                std::fprintf(stderr, "fuzz_readers: %s is read by none of the readers\n", current.c_str());
                return 1;
            }
        }
        Mutator mutator(seed);
        long accepted[3] = {};
        for (long n = 0; n < iterations; ++n) {
            const size_t from = mutator.Below(corpus.size());
            const std::vector<uint8_t> input = mutator.Mutate(corpus[from]);
            current = "of iteration " + std::to_string(n) + " (from " + names[from].filename().string() + ", seed " +
                      std::to_string(seed) + ")";
            if (argc == 6 && std::strtol(argv[5], nullptr, 10) == n) {
                std::ofstream(argv[4], std::ios::binary)
                    .write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
            }
            const int read = ReadInput(input.data(), input.size());
            for (int reader = 0; reader < 3; ++reader) accepted[reader] += (read >> reader) & 1;
        }
        std::printf("fuzz_readers: %zu inputs of the corpus and %ld damaged ones, seed %llu: every one read or "
                    "refused; read as bitmaps %ld, icons %ld, metafiles %ld\n",
                    corpus.size(), iterations, seed, accepted[0], accepted[1], accepted[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_readers: input %s: %s\n", current.c_str(), e.what());
        return 1;
    }
    return 0;
}
