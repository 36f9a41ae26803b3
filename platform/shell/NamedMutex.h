#pragma once
// Named locks shared between processes. The operating system releases a
// lock when its holder ends, however it ends (even killed outright).
using HANDLE = void*;

inline constexpr unsigned long ERROR_SUCCESS = 0;
inline constexpr unsigned long ERROR_ACCESS_DENIED = 5;
inline constexpr unsigned long ERROR_ALREADY_EXISTS = 183;

struct SECURITY_ATTRIBUTES;

// Opens the lock of this name (created on first use, per user) and, with
// initialOwner, tries to take it. The last error is ERROR_ALREADY_EXISTS when
// another process holds it; the handle is then still returned, as the caller
// decides. Returns null when the lock cannot be made at all.
HANDLE CreateMutexA(SECURITY_ATTRIBUTES* attributes, bool initialOwner, const char* name);
// The error of the last call above on this thread (0 when it succeeded).
unsigned long GetLastError();
// Releases the lock (if held) and closes the handle.
bool CloseHandle(HANDLE handle);
