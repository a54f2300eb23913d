/*
 * Times three ways of drawing one square picture turned by a small angle. Each benchmark builds
 * its own renderer and source texture, then gets the turned quad and the size of its box from the
 * same corner calculation. The first two keep the angle at 9.5 degrees and clear their output in
 * every iteration, so their times cover the same work. The third changes the angle in every
 * iteration and computes the corners inside the timed loop, so its time includes that calculation.
 */
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/software_pictures.h"
#include "platform/sdl/textured_triangles.h"

// A fight creature's turned picture on SDL's software renderer: its 512 x 512 picture drawn
// 380 px wide, turned a few degrees (a box of about 440 x 440), made by SDL's triangles and
// by our own rasterizer, and made by the device's pictures with the angle changing every
// time, as a wobbling creature asks for it.
namespace {

// Shared by the surface and the textures; the channel shifts given to our rasterizer must agree
// with it.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr int kSource = 512;
// Two triangles sharing the diagonal from corner 0 to corner 2, so vertices must be listed around
// the edge of the quad.
constexpr std::array<int, 6> kIndices{0, 1, 2, 2, 3, 0};

// Member order matters: the renderer draws into the surface and owns the texture's backing, and
// destruction runs in reverse, so the texture goes first and the surface last.
struct Scene {
    engine::SdlSurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, kFormat)};
    std::unique_ptr<SDL_Renderer, engine::SdlDeleter> renderer{
        SDL_CreateSoftwareRenderer(surface.get())};
    engine::SdlTexturePtr source{
        SDL_CreateTexture(renderer.get(), kFormat, SDL_TEXTUREACCESS_STREAMING, kSource, kSource)};
    Scene() {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSource) * kSource);
        for (int y = 0; y < kSource; ++y) {
            for (int x = 0; x < kSource; ++x) {
                // Squared distance from the centre, compared with squared radii to avoid a root:
                // at x = 256, y = 20 it is 55696, between 52900 and 57600, which picks 128.
                const int r = (x - 256) * (x - 256) + (y - 256) * (y - 256);
                const std::uint32_t alpha = r < 230 * 230 ? 255u : r < 240 * 240 ? 128u : 0u;
                pixels[static_cast<std::size_t>(y * kSource + x)] =
                    (alpha << 24) | static_cast<std::uint32_t>((x * 7) << 16 | (y * 3) << 8 | 90);
            }
        }
        SDL_UpdateTexture(source.get(), nullptr, pixels.data(), kSource * 4);
        // Without blending, the source's pixels replace those of the target, alpha included.
        SDL_SetTextureBlendMode(source.get(), SDL_BLENDMODE_NONE);
    }
};

// The corners of the picture turned by `degrees`, in the pixels of its box.
struct Turned {
    std::array<SDL_Vertex, 4> vertices{};
    int size = 0;
};
Turned TurnedBy(float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    constexpr float kHalf = 190.0f;
    Turned t;
    // The width of a turned square's bounding box, rounded up, plus a margin that keeps the
    // off-centre quad inside. At 9.5 degrees: 380 * 1.1513 is about 437.5, so 438 + 3 = 441.
    t.size = static_cast<int>(std::ceil(2 * kHalf * (std::abs(c) + std::abs(s)))) + 3;
    const float mid = static_cast<float>(t.size) / 2 + 0.3f;
    const std::array<std::array<float, 2>, 4> corner{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (std::size_t i = 0; i < 4; ++i) {
        const float x = corner[i][0] * kHalf;
        const float y = corner[i][1] * kHalf;
        // Y points down, so a positive angle turns the picture clockwise on screen.
        t.vertices[i] = {{mid + x * c - y * s, mid + x * s + y * c},
                         {255, 255, 255, 255},
                         {corner[i][0] < 0 ? 0.0f : 1.0f, corner[i][1] < 0 ? 0.0f : 1.0f}};
    }
    return t;
}

void BM_TurnedBySdl(benchmark::State& state) {
    Scene scene;
    const Turned t = TurnedBy(9.5f);
    engine::SdlTexturePtr target(
        SDL_CreateTexture(scene.renderer.get(), kFormat, SDL_TEXTUREACCESS_TARGET, t.size, t.size));
    for (auto _ : state) {
        SDL_SetRenderTarget(scene.renderer.get(), target.get());
        SDL_SetRenderDrawBlendMode(scene.renderer.get(), SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(scene.renderer.get(), 0, 0, 0, 0);
        SDL_RenderClear(scene.renderer.get());
        SDL_RenderGeometry(scene.renderer.get(), scene.source.get(), t.vertices.data(), 4,
                           kIndices.data(), 6);
        // SDL may queue draw commands; flushing makes the drawing happen inside the measured
        // iteration.
        SDL_RenderFlush(scene.renderer.get());
        SDL_SetRenderTarget(scene.renderer.get(), nullptr);
    }
    state.counters["box_px"] = t.size;
}

void BM_TurnedByOurs(benchmark::State& state) {
    Scene scene;
    const Turned t = TurnedBy(9.5f);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(t.size) * t.size * 4);
    void* pixels = nullptr;
    int pitch = 0;
    // Locked once, outside the timed loop; the pointer and pitch hold only until the unlock below.
    SDL_LockTexture(scene.source.get(), nullptr, &pixels, &pitch);
    // Bit positions of red, green, blue and alpha in an ARGB8888 pixel.
    const std::array<int, 4> shifts{16, 8, 0, 24};
    for (auto _ : state) {
        std::memset(out.data(), 0, out.size());
        benchmark::DoNotOptimize(engine::DrawTexturedTriangles(
            engine::ConstPixelRows{static_cast<const std::uint8_t*>(pixels), kSource, kSource,
                                   pitch},
            engine::PixelRows{out.data(), t.size, t.size, t.size * 4}, t.vertices, kIndices,
            shifts));
    }
    SDL_UnlockTexture(scene.source.get());
    state.counters["box_px"] = t.size;
}

// The device's way, a new angle every time: a new picture made and kept, an old one dropped.
void BM_TurnedPictureMade(benchmark::State& state) {
    Scene scene;
    engine::SoftwarePictures pictures(*scene.renderer, kFormat);
    float degrees = 9.5f;
    for (auto _ : state) {
        degrees += 0.7f;
        // Keeps the angle between about 7 and 12 degrees: 10.2, 10.9, 11.6, then 12.3 becomes 7.3.
        // The box size therefore varies between iterations too.
        if (degrees > 12.0f)
            degrees -= 5.0f;
        const Turned t = TurnedBy(degrees);
        benchmark::DoNotOptimize(
            pictures.Turned(1, scene.source.get(), t.vertices, kIndices, {0, 0, t.size, t.size}));
    }
}

}  // namespace

BENCHMARK(BM_TurnedBySdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnedByOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnedPictureMade)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
