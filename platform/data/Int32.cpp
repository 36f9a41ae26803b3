/*
 * Tests a number against the bounds of int before the cast, as casting a double beyond them is
 * undefined: 2147483647.4 rounds to 2147483647 and passes, 2147483648.0 gives nothing.
 */
#include "platform/data/Int32.h"

#include <cmath>
#include <limits>

std::optional<int> NearestInt32(double value) {
    const double nearest = std::nearbyint(value);
    // Both bounds are exact doubles; a NaN fails either comparison.
    if (!(nearest >= std::numeric_limits<int>::min() && nearest <= std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(nearest);
}

std::optional<int> ExactInt32(int64_t value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}
