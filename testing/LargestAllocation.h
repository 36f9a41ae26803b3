#pragma once
// The largest single request made of operator new while a watch lives: how a
// test sees what a routine asks to allocate, whatever it does with it after.
// Linking this replaces the test program's global operator new and delete.
#include <cstddef>

class LargestAllocation {
public:
    LargestAllocation();
    ~LargestAllocation();
    LargestAllocation(const LargestAllocation&) = delete;
    LargestAllocation& operator=(const LargestAllocation&) = delete;

    // In bytes, since the watch began.
    size_t Bytes() const;
};
