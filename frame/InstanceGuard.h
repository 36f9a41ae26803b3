#pragma once
// Keeps a program to one running copy.
#include "platform/shell/NamedMutex.h"

// Takes the named lock for the life of the process; null when another copy
// holds it or it cannot be made.
HANDLE ClaimInstanceMutex(const char* name);
