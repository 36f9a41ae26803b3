#include "Main.h"
#include "frame/InstanceGuard.h"
#include "frame/Startup.h"

namespace {
const char* const kInstanceMutex = "OneOnly";
const char* const kAlreadyRunning = "Другой экземпляр приложения уже работает!";
}  // namespace

int main(int argc, char** argv) {
    // Held for the life of the process; the system lets it go however the process ends.
    if (!ClaimInstanceMutex(kInstanceMutex)) return RefuseToStart(argc, argv, kAlreadyRunning);
    return RunWindowedProgram(argc, argv, "NotifyDock", {CreatesForm("Form1", Form1)});
}
