#pragma once
// random(n) on the run time's generator, as the programs call it.
#include <functional>

// 0 when n is 0, otherwise the generator's next non-negative number modulo n.
int random(int n);
// Seeds the generator with the current time in seconds.
void randomize();
// Seeds the generator with a given value.
void srandom_seed(unsigned seed);

// Tests put their own source of non-negative numbers in place of the generator;
// an empty function restores it.
void SetRandomSource(std::function<int()> source);
