/*
 * Chooses between the sample file and the sample server by one environment variable, read anew at
 * each call; set but empty counts as unset.
 */
#include "testing/SampleAliases.h"

#include <cstdlib>

#include "testing/SampleServerEnvironment.h"

bool SampleOnServer() {
    const char* aliases = std::getenv(kSampleServerAliases);
    return aliases && *aliases;
}

void UseSampleAliases() {
    if (SampleOnServer()) setenv("DESKLAB_ALIASES", std::getenv(kSampleServerAliases), 1);
    else unsetenv("DESKLAB_ALIASES");
}
