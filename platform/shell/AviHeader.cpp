/*
 * Loads the start of a file into memory, checks its RIFF and AVI tags, and walks the chunks after
 * them until a video stream's format is found. Walk carries what it has met so far from chunk to
 * chunk: the main header's numbers, and the kind and handler of the latest stream header. The
 * format chunk combines these into the result. Reader does the byte access, and Walk asks its Has
 * before reading.
 */
#include "platform/shell/AviHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {
// The headers lie before the frames, well inside this.
constexpr size_t kHeaderBytes = 64 * 1024;
// A format's compression field of zero means plain RGB frames.
constexpr uint32_t kUncompressed = 0;

class Reader {
public:
    explicit Reader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    size_t Size() const { return bytes_.size(); }
    // Subtracting after the first test keeps a huge count from wrapping around, as at + count
    // could.
    bool Has(size_t at, size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    // Little-endian, with no bounds check: bytes 40 01 00 00 give 320. Each byte is widened before
    // its shift so the top one cannot reach a sign bit.
    uint32_t Le32(size_t at) const {
        return uint32_t(bytes_[at]) | uint32_t(bytes_[at + 1]) << 8 | uint32_t(bytes_[at + 2]) << 16 |
               uint32_t(bytes_[at + 3]) << 24;
    }
    String Tag(size_t at) const { return String(reinterpret_cast<const char*>(&bytes_[at]), 4); }

private:
    std::vector<uint8_t> bytes_;
};

bool Printable(const String& tag) {
    for (unsigned char c : tag)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

// The chunks inside [begin, end), looking into lists; stops at the first
// video stream's format.
struct Walk {
    explicit Walk(const Reader& reader) : in(reader) {}
    const Reader& in;
    std::optional<AviVideo> video;
    // The main header's frame size and rate, until the stream's format says more.
    AviVideo mainHeader;
    String handler;
    // A format chunk does not say its stream's kind, so the header before it decides; an audio
    // format is passed over.
    bool inVideoStream = false;

    void Chunks(size_t begin, size_t end) {
        size_t at = begin;
        while (!video && at + 8 <= end && in.Has(at, 8)) {
            const String id = in.Tag(at);
            const uint32_t size = in.Le32(at + 4);
            const size_t body = at + 8;
            if (id == "LIST" && in.Has(body, 4)) {
                if (in.Tag(body) == "movi") return;  // frames follow: the headers are over
                // A list's body opens with its four-byte type, and its chunks start after that.
                Chunks(body + 4, std::min(end, body + size));
            } else if (id == "avih" && in.Has(body, 40)) {
                mainHeader.microsecondsPerFrame = int(in.Le32(body));
                mainHeader.width = int(in.Le32(body + 32));
                mainHeader.height = int(in.Le32(body + 36));
            } else if (id == "strh" && in.Has(body, 8)) {
                inVideoStream = in.Tag(body) == "vids";
                handler = in.Tag(body + 4);
            } else if (id == "strf" && inVideoStream && in.Has(body, 20)) {
                AviVideo found = mainHeader;
                found.width = int(in.Le32(body + 4));
                // A negative height marks rows stored from the top down; the window needs just the
                // size.
                found.height = std::abs(int(in.Le32(body + 8)));
                const uint32_t compression = in.Le32(body + 16);
                const String code = in.Tag(body + 16);
                // Zero is tested first, since its four null bytes are not printable and would fall
                // through to the handler.
                if (compression == kUncompressed) found.fourCC = "DIB ";
                else if (Printable(code)) found.fourCC = code;
                else found.fourCC = handler;
                video = found;
            }
            // Chunks are padded to an even length: a body at 20 with size 5 puts the next chunk at
            // 26.
            at = body + size + (size % 2);
        }
    }
};
}  // namespace

std::optional<AviVideo> ReadAviVideo(const String& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes(kHeaderBytes);
    file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(kHeaderBytes));
    // A file shorter than the buffer leaves just what was read; one that cannot be opened leaves
    // nothing and fails the tag check.
    bytes.resize(size_t(file.gcount()));
    const Reader in(std::move(bytes));
    if (!in.Has(0, 12) || in.Tag(0) != "RIFF" || in.Tag(8) != "AVI ") return std::nullopt;
    Walk walk{in};
    walk.Chunks(12, in.Size());
    return walk.video;
}
