#include "platform/system/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr size_t kChunk = 1 << 16;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void Refuse(const char* verb, const String& path, const String& why) {
    throw EFOpenError(Format("Cannot %s file \"%s\": %s", verb, path.c_str(), why.c_str()));
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
    if (S_ISFIFO(mode)) return "it is a named pipe";
    if (S_ISSOCK(mode)) return "it is a socket";
    return "it is not a regular file";
}

void RefuseUnlessRegular(const struct stat& status, const String& path) {
    if (!S_ISREG(status.st_mode)) Refuse("read", path, KindOf(status.st_mode));
}

[[noreturn]] void RefuseAsTooLarge(const String& path, uint64_t maxBytes) {
    Refuse("read", path, Format("it is larger than the %llu bytes allowed", static_cast<unsigned long long>(maxBytes)));
}

}  // namespace

String SystemReason(int error) {
    String reason = std::strerror(error);
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

std::vector<uint8_t> ReadWholeFile(const String& path, uint64_t maxBytes) {
    // Looked at before it is opened, so that no device is ever opened; then
    // again once open, in case the name was swapped in between. Opening
    // without blocking keeps a named pipe from waiting for a writer.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) Refuse("open", path, SystemReason());
    RefuseUnlessRegular(status, path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) Refuse("open", path, SystemReason());
    const Descriptor file(fd);
    if (::fstat(file.Get(), &status) != 0) Refuse("read", path, SystemReason());
    RefuseUnlessRegular(status, path);
    if (static_cast<uint64_t>(status.st_size) > maxBytes) RefuseAsTooLarge(path, maxBytes);

    // The size is only a hint: a file may grow while it is read, and some
    // report none. Reading stops one byte past the bound. There is room for
    // one byte more than the size, so that the read finding the end fits and
    // a large file is not moved into a buffer twice as large at its end.
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(status.st_size) + 1);
    for (;;) {
        if (bytes.size() > maxBytes) RefuseAsTooLarge(path, maxBytes);
        const uint64_t left = maxBytes - bytes.size();
        const size_t at = bytes.size();
        const size_t room = bytes.capacity() > at ? bytes.capacity() - at : kChunk;
        bytes.resize(at + (left < room ? static_cast<size_t>(left) + 1 : room));
        const ssize_t got = ::read(file.Get(), bytes.data() + at, bytes.size() - at);
        if (got < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (got < 0) Refuse("read", path, SystemReason());
        bytes.resize(at + static_cast<size_t>(got));
        if (got == 0) return bytes;
    }
}

bool FileExists(const String& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

String ExtractFileName(const String& path) {
    const auto slash = path.find_last_of('/');
    return slash == String::npos ? path : path.substr(slash + 1);
}
