// Holds the single-instance lock until killed, as a running copy does.
#include <unistd.h>

#include <cstdio>

#include "frame/InstanceGuard.h"

int main() {
    if (!ClaimInstanceMutex("OneOnly")) {
        std::puts("refused");
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    for (;;) pause();
}
