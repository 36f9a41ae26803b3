#pragma once
// The run of PersonGroup.

// Fills a group of five, lists it, waits for a number, then lists the women;
// returns the program's exit code, 1.
int Main();
