#pragma once
// The platform hands numbers out as `int`, 32 bits: a value wider than that
// is refused, never cut down to whatever its low bits say.
#include <cstdint>
#include <optional>

// The integer nearest `value`; nothing when that lies outside 32 bits or `value` is not a number.
std::optional<int> NearestInt32(double value);
// `value` itself; nothing when it lies outside 32 bits.
std::optional<int> ExactInt32(int64_t value);
