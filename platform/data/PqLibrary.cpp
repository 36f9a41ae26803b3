/*
 * Opens libpq at run time and fills a table of function pointers, one for each name in
 * DESKLAB_PQ_FUNCTIONS; a library or function that cannot be found ends in an engine error.
 */
#include "platform/data/PqLibrary.h"

#include <dlfcn.h>

#include "platform/data/EngineMessages.h"

namespace {
const char* const kLibraryFile = "libpq.so.5";

TPqLibrary Load() {
    void* handle = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) ThrowEngineError(ecCannotOpen, String(kLibraryFile) + " (" + dlerror() + ")");
    TPqLibrary library;
#define DESKLAB_PQ_LOAD(name)                                                                           \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));                      \
    if (!library.name) ThrowEngineError(ecCannotOpen, String(kLibraryFile) + " (" + #name + ")");
    DESKLAB_PQ_FUNCTIONS(DESKLAB_PQ_LOAD)
#undef DESKLAB_PQ_LOAD
    return library;  // the library stays loaded for the process
}
}  // namespace

const TPqLibrary& Pq() {
    // Initialised once, even with several threads calling; if Load throws, the next call tries
    // again.
    static const TPqLibrary library = Load();
    return library;
}
