#include <dlfcn.h>

#include "platform/shell/internal/MediaBackEnd.h"

namespace {
struct Loaded {
    const MediaBackEnd* backEnd = nullptr;
    std::string error;
};

Loaded Load() {
    // Found through the program's run path, which the build sets to the module's folder.
    void* handle = dlopen(kMediaBackEndModule, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {nullptr, dlerror()};
    const auto entry = reinterpret_cast<MediaBackEndEntry>(dlsym(handle, kMediaBackEndSymbol));
    if (!entry) return {nullptr, dlerror()};
    return {entry(), {}};  // the module stays loaded for the process
}
}  // namespace

const MediaBackEnd* LoadMediaBackEnd(std::string& error) {
    static const Loaded loaded = Load();
    error = loaded.error;
    return loaded.backEnd;
}
