#pragma once
// Deterministic damage to an input, as fuzzing engines do it: bits flipped,
// bytes set to telling values, the input cut short, 16- and 32-bit fields
// pushed to their extremes, pieces doubled or dropped. The same seed gives
// the same inputs on every machine.
#include <cstdint>
#include <random>
#include <vector>

class Mutator {
public:
    explicit Mutator(uint64_t seed) : random_(seed) {}

    // A copy of input with one to four damages.
    std::vector<uint8_t> Mutate(const std::vector<uint8_t>& input);
    // A number below n (n > 0).
    size_t Below(size_t n) { return size_t(random_() % n); }

private:
    void FlipBit(std::vector<uint8_t>& bytes);
    void SetByte(std::vector<uint8_t>& bytes);
    void Cut(std::vector<uint8_t>& bytes);
    void PushField(std::vector<uint8_t>& bytes);
    void DoublePiece(std::vector<uint8_t>& bytes);
    void DropPiece(std::vector<uint8_t>& bytes);

    std::mt19937_64 random_;
};
