/*
 * Draws numbers from std::rand unless a replacement source is set; both seeding functions reach
 * std::rand alone, so a replacement's sequence is unaffected by them.
 */
#include "platform/system/Random.h"

#include <cstdlib>
#include <ctime>

namespace {
std::function<int()>& Source() {
    static std::function<int()> source;
    return source;
}
}  // namespace

int random(int n) {
    if (n == 0) return 0;
    const int value = Source() ? Source()() : std::rand();
    return value % n;
}

void randomize() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

void srandom_seed(unsigned seed) { std::srand(seed); }

void SetRandomSource(std::function<int()> source) { Source() = std::move(source); }
