/*
 * Resolves a function by name in a module of the build's folder; repeated calls reach dlopen
 * again, which reuses the loaded module.
 */
#include "platform/system/Modules.h"

#include <dlfcn.h>

void* ModuleFunction(const char* module, const char* symbol, String& error) {
    const String file = String(DESKLAB_MODULE_DIR) + "/" + module;
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);  // never closed
    if (!handle) {
        error = dlerror();
        return nullptr;
    }
    void* function = dlsym(handle, symbol);
    if (!function) error = dlerror();
    return function;
}
