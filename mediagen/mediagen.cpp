// mediagen <outdir>: writes the sample media files into outdir.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "mediagen/MediaSamples.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mediagen <outdir>\n");
        return 2;
    }
    const std::filesystem::path outdir = argv[1];
    std::error_code error;
    // With an error code this call reports failure without throwing; a directory that could not be
    // made shows up below, when the first file fails to open.
    std::filesystem::create_directories(outdir, error);
    for (const MediaFile& file : MediaSamples()) {
        const std::filesystem::path path = outdir / file.name;
        // Binary mode keeps line-feed bytes unchanged on platforms that translate line ends.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), std::streamsize(file.bytes.size()));
        // A failed open, write or flush leaves the stream failed, so one test covers all three.
        // Files already written stay.
        if (!out.flush()) {
            std::fprintf(stderr, "mediagen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
