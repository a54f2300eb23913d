/*
 * Scans RGBA rows for what their alpha and colour allow. ReadPixelFacts sums up the whole picture
 * and, unless it is all opaque, stores one opaque run per row, which OpaqueIn later consults
 * without the pixels. LargestOpaqueBox works independently and finds one rectangle in a single
 * pass over the rows.
 */
#include "platform/sdl/pixel_facts.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint8_t kOpaque = 255;

// The longest run of opaque pixels of one row.
PixelFacts::Run LongestOpaqueRun(const std::uint8_t* row, int width) {
    PixelFacts::Run best;
    int start = -1;
    // The extra step at x == width counts as not opaque, which closes a run reaching the right
    // edge.
    for (int x = 0; x <= width; ++x) {
        const bool opaque = x < width && row[x * 4 + 3] == kOpaque;
        if (opaque && start < 0)
            start = x;
        if (!opaque && start >= 0) {
            if (x - start > best.end - best.first)
                best = {start, x};
            start = -1;
        }
    }
    return best;
}

}  // namespace

bool PixelFacts::OpaqueIn(int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0 || x < 0 || y < 0)
        return false;
    if (opaque)
        return true;
    if (static_cast<std::size_t>(y) + static_cast<std::size_t>(h) > opaqueRuns.size())
        return false;
    for (int row = y; row < y + h; ++row) {
        const Run& run = opaqueRuns[static_cast<std::size_t>(row)];
        // Only the longest run is known, so a rectangle inside a shorter one also gets false: with
        // opaque pixels at [0, 3) and [5, 9), x = 0 and w = 2 fail.
        if (run.first > x || run.end < x + w)
            return false;
    }
    return true;
}

PixelFacts ReadPixelFacts(const std::uint8_t* rgba, int width, int height, int pitch) {
    PixelFacts facts;
    if (!rgba || width <= 0 || height <= 0)
        return facts;
    std::array<std::uint8_t, 4> first{};
    std::memcpy(first.data(), rgba, 4);
    bool opaque = true;
    bool transparent = true;
    bool uniform = true;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
            opaque = opaque && p[3] == kOpaque;
            transparent = transparent && p[3] == 0;
            uniform = uniform && std::memcmp(p, first.data(), 4) == 0;
        }
    }
    facts.opaque = opaque;
    facts.transparent = transparent;
    if (uniform)
        facts.uniform = first;
    // A row without opaque pixels still adds an empty run {0, 0}, so that the index stays the row
    // number.
    if (!opaque) {
        facts.opaqueRuns.reserve(static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            facts.opaqueRuns.push_back(
                LongestOpaqueRun(rgba + static_cast<std::ptrdiff_t>(y) * pitch, width));
    }
    return facts;
}

PixelBox LargestOpaqueBox(const std::uint8_t* rgba, int width, int height, int pitch) {
    // Row by row, the opaque pixels above each column; the widest rectangle under that
    // outline with a stack of rising heights.
    std::vector<int> up(static_cast<std::size_t>(width) + 1, 0);
    std::vector<int> stack;
    PixelBox best;
    long long bestArea = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            int& h = up[static_cast<std::size_t>(x)];
            h = row[x * 4 + 3] == 255 ? h + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            const int h = x < width ? up[static_cast<std::size_t>(x)] : 0;
            // A column leaves the stack once the outline falls to its height or lower, as its
            // rectangle cannot reach past x. Heights 2, 3, 1 at x = 2 pop the 3 (area 3), then the
            // 2 (columns 0 to 1, area 4, the best).
            while (!stack.empty() && up[static_cast<std::size_t>(stack.back())] >= h) {
                const int top = up[static_cast<std::size_t>(stack.back())];
                stack.pop_back();
                // Columns between the new stack top and the popped one were at least as high, so
                // the rectangle extends left over them.
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long long area = 1LL * (x - left) * top;
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, y + 1 - top, x, y + 1};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

}  // namespace engine
