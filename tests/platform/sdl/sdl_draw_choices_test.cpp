#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/asset_root.h"
#include "engine/log.h"
#include "engine/scratch_folder.h"
#include "platform/sdl/draw_culling.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/pixel_facts.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/sdl/texture_ledger.h"

// How the SDL device chooses its draws: which triangles are rectangles, what pixels allow,
// what is hidden, and that the plain ways give the pictures the triangles gave.
namespace engine {
namespace {

struct QuadCase {
    const char* name;
    std::array<Vec2, 4> at;
    std::array<Vec2, 4> uv;
    std::array<int, 6> indices;
    bool upright;
    Rect dst;
    Vec2 uv0;
    Vec2 uv1;
};

TEST(AsUprightQuad, FindsTheRectanglesTheRenderersDrawAsTriangles) {
    const std::vector<QuadCase> cases{
        {"the UI painter's corner order",
         {{{10, 20}, {50, 20}, {50, 80}, {10, 80}}},
         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
         {0, 1, 2, 2, 3, 0},
         true,
         {10, 20, 40, 60},
         {0, 0},
         {1, 1}},
        {"a world quad seen mirrored, corners a bit off from projection",
         {{{50.0004f, 20}, {10, 20.0003f}, {10, 80}, {50, 80}}},
         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
         {0, 1, 2, 0, 2, 3},
         true,
         {10, 20, 40.0004f, 60},
         {1, 0},
         {0, 1}},
        {"turned",
         {{{10, 20}, {50, 25}, {45, 85}, {5, 80}}},
         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
         {0, 1, 2, 2, 3, 0},
         false,
         {},
         {},
         {}},
        {"texture turned on an upright rectangle",
         {{{10, 20}, {50, 20}, {50, 80}, {10, 80}}},
         {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
         {0, 1, 2, 2, 3, 0},
         false,
         {},
         {},
         {}},
        {"two triangles that do not meet on a diagonal",
         {{{10, 20}, {50, 20}, {50, 80}, {10, 80}}},
         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
         {0, 1, 2, 0, 1, 3},
         false,
         {},
         {},
         {}},
    };
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<Vertex2D, 4> v{};
        for (std::size_t i = 0; i < 4; ++i)
            v[i] = {c.at[i], Color::White(), c.uv[i]};
        const std::optional<UprightQuad> quad = AsUprightQuad(v, c.indices);
        ASSERT_EQ(quad.has_value(), c.upright);
        if (!quad)
            continue;
        EXPECT_NEAR(quad->dst.x, c.dst.x, 1e-3f);
        EXPECT_NEAR(quad->dst.y, c.dst.y, 1e-3f);
        EXPECT_NEAR(quad->dst.w, c.dst.w, 1e-3f);
        EXPECT_NEAR(quad->dst.h, c.dst.h, 1e-3f);
        EXPECT_EQ(quad->uv0, c.uv0);
        EXPECT_EQ(quad->uv1, c.uv1);
    }
    // Corners of different colours are shaded, not one flat rectangle.
    std::array<Vertex2D, 4> shaded{
        Vertex2D{{0, 0}, Color::White(), {}}, Vertex2D{{9, 0}, Color::White(), {}},
        Vertex2D{{9, 9}, Color::Black(), {}}, Vertex2D{{0, 9}, Color::White(), {}}};
    const std::array<int, 6> i{0, 1, 2, 2, 3, 0};
    EXPECT_FALSE(AsUprightQuad(shaded, i));
}

TEST(VisibleParts, CutEachDrawToWhatNoLaterOpaqueDrawPaintsOver) {
    const PixelBox screen{0, 0, 100, 100};
    const PixelBox none{};
    const std::vector<CullEntry> entries{
        {screen, screen},                      // 0: a clear, all hidden by 3
        {{10, 10, 20, 20}, none},              // 1: see-through, inside 3
        {{90, 90, 120, 120}, none},            // 2: reaches past 3: its corner shows
        {{0, 0, 100, 100}, {0, 0, 100, 100}},  // 3: an opaque picture over all
        {{40, 40, 60, 60}, none},              // 4: drawn after 3, but hidden by 7
        {{50, 50, 50, 70}, none},              // 5: touches nothing
        {{80, 0, 90, 10}, none},               // 6: drawn after 3: shows
        {{30, 30, 70, 70}, {30, 30, 70, 70}},  // 7: opaque, over 4 and the middle of 3
        {{0, 0, 20, 10}, none},                // 8: hidden by 9 and 10 together
        {{0, 0, 10, 10}, {0, 0, 10, 10}},      // 9
        {{10, 0, 20, 10}, {10, 0, 20, 10}},    // 10
    };
    VisibleParts parts;
    // Found twice: what a frame before found must not stay in what the next one finds.
    parts.Find(std::vector<CullEntry>{{screen, {}}, {{5, 5, 9, 9}, {}}}, 8);
    parts.Find(entries, 8);
    ASSERT_EQ(parts.size(), entries.size());
    const std::vector<bool> shows{false, false, true,  true, false, false,
                                  true,  true,  false, true, true};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE("draw " + std::to_string(i));
        const std::span<const PixelBox> shown = parts.Of(i);
        EXPECT_EQ(!shown.empty(), shows[i]);
        // Every pixel of its bounds that no later cover hides, each in one box only.
        const PixelBox& b = entries[i].bounds;
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) {
                const PixelBox pixel{x, y, x + 1, y + 1};
                const bool hidden =
                    std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(i) + 1, entries.end(),
                                [&](const CullEntry& e) {
                                    return !e.cover.empty() && e.cover.Contains(pixel);
                                });
                const auto boxes =
                    std::count_if(shown.begin(), shown.end(),
                                  [&](const PixelBox& p) { return p.Contains(pixel); });
                ASSERT_EQ(boxes, hidden ? 0 : 1) << x << ", " << y;
            }
        }
    }
}

TEST(VisibleParts, ADrawCutIntoTooManyBoxesKeepsEveryPixelThatShows) {
    // Four small covers in a row would cut the strip below them into many boxes.
    std::vector<CullEntry> entries{{{0, 0, 100, 10}, {}}};
    for (int x = 10; x < 90; x += 20)
        entries.push_back({{x, 2, x + 5, 8}, {x, 2, x + 5, 8}});
    VisibleParts visible;
    visible.Find(entries, 6);
    const std::span<const PixelBox> parts = visible.Of(0);
    ASSERT_FALSE(parts.empty());
    EXPECT_LE(parts.size(), 6u);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 100; ++x) {
            const bool covered =
                std::any_of(entries.begin() + 1, entries.end(), [&](const auto& e) {
                    return e.cover.Contains({x, y, x + 1, y + 1});
                });
            const bool drawn = std::any_of(parts.begin(), parts.end(), [&](const PixelBox& b) {
                return b.Contains({x, y, x + 1, y + 1});
            });
            if (!covered) {
                EXPECT_TRUE(drawn) << x << ", " << y;
            }
        }
    }
}

TEST(PixelFacts, TellOpaqueSeeThroughAndOneColourPictures) {
    // 3 x 2: an opaque row, then a row with a hole at its end.
    const std::array<std::uint8_t, 24> rgba{10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255,
                                            10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 0};
    const PixelFacts facts = ReadPixelFacts(rgba.data(), 3, 2, 12);
    EXPECT_FALSE(facts.opaque);
    EXPECT_FALSE(facts.transparent);
    EXPECT_FALSE(facts.uniform);
    EXPECT_TRUE(facts.OpaqueIn(0, 0, 3, 1));
    EXPECT_TRUE(facts.OpaqueIn(0, 0, 2, 2));
    EXPECT_FALSE(facts.OpaqueIn(1, 0, 2, 2));
    EXPECT_FALSE(facts.OpaqueIn(0, 1, 3, 2));  // past the last row

    const std::array<std::uint8_t, 8> flat{19, 11, 34, 158, 19, 11, 34, 158};
    const PixelFacts dim = ReadPixelFacts(flat.data(), 2, 1, 8);
    ASSERT_TRUE(dim.uniform);
    EXPECT_EQ((*dim.uniform)[3], 158);
    EXPECT_FALSE(dim.OpaqueIn(0, 0, 1, 1));

    const std::array<std::uint8_t, 8> clear{1, 2, 3, 0, 4, 5, 6, 0};
    EXPECT_TRUE(ReadPixelFacts(clear.data(), 2, 1, 8).transparent);
    const std::array<std::uint8_t, 4> solid{1, 2, 3, 255};
    EXPECT_TRUE(ReadPixelFacts(solid.data(), 1, 1, 4).OpaqueIn(0, 0, 1, 1));
}

struct Rgba {
    int r, g, b, a;
};

// An offscreen device and a second one that draws the same things as triangles only, the
// way the device drew them before it chose plainer calls.
class DrawChoices : public ::testing::Test {
  protected:
    static constexpr int kSize = 64;

    static Rgba Pixel(SdlRenderDevice& d, int x, int y) {
        SDL_Surface* s = d.surface();
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    static bool Near(Rgba a, Rgba b, int slack) {
        return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack &&
               std::abs(a.b - b.b) <= slack && std::abs(a.a - b.a) <= slack;
    }
    // Every pixel of the two pictures within `slack`; the number that are not.
    int Differing(SdlRenderDevice& a, SdlRenderDevice& b, int slack) {
        int differing = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x)
                differing += Near(Pixel(a, x, y), Pixel(b, x, y), slack) ? 0 : 1;
        }
        return differing;
    }
    // A texture with a see-through left column and an opaque gradient elsewhere.
    static std::vector<std::uint8_t> Picture(int w, int h) {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 255 / w),
                                         static_cast<std::uint8_t>(y * 255 / h), 90,
                                         static_cast<std::uint8_t>(x == 0 ? 60 : 255)});
            }
        }
        return rgba;
    }

    std::unique_ptr<SdlRenderDevice> device =
        SdlRenderDevice::Offscreen(kSize, kSize, Framing::Whole);
};

TEST_F(DrawChoices, HiddenAndSeeThroughDrawsAreNotMadeAndThePictureIsTheSame) {
    device->Clear(Color::White());
    device->FillRect({5, 5, 10, 10}, Color::Hex(0xFF0000));                    // hidden below
    device->FillRect({0, 0, 64, 64}, Color::Hex(0x00FF00, 0));                 // see-through
    device->FillRect({-100, -100, 10, 10}, Color::Hex(0x0000FF));              // off the output
    device->DrawImage(nullptr, {0, 0, 64, 64}, {}, {}, Color::Hex(0x336699));  // over all
    device->FillRect({20, 20, 8, 8}, Color::Hex(0xFFFFFF, 0.5f));
    device->Present();
    EXPECT_EQ(device->drawsLastFlush(), 2);
    EXPECT_TRUE(Near(Pixel(*device, 2, 2), {0x33, 0x66, 0x99, 255}, 0));
    EXPECT_TRUE(Near(Pixel(*device, 22, 22), {0x99, 0xB2, 0xCC, 255}, 2));
}

TEST_F(DrawChoices, CopiesFillsAndMirrorsGiveThePicturesTheTrianglesGave) {
    auto triangles = SdlRenderDevice::Offscreen(kSize, kSize, Framing::Whole);
    const std::vector<std::uint8_t> rgba = Picture(16, 8);
    const auto ours = device->CreateTexture(16, 8, rgba.data());
    const auto theirs = triangles->CreateTexture(16, 8, rgba.data());
    const std::array<int, 3> first{0, 1, 2};
    const std::array<int, 3> second{2, 3, 0};
    // Drawn as two separate triangles, SDL cannot take them for a rectangle.
    const auto asTriangles = [&](const Texture* t, Rect r, Vec2 uv0, Vec2 uv1, Color tint) {
        const std::array<Vertex2D, 4> v{Vertex2D{{r.x, r.y}, tint, uv0},
                                        Vertex2D{{r.x + r.w, r.y}, tint, {uv1.x, uv0.y}},
                                        Vertex2D{{r.x + r.w, r.y + r.h}, tint, uv1},
                                        Vertex2D{{r.x, r.y + r.h}, tint, {uv0.x, uv1.y}}};
        triangles->DrawGeometry(t, v, first);
        triangles->DrawGeometry(t, v, second);
    };
    struct Draw {
        const char* name;
        Rect at;
        Vec2 uv0;
        Vec2 uv1;
        Color tint;
    };
    const std::vector<Draw> draws{
        {"at its own size", {2, 2, 16, 8}, {0, 0}, {1, 1}, Color::White()},
        {"stretched", {20, 2, 40, 20}, {0, 0}, {1, 1}, Color::White()},
        {"mirrored", {2, 30, 32, 16}, {1, 0}, {0, 1}, Color::White()},
        {"tinted and half see-through",
         {36, 30, 24, 24},
         {0, 0},
         {1, 1},
         Color{1, 0.5f, 0.25f, 0.5f}},
        {"past the output", {-40, 50, 200, 40}, {0, 0}, {1, 1}, Color::White()},
    };
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.name);
        device->Clear(Color::Hex(0x202020));
        triangles->Clear(Color::Hex(0x202020));
        device->DrawImage(ours.get(), d.at, d.uv0, d.uv1, d.tint);
        asTriangles(theirs.get(), d.at, d.uv0, d.uv1, d.tint);
        // Copies filter between texels as triangles do not: alike, not byte for byte.
        EXPECT_LE(Differing(*device, *triangles, 40), kSize);
        EXPECT_EQ(Differing(*device, *triangles, 90), 0);
    }

    // A flat, half see-through rectangle (drawn from flat tiles, not as a blended fill).
    device->Clear(Color::White());
    triangles->Clear(Color::White());
    device->FillRect({8, 8, 300, 48}, Color::Hex(0x130B22, 0.62f));
    asTriangles(nullptr, {8, 8, 300, 48}, {}, {}, Color::Hex(0x130B22, 0.62f));
    EXPECT_EQ(Differing(*device, *triangles, 2), 0);
    EXPECT_TRUE(Near(Pixel(*device, 30, 30), {109, 104, 118, 255}, 2));
    EXPECT_TRUE(Near(Pixel(*device, 4, 4), {255, 255, 255, 255}, 0));
}

TEST_F(DrawChoices, APictureDroppedBeforeTheFrameIsShownIsStillDrawn) {
    const std::array<std::uint8_t, 4> red{255, 0, 0, 255};
    device->Clear(Color::White());
    auto texture = device->CreateTexture(1, 1, red.data());
    device->DrawImage(texture.get(), {0, 0, 64, 64}, {0, 0}, {1, 1}, Color::White());
    texture.reset();  // a text line can go from its cache in the same frame
    device->Present();
    EXPECT_TRUE(Near(Pixel(*device, 10, 10), {255, 0, 0, 255}, 0));
}

// A picture file is read when it is first drawn, not when it is loaded, nor when it is drawn
// off the output; one that turns out unreadable logs once and draws nothing.
TEST_F(DrawChoices, PictureFilesAreDecodedWhenFirstDrawn) {
    const auto loaded = device->LoadTexture(engine::AssetPath("UI/env_0.png"));
    const auto* picture = dynamic_cast<const SdlTexture*>(loaded.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 750);  // from the file's header
    EXPECT_EQ(picture->height(), 1334);
    EXPECT_FALSE(picture->decoded());
    device->Clear(Color::White());
    device->DrawImage(picture, {200, 0, 64, 64}, {0, 0}, {1, 1}, Color::White());
    device->Present();
    EXPECT_FALSE(picture->decoded());
    device->DrawImage(picture, {0, 0, 64, 64}, {0, 0}, {1, 1}, Color::White());
    device->Present();
    EXPECT_TRUE(picture->decoded());
    EXPECT_EQ(device->drawsLastFlush(), 1);  // opaque over all: the clear is not drawn

    ScratchFolder folder;
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0dIHDR\0\0\0\x08\0\0\0\x08", 16) + "damaged";
    folder.Write("broken.png", png);
    const auto broken = device->LoadTexture((folder.path() / "broken.png").string());
    ASSERT_NE(broken, nullptr);
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        device->Clear(Color::White());
        device->DrawImage(broken.get(), {0, 0, 64, 64}, {0, 0}, {1, 1}, Color::White());
        device->Present();
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("broken.png"), std::string::npos);
    EXPECT_TRUE(Near(Pixel(*device, 10, 10), {255, 255, 255, 255}, 0));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(PictureCache, KeepsWithinItsBytesDroppingTheLeastRecentlyUsed) {
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    std::shared_ptr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()), SdlDeleter{});
    const auto texture = [&] {
        return std::shared_ptr<SDL_Texture>(
            SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1,
                              1),
            SdlDeleter{});
    };
    PictureCache cache(1000);  // two 10 x 10 pictures fit, three do not
    ASSERT_NE(cache.Keep("a", texture(), 10, 10), nullptr);
    ASSERT_NE(cache.Keep("b", texture(), 10, 10), nullptr);
    ASSERT_NE(cache.Find("a"), nullptr);  // now "b" is the least recently used
    ASSERT_NE(cache.Keep("c", texture(), 10, 10), nullptr);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_NE(cache.Find("a"), nullptr);
    EXPECT_NE(cache.Find("c"), nullptr);
    EXPECT_EQ(cache.bytes(), 800u);

    // Bigger than the whole budget: not kept, and nothing else dropped for it.
    EXPECT_EQ(cache.Keep("huge", texture(), 20, 20), nullptr);
    EXPECT_EQ(cache.size(), 2u);
    // Made again under a known key: replaced, its bytes counted once.
    ASSERT_NE(cache.Keep("a", texture(), 5, 5), nullptr);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.bytes(), 500u);
    EXPECT_EQ(cache.Find("a")->width, 5);
    // A part of a bigger picture counts as the whole.
    ASSERT_NE(cache.Keep("a", texture(), 5, 5, {}, 400), nullptr);
    EXPECT_EQ(cache.bytes(), 800u);
    EXPECT_EQ(cache.heldBytes(), 500u);
    // Counted as its own 100 bytes, "c" would stay.
    ASSERT_NE(cache.Keep("d", texture(), 10, 10), nullptr);
    EXPECT_EQ(cache.Find("c"), nullptr);
    EXPECT_NE(cache.Find("a"), nullptr);
    EXPECT_EQ(cache.bytes(), 800u);
    EXPECT_EQ(cache.heldBytes(), 500u);
}

// What SDL's software renderer draws by itself, for comparison.
class BareSdl {
  public:
    explicit BareSdl(int size)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get()), SdlDeleter{}) {}
    SDL_Texture* Texture(int w, int h, const std::vector<std::uint8_t>& rgba) {
        textures_.emplace_back(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_STATIC, w, h));
        SDL_Texture* t = textures_.back().get();
        SDL_UpdateTexture(t, nullptr, rgba.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }
    SDL_Renderer* renderer() { return renderer_.get(); }
    const std::uint8_t* At(int x, int y) {
        SDL_RenderFlush(renderer_.get());
        return static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    }

  private:
    SdlSurfacePtr surface_;
    std::shared_ptr<SDL_Renderer> renderer_;
    std::vector<SdlTexturePtr> textures_;
};

class PreparedPictures : public DrawChoices {
  protected:
    // The most any channel of the device's picture is off SDL's own.
    int Worst(BareSdl& bare) {
        int worst = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const Rgba ours = Pixel(*device, x, y);
                const std::uint8_t* theirs = bare.At(x, y);
                worst = std::max({worst, std::abs(ours.r - theirs[0]), std::abs(ours.g - theirs[1]),
                                  std::abs(ours.b - theirs[2]), std::abs(ours.a - theirs[3])});
            }
        }
        return worst;
    }
    const PictureCache& cache() { return device->softwarePictures()->cache(); }
};

// A picture asked for at one size in several frames in a row is scaled once and copied from
// then on, with the pixels SDL scales it to.
TEST_F(PreparedPictures, AScaledPictureIsMadeOnceWithThePixelsSdlScalesItTo) {
    constexpr int kAsks = SoftwarePictures::kAsksBeforeMaking;
    const std::vector<std::uint8_t> rgba = Picture(16, 8);
    const auto texture = device->CreateTexture(16, 8, rgba.data());
    BareSdl bare(kSize);
    SDL_Texture* theirs = bare.Texture(16, 8, rgba);
    SDL_SetRenderDrawColor(bare.renderer(), 0x20, 0x20, 0x20, 255);
    SDL_RenderClear(bare.renderer());
    const SDL_Rect at{5, 7, 40, 30};
    SDL_RenderCopy(bare.renderer(), theirs, nullptr, &at);
    const auto draw = [&](float width) {
        device->Clear(Color::Hex(0x202020));
        device->DrawImage(texture.get(), {5, 7, width, 30}, {0, 0}, {1, 1}, Color::White());
        device->Present();
    };
    for (int frame = 0; frame <= kAsks; ++frame) {
        SCOPED_TRACE(frame);
        draw(40);
        EXPECT_EQ(Worst(bare), 0);
        EXPECT_EQ(cache().size(), frame + 1 < kAsks ? 0u : 1u);
    }
    // A slow zoom: each size held for a frame fewer than it takes, none is made.
    for (const float width : {41.0f, 42.0f, 43.0f}) {
        for (int frame = 1; frame < kAsks; ++frame)
            draw(width);
    }
    EXPECT_EQ(cache().size(), 1u);
    // Held long enough, another size is another picture.
    for (int frame = 1; frame <= kAsks; ++frame)
        draw(44);
    EXPECT_EQ(cache().size(), 2u);
}

// A picture zoomed past the output is made only where it shows when it is copied
// unblended, made again in place when it moves, and whole once less of it shows; a
// see-through one is made whole (its opaque middle is the whole picture's). Where it shows it has
// the pixels SDL gives the whole picture, the frame it is made and the frames after, moved or not.
TEST_F(PreparedPictures, APictureZoomedPastTheOutputIsMadeOnlyWhereItShows) {
    const Rect at{-21, -13, 3 * kSize / 2, 2 * kSize};
    const std::size_t whole = TextureLedger::BytesOf(3 * kSize / 2, 2 * kSize);
    struct Case {
        const char* name;
        bool seeThrough;
        float dx;           // where it is drawn after it is made
        std::size_t bytes;  // held
    };
    const std::vector<Case> cases{
        {"opaque, held still", false, 0, TextureLedger::BytesOf(kSize, kSize)},
        {"opaque, moved a pixel: scaled again into its picture", false, 1,
         TextureLedger::BytesOf(kSize, kSize)},
        {"opaque, moved so that less of it shows", false, 30, whole},
        {"see-through", true, 0, whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device = SdlRenderDevice::Offscreen(kSize, kSize, Framing::Whole);
        std::vector<std::uint8_t> rgba = Picture(16, 12);
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = c.seeThrough ? static_cast<std::uint8_t>(40 + i % 200) : 255;
        const auto texture = device->CreateTexture(16, 12, rgba.data());
        BareSdl bare(kSize);
        SDL_Texture* theirs = bare.Texture(16, 12, rgba);
        const auto draw = [&](float dx) {
            device->Clear(Color::Hex(0x204060));
            device->DrawImage(texture.get(), {at.x + dx, at.y, at.w, at.h}, {0, 0}, {1, 1},
                              Color::White());
            device->Present();
            SDL_SetRenderDrawColor(bare.renderer(), 0x20, 0x40, 0x60, 255);
            SDL_RenderClear(bare.renderer());
            const SDL_Rect sdlAt{static_cast<int>(at.x + dx), static_cast<int>(at.y),
                                 static_cast<int>(at.w), static_cast<int>(at.h)};
            SDL_RenderCopy(bare.renderer(), theirs, nullptr, &sdlAt);
        };
        for (int frame = 1; frame <= SoftwarePictures::kAsksBeforeMaking; ++frame)
            draw(0);
        ASSERT_EQ(cache().size(), 1u);
        EXPECT_EQ(Worst(bare), 0) << "made";
        draw(c.dx);
        EXPECT_EQ(Worst(bare), 0) << "drawn again";
        EXPECT_EQ(cache().size(), 1u);
        EXPECT_EQ(cache().heldBytes(), c.bytes);
        EXPECT_EQ(cache().bytes(), whole) << "counted as the whole";
    }
}

// A picture scaled while drawing (its size not held long enough to be made) has the pixels
// SDL scales it to, though only what shows of it is scaled. SDL scales a see-through picture
// whole without blending, then blends it under the clip; an opaque one it scales straight
// onto the output, from texels cropped to the clip.
TEST_F(PreparedPictures, APictureScaledWhileDrawingHasSdlsPixelsWhereItShows) {
    struct Case {
        const char* name;
        bool seeThrough;
        Rect at;
        std::optional<Rect> cover;  // an opaque fill drawn over it
        std::optional<Rect> clip;
    };
    const std::vector<Case> cases{
        {"opaque, a fill over its middle", false, {3, 5, 50, 41}, Rect{10, 10, 20, 20}, {}},
        {"opaque, clipped", false, {2, 4, 53, 47}, {}, Rect{10, 8, 30, 25}},
        {"see-through", true, {2, 3, 57, 45}, {}, {}},
        {"see-through, clipped, a fill over part",
         true,
         {1, 2, 59, 55},
         Rect{30, 30, 40, 40},
         Rect{10, 8, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> rgba = Picture(16, 12);
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = c.seeThrough ? static_cast<std::uint8_t>(40 + i % 200) : 255;
        const auto texture = device->CreateTexture(16, 12, rgba.data());
        device->Clear(Color::Hex(0x204060));
        if (c.clip)
            device->SetClipRect(c.clip);
        device->DrawImage(texture.get(), c.at, {0, 0}, {1, 1}, Color::White());
        device->SetClipRect(std::nullopt);
        if (c.cover)
            device->FillRect(*c.cover, Color::Hex(0xC08020));
        device->Present();

        BareSdl bare(kSize);
        SDL_Texture* theirs = bare.Texture(16, 12, rgba);
        SDL_Renderer* r = bare.renderer();
        SDL_SetRenderDrawColor(r, 0x20, 0x40, 0x60, 255);
        SDL_RenderClear(r);
        const SDL_Rect at{static_cast<int>(c.at.x), static_cast<int>(c.at.y),
                          static_cast<int>(c.at.w), static_cast<int>(c.at.h)};
        const auto sdlRect = [](const Rect& b) {
            return SDL_Rect{static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w),
                            static_cast<int>(b.h)};
        };
        SDL_SetTextureBlendMode(theirs, SDL_BLENDMODE_NONE);
        SDL_Texture* scaled =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, at.w, at.h);
        SDL_SetRenderTarget(r, scaled);
        SDL_RenderCopy(r, theirs, nullptr, nullptr);
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
        if (c.clip) {
            const SDL_Rect clip = sdlRect(*c.clip);
            SDL_RenderSetClipRect(r, &clip);
        }
        if (c.seeThrough)
            SDL_RenderCopy(r, scaled, nullptr, &at);
        else
            SDL_RenderCopy(r, theirs, nullptr, &at);
        SDL_RenderSetClipRect(r, nullptr);
        if (c.cover) {
            const SDL_Rect cover = sdlRect(*c.cover);
            SDL_SetRenderDrawColor(r, 0xC0, 0x80, 0x20, 255);
            SDL_RenderFillRect(r, &cover);
        }
        SDL_DestroyTexture(scaled);
        EXPECT_EQ(Worst(bare), 0);
        EXPECT_EQ(cache().size(), 0u);
    }
}

// A turned picture is rasterized once without blending and then blended as a copy: the
// pixels of SDL's blended triangles, but for the rounding of its faster blend.
TEST_F(PreparedPictures, ATurnedPictureLooksAsSdlsOwnTrianglesAndIsMadeAgainOnlyWhenItChanges) {
    std::vector<std::uint8_t> rgba = Picture(16, 16);
    for (std::size_t i = 3; i < rgba.size(); i += 16)
        rgba[i] = 128;  // half see-through stripes
    const auto texture = device->CreateTexture(16, 16, rgba.data());
    BareSdl bare(kSize);
    SDL_Texture* theirs = bare.Texture(16, 16, rgba);
    const auto turned = [](float dx) {
        return std::array<Vertex2D, 4>{Vertex2D{{10 + dx, 20}, Color::White(), {0, 0}},
                                       Vertex2D{{40 + dx, 8.5f}, Color::White(), {1, 0}},
                                       Vertex2D{{52.3f + dx, 40}, Color::White(), {1, 1}},
                                       Vertex2D{{21 + dx, 52}, Color::White(), {0, 1}}};
    };
    const std::array<int, 6> indices{0, 1, 2, 2, 3, 0};
    struct Case {
        const char* name;
        float dx;
        std::size_t kept;
    };
    for (const Case& c :
         std::vector<Case>{{"first drawn", 0, 1},
                           {"held still", 0, 1},
                           {"moved by a fraction", 0.25f, 2},
                           {"moved on by whole pixels: the same picture", 3.25f, 2}}) {
        SCOPED_TRACE(c.name);
        const auto v = turned(c.dx);
        device->Clear(Color::Hex(0x306090));
        device->DrawGeometry(texture.get(), v, indices);
        device->Present();
        std::vector<SDL_Vertex> sv;
        for (const Vertex2D& p : v)
            sv.push_back({{p.position.x, p.position.y}, {255, 255, 255, 255}, {p.uv.x, p.uv.y}});
        SDL_SetRenderDrawColor(bare.renderer(), 0x30, 0x60, 0x90, 255);
        SDL_RenderClear(bare.renderer());
        SDL_RenderGeometry(bare.renderer(), theirs, sv.data(), 4, indices.data(), 6);
        EXPECT_LE(Worst(bare), 2);
        EXPECT_EQ(device->softwarePictures()->turnedCache().size(), c.kept);
    }
}

// A prepared picture's opaque middle is copied without blending and hides what is under it;
// the pixels stay SDL's own.
TEST_F(PreparedPictures, AScaledPicturesOpaqueMiddleHidesWhatIsUnderIt) {
    std::vector<std::uint8_t> rgba = Picture(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool rim = x < 2 || y < 2 || x > 13 || y > 13;
            rgba[static_cast<std::size_t>(y * 16 + x) * 4 + 3] = rim ? 100 : 255;
        }
    }
    const auto texture = device->CreateTexture(16, 16, rgba.data());
    BareSdl bare(kSize);
    SDL_Texture* theirs = bare.Texture(16, 16, rgba);
    const SDL_Rect at{4, 4, 48, 48};
    SDL_SetRenderDrawColor(bare.renderer(), 0x20, 0x20, 0x20, 255);
    SDL_RenderClear(bare.renderer());
    SDL_RenderCopy(bare.renderer(), theirs, nullptr, &at);
    int draws = 0;
    // Made once the size holds, its opaque middle read when it is next drawn.
    for (int frame = 0; frame <= SoftwarePictures::kAsksBeforeMaking; ++frame) {
        device->Clear(Color::Hex(0x202020));
        device->FillRect({20, 20, 10, 10}, Color::Hex(0xFF0000));  // under the middle
        device->DrawImage(texture.get(), {4, 4, 48, 48}, {0, 0}, {1, 1}, Color::White());
        device->Present();
        draws = device->drawsLastFlush();
    }
    EXPECT_EQ(Worst(bare), 0);
    EXPECT_EQ(draws, 2);  // the clear and the picture
}

// Too big to keep a scaled copy of: drawn the old way, and nothing is kept.
TEST_F(PreparedPictures, APictureTooBigToKeepScaledIsStillDrawn) {
    // Not one colour (that would be a fill).
    const std::array<std::uint8_t, 16> rgba{201, 10, 10, 255, 200, 10, 10, 255,
                                            200, 10, 10, 255, 200, 10, 10, 255};
    const auto texture = device->CreateTexture(2, 2, rgba.data());
    for (int frame = 0; frame < 2; ++frame) {
        device->Clear(Color::White());
        device->DrawImage(texture.get(), {-3000, -3000, 6000, 6000}, {0, 0}, {1, 1},
                          Color::White());
        device->Present();
        EXPECT_TRUE(Near(Pixel(*device, 30, 30), {200, 10, 10, 255}, 1));
        EXPECT_EQ(cache().size(), 0u);
    }
}

}  // namespace
}  // namespace engine
