#pragma once
// The rows a cursor has fetched, packed one after another in chunks that
// grow to a megabyte: a tag byte and the value's bytes per column, no
// allocation per value. A million fetched rows cost their bytes and eight
// more each.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/data/Variant.h"

class RowCache {
public:
    // Building a row: Begin, one Add per column, End.
    void BeginRow();
    void AddNull();
    void AddInteger(int64_t value);
    void AddFloat(double value);
    void AddText(const char* text, size_t length);
    void AddBytes(const void* bytes, size_t length);
    // A value of any kind, as the matching Add above.
    void AddValue(const Variant& value);
    void EndRow();

    size_t Size() const { return rows_.size(); }
    void Decode(size_t row, std::vector<Variant>& values) const;
    Variant Value(size_t row, int column) const;

private:
    const uint8_t* Store(const std::vector<uint8_t>& bytes);

    static constexpr size_t kFirstChunkSize = 16 << 10;
    static constexpr size_t kChunkSize = 1 << 20;  // the largest
    std::vector<std::unique_ptr<uint8_t[]>> chunks_;
    std::vector<std::unique_ptr<uint8_t[]>> largeRows_;
    size_t chunkCapacity_ = 0;  // of the last chunk
    size_t chunkUsed_ = 0;      // of the last chunk
    std::vector<const uint8_t*> rows_;
    std::vector<uint8_t> building_;
    uint32_t columns_ = 0;
};
