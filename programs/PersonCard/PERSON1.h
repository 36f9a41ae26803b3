#pragma once
// The person record and the run of PersonCard.
#include "people/Person.h"

// Prints a sample and a default person, asks for a third and prints it, then
// waits for a number; returns the program's exit code, 1.
int Main();
