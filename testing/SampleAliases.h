#pragma once
// Where a test's BCDEMOS is: the sample file the build writes, or, when the
// test runs with the sample on a private server (SampleServerEnvironment.cpp),
// the aliases file naming that server.
// Sets DESKLAB_ALIASES accordingly; a test's own aliases file replaces it after.
void UseSampleAliases();
// Whether BCDEMOS names the server.
bool SampleOnServer();
