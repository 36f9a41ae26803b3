#pragma once
// The bytes of a file embedded in the program (":/<set>/<file>"), read where
// the program holds them: pictures are embedded uncompressed, so nothing is
// copied before they are decoded.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/system/SysUtils.h"

class EmbeddedResource {
public:
    // name is "<set>/<file>"; EFOpenError when the program embeds no such file.
    explicit EmbeddedResource(const String& name);
    std::span<const uint8_t> Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> unpacked_;  // only for a resource embedded compressed
    std::span<const uint8_t> bytes_;
};
