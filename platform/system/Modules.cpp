#include "platform/system/Modules.h"

#include <dlfcn.h>

void* ModuleFunction(const char* module, const char* symbol, String& error) {
    // Found through the program's run path; never closed.
    void* handle = dlopen(module, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = dlerror();
        return nullptr;
    }
    void* function = dlsym(handle, symbol);
    if (!function) error = dlerror();
    return function;
}
