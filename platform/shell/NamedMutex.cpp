#include "platform/shell/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {
thread_local unsigned long lastError = ERROR_SUCCESS;

// One lock file per name and user, in the user's runtime folder.
std::string LockPath(const char* name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime && *runtime ? runtime : "/tmp";
    return folder + "/desklab-" + std::to_string(getuid()) + "-" + name + ".lock";
}

struct Lock {
    int fd;
};
}  // namespace

HANDLE CreateMutexA(SECURITY_ATTRIBUTES*, bool initialOwner, const char* name) {
    lastError = ERROR_SUCCESS;
    const std::string path = LockPath(name ? name : "");
    // O_NOFOLLOW: a planted link must not make us open someone else's file
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        lastError = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    if (initialOwner && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        lastError = errno == EWOULDBLOCK ? ERROR_ALREADY_EXISTS : ERROR_ACCESS_DENIED;
    }
    return new Lock{fd};
}

unsigned long GetLastError() { return lastError; }

bool CloseHandle(HANDLE handle) {
    auto* lock = static_cast<Lock*>(handle);
    if (!lock) return false;
    close(lock->fd);  // closing drops the lock
    delete lock;
    return true;
}
