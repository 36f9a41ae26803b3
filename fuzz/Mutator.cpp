/*
 * Damages a copy of an input one to four times, each time with a helper picked by chance that
 * changes the vector in place. All draws come from the one generator, so adding, dropping or
 * reordering a draw changes every later input of a seed. An earlier damage may leave nothing, so
 * each helper copes with an empty vector.
 */
#include "fuzz/Mutator.h"

#include <algorithm>
#include <array>

namespace {

// Values that sizes, counts and offsets break on.
constexpr std::array<uint32_t, 12> kExtremes = {0,      1,      2,      0x7F,       0x80,       0xFF,
                                                0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

}  // namespace

std::vector<uint8_t> Mutator::Mutate(const std::vector<uint8_t>& input) {
    std::vector<uint8_t> bytes = input;
    const size_t damages = 1 + Below(4);
    for (size_t i = 0; i < damages; ++i) {
        // Bit flips and pushed fields have two of the eight cases each, so they come twice as
        // often as the others.
        switch (Below(8)) {
            case 0:
            case 1: FlipBit(bytes); break;
            case 2: SetByte(bytes); break;
            case 3: Cut(bytes); break;
            case 4:
            case 5: PushField(bytes); break;
            case 6: DoublePiece(bytes); break;
            default: DropPiece(bytes); break;
        }
    }
    return bytes;
}

void Mutator::FlipBit(std::vector<uint8_t>& bytes) {
    if (!bytes.empty()) bytes[Below(bytes.size())] ^= uint8_t(1u << Below(8));
}

void Mutator::SetByte(std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return;
    // The first six extremes are those that fit a byte, 0 to 0xFF.
    bytes[Below(bytes.size())] = Below(2) ? uint8_t(kExtremes[Below(6)]) : uint8_t(random_());
}

// The new length runs from 0 to the full size; the + 1 also keeps Below's argument above zero.
void Mutator::Cut(std::vector<uint8_t>& bytes) { bytes.resize(Below(bytes.size() + 1)); }

void Mutator::PushField(std::vector<uint8_t>& bytes) {
    const size_t width = Below(2) ? 4 : 2;
    if (bytes.size() < width) return;
    // Fields of the formats lie on even offsets, mostly.
    size_t at = Below(bytes.size() - width + 1);
    // Rounding down cannot push the field past the end.
    if (Below(4) != 0) at &= ~size_t(1);
    uint32_t value = kExtremes[Below(kExtremes.size())];
    // For 100 bytes this gives 96 to 103.
    if (Below(4) == 0) value = uint32_t(bytes.size() + Below(8) - 4);  // just past or short of the end
    for (size_t i = 0; i < width; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

void Mutator::DoublePiece(std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return;
    const size_t from = Below(bytes.size());
    const size_t length = 1 + Below(std::min<size_t>(64, bytes.size() - from));
    const std::vector<uint8_t> piece(bytes.begin() + long(from), bytes.begin() + long(from + length));
    // The piece is a copy because insert may not take its source from the vector it grows.
    bytes.insert(bytes.begin() + long(Below(bytes.size() + 1)), piece.begin(), piece.end());
}

void Mutator::DropPiece(std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return;
    const size_t from = Below(bytes.size());
    const size_t length = 1 + Below(std::min<size_t>(64, bytes.size() - from));
    bytes.erase(bytes.begin() + long(from), bytes.begin() + long(from + length));
}
