#include "Main.h"
#include "frame/InstanceGuard.h"
#include "frame/Startup.h"

namespace {
const char* const kInstanceMutex = "OneOnly";
const char* const kAlreadyRunning = "Другой экземпляр приложения уже работает!";
}  // namespace

int main(int argc, char** argv) {
    const HANDLE mutex = ClaimInstanceMutex(kInstanceMutex);
    if (!mutex) return RefuseToStart(argc, argv, kAlreadyRunning);
    const int exitCode = RunWindowedProgram(argc, argv, "NotifyDock", {CreatesForm("Form1", Form1)});
    // Held until every window is gone; a copy killed outright leaves it to the system.
    CloseHandle(mutex);
    return exitCode;
}
