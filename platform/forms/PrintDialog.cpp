/*
 * Forwards a print dialog request to a function looked up by name in a separately loaded module.
 */
#include "platform/forms/PrintDialog.h"

#include "platform/system/Modules.h"

namespace {
const char* const kCannotLoad = "The print dialog cannot be shown: %s does not load (%s)";

struct Loaded {
    PrintDialogEntry show = nullptr;
    String error;
};

Loaded Load() {
    Loaded loaded;
    loaded.show = reinterpret_cast<PrintDialogEntry>(ModuleFunction(kPrintDialogModule, kPrintDialogSymbol, loaded.error));
    return loaded;
}
}  // namespace

TDialogAnswer ShowRealPrintDialog(const TDialogRequest& request) {
    // Loaded at the first call and kept, a failure too: later calls throw the same error without
    // another attempt.
    static const Loaded loaded = Load();
    if (!loaded.show) throw Exception(Format(kCannotLoad, kPrintDialogModule, loaded.error.c_str()));
    return loaded.show(request);
}
