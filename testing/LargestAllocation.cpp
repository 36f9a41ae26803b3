#include "testing/LargestAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int> watches{0};
std::atomic<size_t> largest{0};

void Note(size_t size) {
    if (watches.load(std::memory_order_relaxed) == 0) return;
    size_t seen = largest.load(std::memory_order_relaxed);
    while (size > seen && !largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}

// Every form of new takes its memory from malloc and every form of delete
// gives it back to free, so no pair mixes our memory with the run time's.
void* Take(size_t size, size_t alignment = 0) {
    Note(size);
    if (size == 0) size = 1;
    void* memory = nullptr;
    if (alignment <= alignof(std::max_align_t)) memory = std::malloc(size);
    else if (posix_memalign(&memory, alignment, size) != 0) memory = nullptr;
    return memory;
}

void* TakeOrThrow(size_t size, size_t alignment = 0) {
    if (void* memory = Take(size, alignment)) return memory;
    throw std::bad_alloc();
}

}  // namespace

LargestAllocation::LargestAllocation() {
    largest = 0;
    ++watches;
}

LargestAllocation::~LargestAllocation() { --watches; }

size_t LargestAllocation::Bytes() const { return largest.load(); }

void* operator new(size_t size) { return TakeOrThrow(size); }
void* operator new[](size_t size) { return TakeOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Take(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Take(size); }
void* operator new(size_t size, std::align_val_t alignment) { return TakeOrThrow(size, size_t(alignment)); }
void* operator new[](size_t size, std::align_val_t alignment) { return TakeOrThrow(size, size_t(alignment)); }
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Take(size, size_t(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Take(size, size_t(alignment));
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
