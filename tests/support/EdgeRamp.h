#pragma once
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testsupport {

// How soft the strong edges of a picture are: along each row of a rectangle of an
// RGBA picture (rows from the top), every run of pixels that climbs or falls
// steadily by at least `step` in brightness is an edge, and its width is the number
// of pixels strictly inside its 10-90 % span. Gives the mean width (0 without edges)
// and counts the edges. A glyph drawn at the screen's own density has edges about
// a pixel wide; the same glyph drawn small and stretched twice as large, about three.
inline double MeanEdgeWidth(const std::vector<std::uint8_t>& rgba, int width, int x0, int y0, int x1, int y1,
                            int& edges, int step = 160) {
    auto brightness = [&](int x, int y) {
        const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
        return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
    };
    edges = 0;
    long total = 0;
    for (int y = y0; y < y1; ++y) {
        int start = x0;
        while (start + 1 < x1) {
            const int direction = brightness(start + 1, y) > brightness(start, y) ? 1 : brightness(start + 1, y) < brightness(start, y) ? -1 : 0;
            int end = start + 1;
            if (direction != 0)
                while (end + 1 < x1 && (brightness(end + 1, y) - brightness(end, y)) * direction > 0) ++end;
            const int from = brightness(start, y), to = brightness(end, y);
            if (direction != 0 && std::abs(to - from) >= step) {
                const int low = from + (to - from) / 10, high = from + (to - from) * 9 / 10;
                int inside = 0;
                for (int x = start; x <= end; ++x) {
                    const int b = brightness(x, y);
                    inside += direction > 0 ? (b > low && b < high) : (b < low && b > high);
                }
                ++edges;
                total += inside;
            }
            start = end;
        }
    }
    return edges ? static_cast<double>(total) / edges : 0.0;
}

}  // namespace testsupport
