// picgen <set> <outdir>: draws the pictures of one program into outdir.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "picgen/PictureSet.h"

namespace {

// Returns the exit code 2 for a wrong call, so that main can return it directly; failures while
// drawing or writing end with 1.
int Usage() {
    std::fprintf(stderr, "usage: picgen <set> <outdir>\nsets:");
    for (const NamedPictureSet& set : AllPictureSets()) std::fprintf(stderr, " %s", set.name);
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string wanted = argv[1];
    const std::filesystem::path outdir = argv[2];
    for (const NamedPictureSet& set : AllPictureSets()) {
        // Sets are drawn only once their name matches, exactly and in the same case.
        if (wanted != set.name) continue;
        try {
            // A directory that already exists is not an error.
            std::filesystem::create_directories(outdir);
            for (const PictureFile& file : set.draw()) {
                std::filesystem::path path = outdir / file.name;
                std::ofstream out(path, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
                // Flushing brings out buffered bytes while the result can still be checked; a
                // failed open or write shows up here too, because the stream stays in its failed
                // state.
                if (!out.flush()) {
                    std::fprintf(stderr, "picgen: cannot write %s\n", path.c_str());
                    return 1;
                }
            }
        } catch (const std::exception& e) {
            // Reached when a directory cannot be made or drawing throws. Files written before that
            // stay in place.
            std::fprintf(stderr, "picgen: %s: %s\n", set.name, e.what());
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "picgen: unknown set \"%s\"\n", wanted.c_str());
    return Usage();
}
