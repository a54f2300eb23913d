/*
 * Compares DrawTexturedTriangles with SDL's software renderer, requiring equal bytes rather than
 * similar pictures. A Quad describes a turned rectangle, Turned makes it a Picture with shifted
 * vertices, and ExpectSame sends that Picture through Ours and then Theirs over the same source
 * texture. When our rasterizer declines, Ours returns nullopt and the comparison is skipped, so
 * each caller also states whether drawing is expected. Fixed cases cover known edges, seeded
 * random ones cover the space between, and a last test spoils a good picture in one way at a time.
 * All of it runs once per pixel format.
 */
#include "platform/sdl/textured_triangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"

// Textured triangles drawn by our own rasterizer against SDL_RenderGeometry on SDL's software
// renderer, byte for byte, the way the device makes turned pictures: the source streaming and
// drawn without blending into a cleared target of the picture's box.
namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// A source whose every texel differs from its neighbours, so a texel off by one shows: a rim
// that is see-through, a ring half so, an opaque middle.
std::vector<std::uint8_t> Source(int w, int h) {
    // Rows are tightly packed RGBA. The cast comes before the multiplication so that the size is
    // computed in std::size_t.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * w + x) * 4];
            // Distance to the nearest border, 0 on the rim. In an 8 x 8 source, texel (1, 4) gives
            // min(1, 4, 6, 3) = 1 and so alpha 128.
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            // The sums wrap at 256 through the cast. Texel (3, 2) becomes 17, 39 and 21 ^ 26 = 15;
            // one step right changes red by 5 and green by 11, so a slip in either direction shows
            // up in the bytes.
            p[0] = static_cast<std::uint8_t>(x * 5 + y);
            p[1] = static_cast<std::uint8_t>(y * 3 + x * 11);
            p[2] = static_cast<std::uint8_t>(x * 7 ^ y * 13);
            p[3] = static_cast<std::uint8_t>(edge == 0 ? 0 : edge == 1 ? 128 : 255);
        }
    }
    return rgba;
}

struct Quad {
    float cx = 0;  // centre
    float cy = 0;
    float hw = 0;  // half sizes before turning
    float hh = 0;
    float degrees = 0;
    bool mirrored = false;
    SDL_Color color{255, 255, 255, 255};
};

// A turned picture as the device asks for one: the corners, clockwise from the upper left,
// shifted into the picture of their box (a pixel past the corners, cut to `screen`).
struct Picture {
    std::vector<SDL_Vertex> vertices;
    int width = 0;
    int height = 0;
};
// Turns each corner about the centre, then crops the box around them to the screen. An unturned
// quad at (60, 50) with half sizes 30 and 20 has corners from (30, 30) to (90, 70); with the extra
// pixel the box runs from (29, 29) to (91, 71), so the picture is 62 x 42 and its first corner
// lands on (1, 1).
Picture Turned(const Quad& q, SDL_Rect screen) {
    const float c = std::cos(q.degrees * kPi / 180.0f);
    const float s = std::sin(q.degrees * kPi / 180.0f);
    const std::array<std::array<float, 2>, 4> corner{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    Picture p;
    float lowX = 1e9f, lowY = 1e9f, highX = -1e9f, highY = -1e9f;
    for (const auto& k : corner) {
        const float x = k[0] * q.hw;
        const float y = k[1] * q.hh;
        SDL_Vertex v{};
        // With y pointing down, a positive angle turns the corner clockwise on the screen.
        v.position = {q.cx + x * c - y * s, q.cy + x * s + y * c};
        v.color = q.color;
        const float u = k[0] < 0 ? 0.0f : 1.0f;
        // Mirroring swaps only the u coordinate; the corner positions and their order stay the
        // same.
        v.tex_coord = {q.mirrored ? 1.0f - u : u, k[1] < 0 ? 0.0f : 1.0f};
        lowX = std::min(lowX, v.position.x);
        lowY = std::min(lowY, v.position.y);
        highX = std::max(highX, v.position.x);
        highY = std::max(highY, v.position.y);
        p.vertices.push_back(v);
    }
    const int x0 = std::max(static_cast<int>(std::floor(lowX - 1)), screen.x);
    const int y0 = std::max(static_cast<int>(std::floor(lowY - 1)), screen.y);
    const int x1 = std::min(static_cast<int>(std::ceil(highX + 1)), screen.x + screen.w);
    const int y1 = std::min(static_cast<int>(std::ceil(highY + 1)), screen.y + screen.h);
    // A box wholly off the screen would give zero or a negative size, which no texture can have,
    // so at least one pixel is kept.
    p.width = std::max(1, x1 - x0);
    p.height = std::max(1, y1 - y0);
    // Only the origin moves. Where the screen cut the box, vertices may end up negative or beyond
    // width and height, and the rasterizer has to clip them.
    for (SDL_Vertex& v : p.vertices) {
        v.position.x -= static_cast<float>(x0);
        v.position.y -= static_cast<float>(y0);
    }
    return p;
}

// Two triangles sharing the diagonal 0-2. Pixels along that seam are where a differing fill rule
// would show.
constexpr std::array<int, 6> kIndices{0, 1, 2, 2, 3, 0};

class TexturedTriangles : public ::testing::TestWithParam<Uint32> {
  protected:
    void SetUp() override {
        // The 8 x 8 surface only gives the software renderer something to stand on; the compared
        // pictures go into target textures of their own.
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, format()));
        ASSERT_TRUE(surface_);
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        ASSERT_TRUE(renderer_);
        SDL_PixelFormat* layout = SDL_AllocFormat(format());
        // Bit positions of the channels in R, G, B, A order, taken from SDL's own description of
        // the format, so the rasterizer can pick channels out of a 32-bit pixel in either layout.
        shifts_ = {layout->Rshift, layout->Gshift, layout->Bshift, layout->Ashift};
        SDL_FreeFormat(layout);
    }
    Uint32 format() const { return GetParam(); }

    SdlTexturePtr MakeSource(int w, int h) {
        // Streaming access is required because Ours reads the texels through SDL_LockTexture.
        SdlTexturePtr t(
            SDL_CreateTexture(renderer_.get(), format(), SDL_TEXTUREACCESS_STREAMING, w, h));
        const std::vector<std::uint8_t> rgba = Source(w, h);
        std::vector<std::uint8_t> converted(rgba.size());
        // Source writes bytes in R, G, B, A order, so they are converted to the tested format
        // before the upload.
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4, format(),
                          converted.data(), w * 4);
        SDL_UpdateTexture(t.get(), nullptr, converted.data(), w * 4);
        return t;
    }

    // SDL's own: a cleared target of the picture's size, the triangles drawn unblended.
    std::vector<std::uint8_t> Theirs(SDL_Texture* source, const Picture& p,
                                     std::span<const int> indices) {
        SdlTexturePtr target(SDL_CreateTexture(renderer_.get(), format(), SDL_TEXTUREACCESS_TARGET,
                                               p.width, p.height));
        // The target must be set before the clear and the draw, or both would go to the 8 x 8
        // surface.
        SDL_SetRenderTarget(renderer_.get(), target.get());
        SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0);
        SDL_RenderClear(renderer_.get());
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        // A null index pointer makes SDL take the vertices in order, three per triangle; this is
        // the path used for the loose vertices.
        EXPECT_EQ(SDL_RenderGeometry(renderer_.get(), source, p.vertices.data(),
                                     static_cast<int>(p.vertices.size()),
                                     indices.empty() ? nullptr : indices.data(),
                                     static_cast<int>(indices.size())),
                  0)
            << SDL_GetError();
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(p.width) * p.height * 4);
        SDL_RenderReadPixels(renderer_.get(), nullptr, format(), pixels.data(), p.width * 4);
        // Done only after the read, since SDL_RenderReadPixels reads from the current target, and
        // before the target texture is released on return.
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        return pixels;
    }

    // Ours, into zeroed pixels; nullopt when it leaves the triangles to SDL.
    std::optional<std::vector<std::uint8_t>> Ours(SDL_Texture* source, const Picture& p,
                                                  std::span<const int> indices) {
        void* pixels = nullptr;
        int pitch = 0;
        int w = 0;
        int h = 0;
        SDL_QueryTexture(source, nullptr, nullptr, &w, &h);
        EXPECT_EQ(SDL_LockTexture(source, nullptr, &pixels, &pitch), 0);
        // Zeroed to match the transparent black that Theirs clears to, so pixels outside the
        // triangles compare equal.
        std::vector<std::uint8_t> out(static_cast<std::size_t>(p.width) * p.height * 4, 0);
        // The source rows use the pitch reported by the lock, which need not be w * 4; the output
        // rows are packed, as in Theirs.
        const bool drawn = DrawTexturedTriangles(
            ConstPixelRows{static_cast<const std::uint8_t*>(pixels), w, h, pitch},
            PixelRows{out.data(), p.width, p.height, p.width * 4}, p.vertices, indices, shifts_);
        // Unlocked on both outcomes, before the result is looked at, because Theirs draws from
        // this same texture next.
        SDL_UnlockTexture(source);
        if (!drawn)
            return std::nullopt;
        return out;
    }

    // Where the two first differ, for the failure message; empty when they do not.
    static std::string FirstDifference(const std::vector<std::uint8_t>& ours,
                                       const std::vector<std::uint8_t>& theirs, int width) {
        // Only the end of ours is given, so theirs must be at least as long. Both are sized from
        // the same Picture.
        const auto [a, b] = std::mismatch(ours.begin(), ours.end(), theirs.begin());
        if (a == ours.end())
            return {};
        // Four bytes make a pixel. At width 62, byte 1000 is pixel 250, reported as (2, 4).
        const auto at = static_cast<int>((a - ours.begin()) / 4);
        return "first differs at pixel (" + std::to_string(at % width) + ", " +
               std::to_string(at / width) + ")";
    }

    // Ours drawn (or not) as `drawn` says, and then the same bytes as SDL's. Whether SDL drew
    // any pixel.
    bool ExpectSame(const Quad& q, int sourceW, int sourceH, SDL_Rect screen, bool drawn,
                    std::span<const int> indices = kIndices) {
        const SdlTexturePtr source = MakeSource(sourceW, sourceH);
        Picture p = Turned(q, screen);
        // Without indices the four shared corners are written out as six separate vertices in the
        // same order, so the geometry is unchanged and only the input form differs.
        if (indices.empty()) {
            std::vector<SDL_Vertex> loose;
            loose.reserve(kIndices.size());
            for (const int i : kIndices)
                loose.push_back(p.vertices[static_cast<std::size_t>(i)]);
            p.vertices = loose;
        }
        const std::optional<std::vector<std::uint8_t>> ours = Ours(source.get(), p, indices);
        EXPECT_EQ(ours.has_value(), drawn);
        // Nothing to compare when ours declined; the false returned here also matches what the
        // caller expects of such a case.
        if (!ours)
            return false;
        const std::vector<std::uint8_t> theirs = Theirs(source.get(), p, indices);
        EXPECT_EQ(FirstDifference(*ours, theirs, p.width), "");
        return std::any_of(theirs.begin(), theirs.end(), [](std::uint8_t b) { return b != 0; });
    }

    // Members are destroyed in reverse order, so the renderer goes before the surface it draws on.
    // Source textures are locals of the tests and are gone before either.
    SdlSurfacePtr surface_;
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
    std::array<int, 4> shifts_{};
};

const SDL_Rect kScreen{0, 0, 750, 1334};

// One named picture with its source size. The screen defaults to the portrait canvas and is set
// only where the cut itself is under test.
struct Case {
    const char* name;
    Quad quad;
    int sourceW;
    int sourceH;
    bool drawn;  // false: SDL draws it another way, ours must leave it
    SDL_Rect screen = kScreen;
};

TEST_P(TexturedTriangles, DrawTheBytesSdlDraws) {
    const std::vector<Case> cases{
        {"turned a little", {60, 50, 30, 20, 7}, 40, 30, true},
        {"a tiny angle", {60, 50, 30, 20, 0.05f}, 40, 30, true},
        // Upright (the corners' sines round away): SDL copies these as rectangles.
        {"upright", {60, 50, 30, 20, 0}, 40, 30, false},
        {"a quarter turn", {60, 50, 30, 20, 90}, 40, 30, false},
        {"a half turn", {60, 50, 30, 20, 180}, 40, 30, false},
        {"mirrored, a half turn", {60, 50, 30, 20, 180, true}, 40, 30, false},
        {"just short of a quarter turn", {60, 50, 30, 20, 89.95f}, 40, 30, true},
        {"just past a half turn", {60, 50, 30, 20, 180.02f}, 40, 30, true},
        {"mirrored", {60, 50, 30, 20, 23, true}, 40, 30, true},
        {"mirrored, nearly upside down", {60, 50, 30, 20, 179.9f, true}, 40, 30, true},
        {"odd sizes", {61.5f, 47.5f, 16.5f, 12.5f, 33}, 33, 25, true},
        {"even sizes", {64, 48, 16, 12, 33}, 32, 24, true},
        {"sub-pixel corners", {60.37f, 41.81f, 25.13f, 19.71f, -11}, 40, 30, true},
        {"magnified: texels repeat", {80, 80, 60, 60, 17}, 16, 16, true},
        {"shrunk: texels skipped", {30, 30, 12, 12, 41}, 64, 64, true},
        {"thin", {40, 60, 1.2f, 30, 3}, 40, 30, true},
        {"a creature's size", {375, 600, 190, 190, -9.5f}, 512, 512, true},
        {"tinted and see-through", {60, 50, 30, 20, 12, false, {255, 128, 64, 200}}, 40, 30, true},
        {"clipped by the screen's edge", {10, 700, 60, 40, 28}, 40, 30, true},
        {"clipped at the screen's corner", {745, 1330, 30, 30, 61, true}, 40, 30, true},
        {"past the edge of a cut screen", {100, 100, 50, 50, 15}, 40, 30, true, {0, 0, 90, 90}},
    };
    for (const Case& c : cases) {
        // The result is compared with c.drawn, which covers both kinds: a drawn case must leave at
        // least one non-zero byte in SDL's picture, and a declined one must return false.
        SCOPED_TRACE(c.name);
        // A case that draws nothing would prove nothing.
        EXPECT_EQ(ExpectSame(c.quad, c.sourceW, c.sourceH, c.screen, c.drawn), c.drawn);
    }
    SCOPED_TRACE("six vertices, no indices");
    EXPECT_TRUE(ExpectSame({60, 50, 30, 20, 7}, 40, 30, kScreen, true, {}));
}

TEST_P(TexturedTriangles, DrawTheBytesSdlDrawsForSeededRandomPictures) {
    // The fixed seed repeats the same pictures on each run with the same standard library, so a
    // failing case number can be reproduced.
    std::mt19937 random(20270102);
    const auto between = [&](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(random);
    };
    // The range starts at 1, so texture sizes are never zero, upTo(2) == 1 is true about half the
    // time and upTo(4) == 1 about a quarter.
    const auto upTo = [&](int n) { return std::uniform_int_distribution<int>(1, n)(random); };
    int drewSomething = 0;
    int made = 0;
    for (int i = 0; i < 300; ++i) {
        Quad q;
        q.cx = between(-40, 200);
        q.cy = between(-40, 200);
        q.hw = between(0.6f, 90);
        q.hh = between(0.6f, 90);
        q.degrees = between(-360, 360);
        q.mirrored = upTo(2) == 1;
        if (upTo(4) == 1) {
            q.color = {static_cast<Uint8>(upTo(255)), static_cast<Uint8>(upTo(255)),
                       static_cast<Uint8>(upTo(255)), static_cast<Uint8>(upTo(255))};
        }
        const SDL_Rect screen{0, 0, 160, 160};
        // Only pictures that reach the screen are made.
        const float reach = q.hw + q.hh;
        // However the quad is turned, no corner lies further than hw + hh from the centre along
        // either axis. The test is therefore cautious: a picture it lets through may still miss
        // the screen or cover no pixel centre.
        if (q.cx + reach < 2 || q.cy + reach < 2 || q.cx - reach > 158 || q.cy - reach > 158)
            continue;
        SCOPED_TRACE("case " + std::to_string(i));
        ++made;
        drewSomething += ExpectSame(q, upTo(70), upTo(70), screen, true) ? 1 : 0;
    }
    // Mostly pictures with pixels, or the run would prove little.
    EXPECT_GT(drewSomething, made * 9 / 10);
}

// What it leaves to SDL, drawing nothing: what SDL refuses or draws another way.
TEST_P(TexturedTriangles, LeaveWhatSdlDrawsAnotherWayOrRefuses) {
    const SdlTexturePtr source = MakeSource(8, 8);
    const Picture good = Turned({20, 20, 8, 6, 10}, kScreen);
    // Shows that the unspoiled picture is drawn, so each refusal below is due to the one thing
    // that case changes.
    ASSERT_TRUE(Ours(source.get(), good, kIndices));
    struct Bad {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Cases that are
        // wrong only in their indices pass an empty one.
        void (*spoil)(Picture&);
        std::vector<int> indices;
    };
    const std::vector<Bad> cases{
        {"a texture coordinate past the texture",
         [](Picture& p) { p.vertices[1].tex_coord.x = 1.01f; },
         {0, 1, 2, 2, 3, 0}},
        {"an index past the vertices", [](Picture&) {}, {0, 1, 2, 2, 3, 4}},
        {"indices not in threes", [](Picture&) {}, {0, 1, 2, 2, 3}},
        {"corners of different colours",
         [](Picture& p) {
             p.vertices[2].color = {255, 0, 0, 255};
         },
         {0, 1, 2, 2, 3, 0}},
        {"a corner not a number",
         [](Picture& p) { p.vertices[0].position.x = std::nanf(""); },
         {0, 1, 2, 2, 3, 0}},
        {"a corner far outside",
         [](Picture& p) { p.vertices[3].position.y = 1e7f; },
         {0, 1, 2, 2, 3, 0}},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, so one spoiled vertex does not carry over into the next.
        Picture p = good;
        c.spoil(p);
        EXPECT_FALSE(Ours(source.get(), p, c.indices));
    }
}

// The two formats hold red and blue in swapped positions, so a channel order fixed in the
// rasterizer would fail in one of them.
INSTANTIATE_TEST_SUITE_P(Formats, TexturedTriangles,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888),
                         [](const ::testing::TestParamInfo<Uint32>& param) {
                             // Test name suffixes may contain only letters, digits and
                             // underscores, so short names stand in for the numeric format value.
                             return param.param == SDL_PIXELFORMAT_ARGB8888 ? "ARGB" : "ABGR";
                         });

}  // namespace
}  // namespace engine
