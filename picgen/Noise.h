#pragma once
// Deterministic randomness for the pictures: a fixed-seed generator of our
// own and smooth value noise built on the same integer hash, so every build
// draws the same bytes.
#include <cstdint>

class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // Uniform in [0, 1).
    double Unit();
    // Uniform in [lo, hi).
    double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Uniform integer in 0 .. n - 1; 0 when n <= 0.
    int Below(int n);

private:
    uint64_t state_;
};

// Smooth noise in [0, 1] over the plane, one lattice cell per unit.
double ValueNoise(double x, double y, uint32_t seed);
// Sum of octaves of value noise, normalised to [0, 1].
double FractalNoise(double x, double y, int octaves, uint32_t seed);
