/*
 * Everything random here ends in Mix. Noise is a sequence: Next advances state_ and hashes it, so
 * a result depends on how many draws came before. ValueNoise keeps no state: it hashes the four
 * corners of a grid cell and blends them, so a point has the same value in whatever order points
 * are asked for.
 */
#include "picgen/Noise.h"

#include <cmath>

namespace {

// splitmix64: small, fast and well mixed.
uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double LatticeValue(int64_t x, int64_t y, uint32_t seed) {
    uint64_t key = (static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^
                   (static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full) ^ seed;
    // A double holds 53 bits exactly, so the top 53 are kept; dividing by 2 to the 53rd keeps the
    // result below 1.
    return static_cast<double>(Mix(key) >> 11) / 9007199254740992.0;
}

// The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
double SmoothStep(double t) { return t * t * (3 - 2 * t); }

}  // namespace

uint64_t Noise::Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    return Mix(state_);
}

double Noise::Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

// An n of 0 or less returns without a draw, leaving the sequence where it was.
int Noise::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

double ValueNoise(double x, double y, uint32_t seed) {
    double fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    double tx = SmoothStep(x - fx), ty = SmoothStep(y - fy);
    double top = LatticeValue(ix, iy, seed) * (1 - tx) + LatticeValue(ix + 1, iy, seed) * tx;
    double bottom = LatticeValue(ix, iy + 1, seed) * (1 - tx) + LatticeValue(ix + 1, iy + 1, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

double FractalNoise(double x, double y, int octaves, uint32_t seed) {
    double sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 7919u);
        total += amplitude;
        x *= 2;
        y *= 2;
        amplitude *= 0.5;
    }
    return sum / total;
}
