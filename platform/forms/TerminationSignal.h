#pragma once
// SIGTERM (the session ending, or kill) closes the main form as its close box
// does, so the program leaves its message loop and ends in order, exit code
// and all, instead of dying mid-message.

// Installs the handler; the message loop calls it once before it runs.
void CloseMainFormOnTermination();
