/*
 * Claims a named mutex; any nonzero last error closes the handle and yields null.
 */
#include "frame/InstanceGuard.h"

HANDLE ClaimInstanceMutex(const char* name) {
    HANDLE mutex = CreateMutexA(nullptr, true, name);
    if (GetLastError() != 0) {
        CloseHandle(mutex);
        return nullptr;
    }
    return mutex;
}
