#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

// How far two RGBA pictures of one size are apart: the share of pixels with a channel off by
// more than `slack`, and the most any channel is off.
struct PictureDifference {
    double shareOff = 1;  // 1 when the sizes differ
    int worst = 255;
    long pixels = 0;

    std::string Text() const {
        return std::to_string(shareOff * 100) + " % of pixels off, by up to " +
               std::to_string(worst);
    }
};

// `reach` 1 lets a pixel match any pixel of the other picture at most one pixel away: edges
// placed between pixels may land on either side.
inline PictureDifference ComparePictures(const SDL_Surface& a, const SDL_Surface& b, int slack,
                                         int reach = 0) {
    PictureDifference d;
    if (a.w != b.w || a.h != b.h)
        return d;
    const auto at = [](const SDL_Surface& s, int x, int y) {
        return static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + x * 4;
    };
    // The most a channel is off, alpha aside (the alpha of a shown picture says nothing).
    const auto apart = [](const std::uint8_t* p, const std::uint8_t* q) {
        int most = 0;
        for (int c = 0; c < 3; ++c)
            most = std::max(most, std::abs(p[c] - q[c]));
        return most;
    };
    long off = 0;
    d.worst = 0;
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            int best = 255;
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int u = x + dx, v = y + dy;
                    if (u >= 0 && v >= 0 && u < a.w && v < a.h)
                        best = std::min(best, apart(at(a, x, y), at(b, u, v)));
                }
            }
            d.worst = std::max(d.worst, best);
            off += best > slack ? 1 : 0;
        }
    }
    d.pixels = static_cast<long>(a.w) * a.h;
    d.shareOff = static_cast<double>(off) / static_cast<double>(d.pixels);
    return d;
}

// The accelerated renderer (OpenGL on Mesa's llvmpipe) filters between texels and places
// edges between pixels as SDL's software renderer, which works in whole pixels, does not: its
// pictures are held to the software renderer's within this, the same for the tests and the
// bench. A pixel counts as off when no pixel of the other picture at most one pixel away is
// within 24 in every channel; at most 1 % of pixels may be off (a fight frame has about
// 0.5 %, along the outlines of the creatures, which both renderers scale down).
struct AcceleratedTolerance {
    static constexpr int kSlack = 24;
    static constexpr int kReach = 1;
    static constexpr double kMostShareOff = 0.01;
    static PictureDifference Compare(const SDL_Surface& gpu, const SDL_Surface& software) {
        return ComparePictures(gpu, software, kSlack, kReach);
    }
    static bool Holds(const PictureDifference& d) { return d.shareOff <= kMostShareOff; }
};
