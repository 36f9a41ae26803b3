/*
 * Turns each fetched row into one run of bytes and reads it back as Variants. A row grows in
 * building_ from BeginRow to EndRow; Store then copies it to memory that stays put, and rows_
 * keeps its address. The run is a 32-bit column count, then a tag per column followed by eight
 * bytes for a number, a 32-bit length and the content for text or bytes, and nothing for null.
 * Decode and Value walk it from the front, as columns have no fixed offsets.
 */
#include "platform/data/RowCache.h"

#include <algorithm>
#include <cstring>

namespace {
// A new tag needs a case in both Read and Skip: their default takes it for a value without
// content, and the columns after it would be misread.
enum Tag : uint8_t { kNull, kInteger, kFloat, kText, kBytes };

template <class T> void Put(std::vector<uint8_t>& out, const T& value) {
    const size_t at = out.size();
    out.resize(at + sizeof value);
    std::memcpy(out.data() + at, &value, sizeof value);
}

// Copied rather than read through a cast pointer, because a value that follows a one-byte tag is
// seldom aligned.
template <class T> T Get(const uint8_t*& p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    p += sizeof value;
    return value;
}

// Reads one value and moves past it.
Variant Read(const uint8_t*& p) {
    switch (*p++) {
        case kInteger: return Variant(static_cast<long long>(Get<int64_t>(p)));
        case kFloat: return Variant(Get<double>(p));
        case kText: {
            const auto n = Get<uint32_t>(p);
            String text(reinterpret_cast<const char*>(p), n);
            p += n;
            return Variant(std::move(text));
        }
        case kBytes: {
            const auto n = Get<uint32_t>(p);
            TBytes bytes(p, p + n);
            p += n;
            return Variant(std::move(bytes));
        }
        default: return Variant();
    }
}

void Skip(const uint8_t*& p) {
    switch (*p++) {
        case kInteger:
        case kFloat: p += 8; break;
        case kText:
        // Get first moves p past the length, then the length is added: a text of 5 bytes moves p
        // by 4 + 5.
        case kBytes: p += Get<uint32_t>(p); break;
        default: break;
    }
}
}  // namespace

void RowCache::BeginRow() {
    building_.assign(sizeof columns_, 0);  // room for the column count, set by EndRow
    columns_ = 0;
}

void RowCache::AddNull() {
    ++columns_;
    building_.push_back(kNull);
}

void RowCache::AddInteger(int64_t value) {
    ++columns_;
    building_.push_back(kInteger);
    Put(building_, value);
}

void RowCache::AddFloat(double value) {
    ++columns_;
    building_.push_back(kFloat);
    Put(building_, value);
}

void RowCache::AddText(const char* text, size_t length) {
    ++columns_;
    building_.push_back(kText);
    Put(building_, static_cast<uint32_t>(length));
    building_.insert(building_.end(), text, text + length);
}

void RowCache::AddBytes(const void* bytes, size_t length) {
    ++columns_;
    building_.push_back(kBytes);
    Put(building_, static_cast<uint32_t>(length));
    const auto* b = static_cast<const uint8_t*>(bytes);
    building_.insert(building_.end(), b, b + length);
}

void RowCache::AddValue(const Variant& value) {
    switch (value.kind()) {
        case Variant::Kind::Null: AddNull(); break;
        case Variant::Kind::Integer: AddInteger(value.Int()); break;
        case Variant::Kind::Float: AddFloat(value.Float()); break;
        case Variant::Kind::Text: AddText(value.Text().data(), value.Text().size()); break;
        case Variant::Kind::Bytes: AddBytes(value.Bytes().data(), value.Bytes().size()); break;
    }
}

void RowCache::EndRow() {
    std::memcpy(building_.data(), &columns_, sizeof columns_);
    rows_.push_back(Store(building_));
}

const uint8_t* RowCache::Store(const std::vector<uint8_t>& bytes) {
    if (bytes.size() > kChunkSize / 4) {
        // A large row (a picture) gets storage of its own; the open chunk stays open.
        largeRows_.push_back(std::make_unique_for_overwrite<uint8_t[]>(bytes.size()));
        std::memcpy(largeRows_.back().get(), bytes.data(), bytes.size());
        return largeRows_.back().get();
    }
    // Also true for the first row, when both are 0. The rest of the old chunk stays unused. A
    // first row of 100 KB gets 16 KB doubled to 128 KB; rows here are at most 256 KB, so the
    // doubling stays within the largest size.
    if (chunkCapacity_ - chunkUsed_ < bytes.size()) {
        // Each chunk twice the last, up to the largest: a result of a few rows
        // (a detail grid's, at every move of its master) costs a few pages.
        chunkCapacity_ = std::min(kChunkSize, std::max(2 * chunkCapacity_, kFirstChunkSize));
        while (chunkCapacity_ < bytes.size()) chunkCapacity_ *= 2;
        chunks_.push_back(std::make_unique_for_overwrite<uint8_t[]>(chunkCapacity_));
        chunkUsed_ = 0;
    }
    // The address stays good when chunks_ grows: the vector moves its pointers, not the arrays
    // they own.
    uint8_t* at = chunks_.back().get() + chunkUsed_;
    std::memcpy(at, bytes.data(), bytes.size());
    chunkUsed_ += bytes.size();
    return at;
}

void RowCache::Decode(size_t row, std::vector<Variant>& values) const {
    values.clear();
    const uint8_t* p = rows_.at(row);
    const auto count = Get<uint32_t>(p);
    values.reserve(count);
    for (uint32_t i = 0; i < count; ++i) values.push_back(Read(p));
}

// Steps over the earlier columns without building their values. The column must be one the row
// has, as the stored count is not consulted.
Variant RowCache::Value(size_t row, int column) const {
    const uint8_t* p = rows_.at(row) + sizeof(uint32_t);
    for (int i = 0; i < column; ++i) Skip(p);
    return Read(p);
}
