#pragma once
// Files read whole, within a bound, and the system's reasons for failures.
#include <cerrno>
#include <cstdint>
#include <vector>

#include "platform/system/SysUtils.h"

// The bytes of a regular file of at most maxBytes bytes. Anything else is
// refused with EFOpenError naming the file: a missing or unreadable file, a
// folder, a device, a named pipe (never waited on), and a file larger than
// the bound, which is never read further than that.
std::vector<uint8_t> ReadWholeFile(const String& path, uint64_t maxBytes);

// Whether a file of that name exists: anything there but a folder.
bool FileExists(const String& path);
// The name without its folder: "/a/b/Sound.wav" gives "Sound.wav".
String ExtractFileName(const String& path);

// What the system says of an error number, to follow a colon: "no such file
// or directory".
String SystemReason(int error = errno);
