/*
 * Colours a part map pixel by pixel, trying outline, then lower shade, then highlight or fill, so
 * the earlier choice wins where they meet.
 */
#include "picgen/Cartoon.h"

void InkParts(const Raster& parts, const std::vector<PartInk>& inks, Raster& out) {
    // Outside the map counts as empty, so an outlined part that touches the border gets its
    // outline there too.
    auto partAt = [&](int x, int y) { return parts.Inside(x, y) ? parts.At(x, y) : 0; };
    for (int y = 0; y < parts.Height(); ++y)
        for (int x = 0; x < parts.Width(); ++x) {
            uint8_t p = parts.At(x, y);
            if (p == 0) continue;
            const PartInk& ink = inks.at(p);
            auto behind = [&](int nx, int ny) { return partAt(nx, ny) < p; };
            if (ink.outlined && (behind(x - 1, y) || behind(x + 1, y) || behind(x, y - 1) || behind(x, y + 1))) {
                out.Set(x, y, ink.outline);
                continue;
            }
            // Counts the same part's pixels directly below, up to shadeDepth + 1. With an outline
            // the bottom row is already taken, so a depth of 2 shades counts 1 and 2; without one
            // it shades 0 and 1.
            int below = 0;
            while (below <= ink.shadeDepth && partAt(x, y + below + 1) == p) ++below;
            if (below < ink.shadeDepth + (ink.outlined ? 1 : 0)) {
                out.Set(x, y, ink.shade);
                continue;
            }
            bool underTop = partAt(x, y - 1) == p && partAt(x, y - 2) != p;
            out.Set(x, y, ink.outlined && underTop ? ink.highlight : ink.fill);
        }
}
