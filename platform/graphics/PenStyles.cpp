/*
 * Keeps the dash lengths of the pen styles in one table and finds where a step falls within the
 * repeating pattern.
 */
#include "platform/graphics/PenStyles.h"

const std::vector<int>& DashPattern(TPenStyle style) {
    static const std::vector<int> kSolid;
    static const std::vector<int> kPatterns[] = {
        kSolid,               // psSolid
        {18, 6},              // psDash
        {3, 3},               // psDot
        {9, 6, 3, 6},         // psDashDot
        {9, 3, 3, 3, 3, 3},   // psDashDotDot
        kSolid,               // psClear
    };
    // The style's number is the index, so the rows must follow the order of TPenStyle.
    return kPatterns[style];
}

bool DashOn(TPenStyle style, int step) {
    const std::vector<int>& pattern = DashPattern(style);
    if (pattern.empty()) return true;
    int period = 0;
    for (int length : pattern) period += length;
    // For psDash the period is 24: step 20 passes the 18 drawn pixels and lands in the gap.
    int at = step % period;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (at < pattern[i]) return i % 2 == 0;
        at -= pattern[i];
    }
    return false;
}
