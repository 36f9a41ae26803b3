/*
 * Looks up the back end's entry function once, on the first call, and keeps the outcome, so later
 * callers get the same pointer or the same error text and a failed load is not retried.
 */
#include "platform/shell/internal/MediaBackEnd.h"
#include "platform/system/Modules.h"

namespace {
struct Loaded {
    const MediaBackEnd* backEnd = nullptr;
    std::string error;
};

Loaded Load() {
    Loaded loaded;
    if (auto entry = reinterpret_cast<MediaBackEndEntry>(ModuleFunction(kMediaBackEndModule, kMediaBackEndSymbol, loaded.error)))
        loaded.backEnd = entry();
    return loaded;
}
}  // namespace

const MediaBackEnd* LoadMediaBackEnd(std::string& error) {
    static const Loaded loaded = Load();
    error = loaded.error;
    return loaded.backEnd;
}
