/*
 * Turns a recorded list of draw calls into a short list of parts that SDL's software renderer can
 * replay into a surface in memory. All the preparation happens in the constructor: Add turns calls
 * into items in drawing order, Cut walks the items from the top down and writes the visible parts,
 * and ChooseCheapest times whole frames to settle the open choices. Draw then only replays the
 * parts. Parts refer to textures and items the object keeps, so items_ must not change once the
 * parts exist.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "bench/render_scenes.h"
#include "platform/sdl/draw_culling.h"
#include "platform/sdl/pixel_facts.h"

// The picture of a frame drawn by a bare SDL program the cheapest way SDL allows: the floor
// the game's renderer is measured against. It reads what the frame shows from the game once
// (which pictures, where, in which tint, mirrored or turned, in which order) and prepares
// every picture as it will be seen: cut to the texels shown, tinted, mirrored, scaled to its
// size on the screen and turned, each once. A frame is then only 1:1 copies of those
// pictures and rectangle fills: opaque ones unblended, a picture's opaque middle copied
// unblended and only its rim blended, every copy and fill cut to the parts no later opaque
// draw paints over, the dim drawn whichever way it measured cheapest. Flat meshes are drawn
// as triangles or as a prepared picture, whichever measured cheaper.
class BarePicture {
  public:
    // The three steps depend on each other: Cut needs the complete item list to know what lies on
    // top, and ChooseCheapest needs the parts and hidden flags Cut leaves behind.
    BarePicture(const std::vector<RecordedCall>& calls, const RecordingDevice& sources) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        // The clip outlives a single call: Add changes it on Clip and Clear calls, and the draws
        // that follow are cut to it.
        std::optional<Box> clip;
        for (const RecordedCall& c : calls)
            Add(c, sources, clip);
        Cut();
        ChooseCheapest();
    }
    // Textures go before the renderer they belong to, and the surface goes last because the
    // renderer draws into it. Dim tiles are in owned_ as well, so dimTiles_ needs no pass of its
    // own. A source may be null, which SDL_FreeSurface accepts.
    ~BarePicture() {
        for (SDL_Texture* t : owned_)
            SDL_DestroyTexture(t);
        for (auto& [key, s] : sources_)
            SDL_FreeSurface(s);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // A copy would free the same SDL objects twice, and its triangle parts would still point into
    // the other object's items_.
    BarePicture(const BarePicture&) = delete;
    BarePicture& operator=(const BarePicture&) = delete;

    void Draw() {
        for (const Part& p : parts_)
            DrawPart(p);
        // SDL may queue draw commands. The flush makes the pixels land in the surface now, and
        // makes TimeDraw measure the drawing rather than the queueing.
        SDL_RenderFlush(renderer_);
    }
    // Stays owned by this object; callers must not free it or use it after the object is gone.
    SDL_Surface* surface() const { return surface_; }
    // Counts parts, not SDL calls. A dim over the full 750 x 1334 drawn with 256-pixel tiles is
    // one part but 3 x 6 = 18 copies.
    int draws() const { return static_cast<int>(parts_.size()); }

  private:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 1334;

    // Half-open: x1 and y1 lie just past the last pixel, so two boxes that share an edge do not
    // overlap.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        // Boxes that do not meet give an inverted result rather than a zero one: 0..10 and 20..30
        // give x0 = 20, x1 = 10. Test it with empty() before using its size.
        Box And(const Box& b) const {
            return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
        }
        bool Holds(const Box& b) const {
            return x0 <= b.x0 && y0 <= b.y0 && x1 >= b.x1 && y1 >= b.y1;
        }
        long long area() const { return empty() ? 0 : 1LL * (x1 - x0) * (y1 - y0); }
        SDL_Rect rect() const { return {x0, y0, x1 - x0, y1 - y0}; }
    };
    // What `a` keeps outside `b`: up to four boxes.
    static void Subtract(const Box& a, const Box& b, std::vector<Box>& out) {
        std::vector<engine::PixelBox> kept;
        engine::SubtractBox({a.x0, a.y0, a.x1, a.y1}, {b.x0, b.y0, b.x1, b.y1}, kept);
        // Results are appended and `out` is not cleared, so a caller can gather the remains of
        // several boxes in one list.
        for (const engine::PixelBox& k : kept)
            out.push_back({k.x0, k.y0, k.x1, k.y1});
    }

    // Fill is opaque and Dim is translucent. A baked mesh enters items_ as a Picture that may
    // carry its triangles along.
    enum class Kind { Fill, Dim, Picture, Mesh };
    // One thing the frame shows, as the bare program holds it.
    struct Item {
        Kind kind = Kind::Fill;
        SDL_Color color{};
        SDL_Texture* picture = nullptr;        // at its size on the screen
        SDL_Texture* pictureOpaque = nullptr;  // the same, drawn without blending
        Box at;                                // where the picture's (0, 0) lands, and its size
        Box seen;                              // screen and clip
        // This is what Cut lets hide the items below. It stays empty for a dim, which therefore
        // hides nothing.
        Box core;                              // opaque in the picture, in screen pixels
        std::optional<SDL_Rect> clip;          // meshes only
        std::vector<SDL_Vertex> vertices;      // meshes only
        std::vector<int> indices;
        // Decides the blend mode when the item is drawn as triangles; PartsOf goes by kind and
        // core instead.
        bool blend = true;
    };
    enum class How { Fill, BlendFill, Copy, Triangles };
    // For a copy, src is in the texture's pixels and dst in screen pixels, both of the same size,
    // so nothing is scaled while drawing.
    struct Part {
        How how = How::Fill;
        SDL_Color color{};
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_Rect dst{};
        // Points into items_, which must therefore not grow or move after ChooseCheapest has set
        // it.
        const Item* mesh = nullptr;
    };

    // Out-of-range values are clamped before scaling, and halves round up: 0.5 becomes 127.5 and
    // then 128.
    static Uint8 Byte(float f) {
        return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
    }
    static SDL_Color Sdl(engine::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
    // The product is computed as int, so it cannot overflow a byte, and the division truncates:
    // 200 * 128 / 255 gives 100. A factor of 255 leaves the value as it was.
    static Uint8 Mul(Uint8 a, Uint8 b) { return static_cast<Uint8>(a * b / 255); }

    // Each texture is loaded once and cached by its address, a null result included. The surface
    // belongs to sources_, so callers must not free it.
    SDL_Surface* SourceOf(const engine::Texture* t, const RecordingDevice& sources) {
        if (auto it = sources_.find(t); it != sources_.end())
            return it->second;
        const TextureSource* from = sources.SourceOf(t);
        SDL_Surface* picture = nullptr;
        if (from && !from->path.empty()) {
            SDL_Surface* loaded = IMG_Load(from->path.c_str());
            // RGBA32 puts the bytes in memory as R, G, B, A on any machine, which the byte loops
            // in AddImage rely on.
            picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        } else if (from) {
            picture = SDL_CreateRGBSurfaceWithFormat(0, from->width, from->height, 32,
                                                     SDL_PIXELFORMAT_RGBA32);
            // Copied row by row because the surface may pad its rows, while the source's rows are
            // packed at width * 4 bytes.
            for (int y = 0; y < from->height; ++y)
                std::memcpy(static_cast<std::uint8_t*>(picture->pixels) + y * picture->pitch,
                            from->rgba.data() + static_cast<std::size_t>(y) * from->width * 4,
                            static_cast<std::size_t>(from->width) * 4);
        }
        sources_[t] = picture;
        return picture;
    }
    static std::uint8_t* Row(SDL_Surface* s, int y) {
        return static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    }

    Box Seen(const std::optional<Box>& clip) const {
        const Box screen{0, 0, kWidth, kHeight};
        return clip ? screen.And(*clip) : screen;
    }

    void AddFill(engine::Rect r, SDL_Color c, const std::optional<Box>& clip) {
        // A fully transparent fill changes no pixel, so it is not kept.
        if (c.a == 0)
            return;
        Item d;
        d.kind = c.a == 255 ? Kind::Fill : Kind::Dim;
        d.color = c;
        // Position and size are cut to whole pixels separately: x = 10.7 with w = 20.9 covers 10
        // to 30, not 31.
        const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
        d.at = {x, y, x + static_cast<int>(r.w), y + static_cast<int>(r.h)};
        d.seen = d.at.And(Seen(clip));
        d.blend = c.a != 255;
        d.core = d.blend ? Box{} : d.seen;
        if (!d.seen.empty())
            items_.push_back(std::move(d));
    }

    // The picture made once as it shows: the texels shown, tinted, mirrored and scaled with
    // the linear filter to its size on the screen.
    void AddImage(const engine::Texture* texture, engine::Rect r, engine::Vec2 uv0,
                  engine::Vec2 uv1, engine::Color tint, const RecordingDevice& sources,
                  const std::optional<Box>& clip) {
        const SDL_Color c = Sdl(tint);
        // Without a texture the draw is a plain rectangle in the tint colour.
        if (!texture) {
            AddFill(r, c, clip);
            return;
        }
        SDL_Surface* from = SourceOf(texture, sources);
        if (!from || c.a == 0)
            return;
        // Reversed texture coordinates mean a mirrored picture. The flags remember that, and the
        // swap gives the code below an ascending range.
        const bool across = uv1.x < uv0.x, upDown = uv1.y < uv0.y;
        if (across)
            std::swap(uv0.x, uv1.x);
        if (upDown)
            std::swap(uv0.y, uv1.y);
        // Turns a range of texture coordinates into a first texel and a count: 0.25 to 0.75 of 64
        // texels gives first 16 and count 32. The count is limited so that the range ends inside
        // the picture.
        const auto texels = [](float a, float b, int size) {
            const int first = static_cast<int>(a * static_cast<float>(size));
            const int count =
                static_cast<int>(b * static_cast<float>(size) - static_cast<float>(first));
            return std::pair{std::max(0, first), std::min(count, size - std::max(0, first))};
        };
        auto [sx, sw] = texels(uv0.x, uv1.x, from->w);
        auto [sy, sh] = texels(uv0.y, uv1.y, from->h);
        const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
        const int w = static_cast<int>(r.w), h = static_cast<int>(r.h);
        if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0)
            return;
        // Tinted and mirrored whole, then the texels shown scaled from it (the filter reads
        // the texels around the cut too).
        SDL_Surface* turned =
            SDL_CreateRGBSurfaceWithFormat(0, from->w, from->h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int row = 0; row < from->h; ++row) {
            const std::uint8_t* s = Row(from, upDown ? from->h - 1 - row : row);
            std::uint8_t* o = Row(turned, row);
            for (int col = 0; col < from->w; ++col) {
                // When mirrored, output column 0 of a 64-wide picture reads source column 63.
                const std::uint8_t* p = s + (across ? from->w - 1 - col : col) * 4;
                o[col * 4 + 0] = Mul(p[0], c.r);
                o[col * 4 + 1] = Mul(p[1], c.g);
                o[col * 4 + 2] = Mul(p[2], c.b);
                o[col * 4 + 3] = Mul(p[3], c.a);
            }
        }
        // The cut was worked out on the unmirrored source, so it moves to the other side with the
        // pixels: texels 0 to 16 of 64 become 48 to 64.
        if (across)
            sx = from->w - sx - sw;
        if (upDown)
            sy = from->h - sy - sh;
        SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        const SDL_Rect src{sx, sy, sw, sh};
        if (sw == w && sh == h) {
            // A surface with alpha blends by default. Blended onto the empty target, a
            // half-transparent pixel would have its colour darkened here and again when the
            // picture is drawn.
            SDL_SetSurfaceBlendMode(turned, SDL_BLENDMODE_NONE);
            SDL_Rect to{0, 0, w, h};
            SDL_BlitSurface(turned, &src, sized, &to);
        } else {
            SDL_SoftStretchLinear(turned, &src, sized, nullptr);
        }
        SDL_FreeSurface(turned);
        // The surface is handed over with this call: AddPicture frees it on every path.
        AddPicture(sized, x, y, clip);
    }

    // A finished picture placed with its (0, 0) at x, y.
    void AddPicture(SDL_Surface* sized, int x, int y, const std::optional<Box>& clip) {
        Item d;
        d.kind = Kind::Picture;
        d.at = {x, y, x + sized->w, y + sized->h};
        d.seen = d.at.And(Seen(clip));
        if (d.seen.empty()) {
            SDL_FreeSurface(sized);
            return;
        }
        const Box core = LargestOpaqueBox(sized);
        // The opaque box is found in the picture's own pixels, so it is moved to the screen
        // position and cut to the seen part before it may cover anything.
        d.core = Box{core.x0 + x, core.y0 + y, core.x1 + x, core.y1 + y}.And(d.seen);
        bool anyShows = false;
        // Stops at the first pixel with any alpha. A picture that has none is dropped and costs no
        // part.
        for (int row = 0; row < sized->h && !anyShows; ++row) {
            const std::uint8_t* p = Row(sized, row);
            for (int col = 0; col < sized->w && !anyShows; ++col)
                anyShows = p[col * 4 + 3] != 0;
        }
        if (anyShows) {
            // No blending is needed only if the opaque box fills the whole seen area.
            d.blend = !(d.core.x0 == d.seen.x0 && d.core.y0 == d.seen.y0 &&
                        d.core.x1 == d.seen.x1 && d.core.y1 == d.seen.y1);
            // The blend mode belongs to the texture, so the same pixels are kept in two textures
            // and a part picks one without changing state. Both hold copies, which is why the
            // surface can be freed below.
            d.picture = Texture(sized, SDL_BLENDMODE_BLEND);
            d.pictureOpaque = Texture(sized, SDL_BLENDMODE_NONE);
            items_.push_back(std::move(d));
        }
        SDL_FreeSurface(sized);
    }

    // The texture is noted in owned_ and destroyed with the object, so callers only borrow it.
    SDL_Texture* Texture(SDL_Surface* s, SDL_BlendMode mode) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_SetTextureBlendMode(t, mode);
        owned_.push_back(t);
        return t;
    }

    static Box LargestOpaqueBox(SDL_Surface* s) {
        const engine::PixelBox b = engine::LargestOpaqueBox(
            static_cast<const std::uint8_t*>(s->pixels), s->w, s->h, s->pitch);
        return {b.x0, b.y0, b.x1, b.y1};
    }

    // Four corners of one colour on an upright rectangle, the texture upright on it.
    static bool Upright(const RecordedCall& c, engine::Rect& r, engine::Vec2& uv0,
                        engine::Vec2& uv1) {
        if (c.vertices.size() != 4 || c.indices.size() != 6)
            return false;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const auto& v : c.vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        const auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
        int found = 0;
        for (const auto& v : c.vertices) {
            const bool left = near(v.position.x, x0), top = near(v.position.y, y0);
            // Each vertex must sit on a corner of the bounds and share the first one's colour. A
            // square standing on its tip fails, as its top vertex is halfway between left and
            // right.
            if ((!left && !near(v.position.x, x1)) || (!top && !near(v.position.y, y1)) ||
                !(v.color == c.vertices[0].color))
                return false;
            if (left && top)
                uv0 = v.uv;
            if (!left && !top)
                uv1 = v.uv;
            // One bit for each corner: 1 top left, 2 top right, 4 bottom left, 8 bottom right.
            // Only four different corners add up to 15, so a corner used twice is refused.
            found |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
        }
        r = {x0, y0, x1 - x0, y1 - y0};
        return found == 15 && x1 - x0 > 1e-3f && y1 - y0 > 1e-3f;
    }

    void Add(const RecordedCall& c, const RecordingDevice& sources, std::optional<Box>& clip) {
        switch (c.kind) {
            case RecordedCall::Kind::Clear:
                clip.reset();
                AddFill({0, 0, kWidth, kHeight}, Sdl(c.color), clip);
                if (!items_.empty() && items_.back().kind == Kind::Dim) {
                    items_.back().kind = Kind::Fill;  // a clear replaces, it does not blend
                    items_.back().color.a = 255;
                    // AddFill left this empty for a translucent colour. As the clear covers the
                    // whole screen, Cut can now drop what was drawn before it.
                    items_.back().core = items_.back().seen;
                }
                return;
            case RecordedCall::Kind::Clip:
                // A clip call replaces the earlier clip rather than narrowing it, and one without
                // a rectangle ends clipping.
                clip.reset();
                if (c.clip) {
                    // Rounded outwards so that partly covered pixels stay in: x = 10.4 with w =
                    // 20.2 becomes 10 to 31.
                    clip = Box{static_cast<int>(std::floor(c.clip->x)),
                               static_cast<int>(std::floor(c.clip->y)),
                               static_cast<int>(std::ceil(c.clip->x + c.clip->w)),
                               static_cast<int>(std::ceil(c.clip->y + c.clip->h))};
                }
                return;
            case RecordedCall::Kind::Fill:
                AddFill(c.rect, Sdl(c.color), clip);
                return;
            case RecordedCall::Kind::Image:
                AddImage(c.texture, c.rect, c.uv0, c.uv1, c.color, sources, clip);
                return;
            case RecordedCall::Kind::Geometry: {
                engine::Rect r;
                engine::Vec2 uv0, uv1;
                // An upright quad can be scaled and tinted as an image; other geometry has to be
                // rasterized as a mesh.
                if (Upright(c, r, uv0, uv1))
                    AddImage(c.texture, r, uv0, uv1, c.vertices[0].color, sources, clip);
                else
                    AddMesh(c, sources, clip);
                return;
            }
        }
    }

    // A mesh: kept as triangles, and (turned pictures always) also made once into a picture
    // of its bounds by the same rasterizer without blending, to be copied.
    void AddMesh(const RecordedCall& c, const RecordingDevice& sources,
                 const std::optional<Box>& clip) {
        SDL_Surface* from = c.texture ? SourceOf(c.texture, sources) : nullptr;
        if (c.texture && !from)
            return;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const auto& v : c.vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        // One pixel of margin on each side after rounding outwards: 10.2 to 20.7 becomes 9 to 22.
        const Box bounds{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                         static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
        const Box seen = bounds.And(Seen(clip));
        if (seen.empty())
            return;
        // Rasterized only where it shows, offset by whole pixels.
        SDL_Surface* baked = SDL_CreateRGBSurfaceWithFormat(0, seen.x1 - seen.x0, seen.y1 - seen.y0,
                                                            32, SDL_PIXELFORMAT_RGBA32);
        // Starts fully transparent, so pixels outside the triangles keep alpha 0 and show what
        // lies below when the picture is blended.
        SDL_FillRect(baked, nullptr, 0);
        SDL_Renderer* bake = SDL_CreateSoftwareRenderer(baked);
        SDL_Texture* t = from ? SDL_CreateTextureFromSurface(bake, from) : nullptr;
        if (t) {
            // Texels are written with their own alpha instead of being blended into the empty
            // surface; the blending happens once, when the finished picture is drawn.
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        std::vector<SDL_Vertex> shifted;
        Item mesh;
        mesh.kind = Kind::Mesh;
        mesh.seen = seen;
        // Triangles are not cut into boxes like copies are, so they need the clip itself when
        // drawn.
        mesh.clip = clip ? std::optional(clip->rect()) : std::nullopt;
        bool opaque = true;
        for (const auto& v : c.vertices) {
            const SDL_Color k = Sdl(v.color);
            opaque = opaque && k.a == 255;
            mesh.vertices.push_back({{v.position.x, v.position.y}, k, {v.uv.x, v.uv.y}});
            // Shifting by whole pixels keeps the fractions, so the same pixels are covered: x =
            // 120.5 with seen.x0 = 100 becomes 20.5.
            shifted.push_back({{v.position.x - static_cast<float>(seen.x0),
                                v.position.y - static_cast<float>(seen.y0)},
                               k,
                               {v.uv.x, v.uv.y}});
        }
        mesh.indices = c.indices;
        mesh.blend = !opaque || from;
        SDL_SetRenderDrawBlendMode(bake, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(bake, t, shifted.data(), static_cast<int>(shifted.size()),
                           c.indices.empty() ? nullptr : c.indices.data(),
                           static_cast<int>(c.indices.size()));
        // The queued triangles must reach `baked` before the texture and the renderer are
        // destroyed.
        SDL_RenderFlush(bake);
        if (t)
            SDL_DestroyTexture(t);
        SDL_DestroyRenderer(bake);
        // AddPicture adds nothing for an invisible picture, so only a grown list proves that the
        // last item is this mesh. No clip is passed because `seen` is already cut to it.
        const std::size_t before = items_.size();
        AddPicture(baked, seen.x0, seen.y0, std::nullopt);
        if (!from && items_.size() > before) {
            // A flat mesh may be cheaper as triangles: both are kept, one is chosen by time.
            items_.back().vertices = std::move(mesh.vertices);
            items_.back().indices = std::move(mesh.indices);
            items_.back().clip = mesh.clip;
            // An index rather than a pointer, because items_ may still move while later calls are
            // added.
            meshChoices_.push_back(items_.size() - 1);
        }
    }

    // From the top of the picture down, each item cut to what no later opaque draw covers.
    void Cut() {
        // The opaque boxes of the items above the current one, gathered on the way down.
        std::vector<Box> covers;
        std::vector<std::vector<Part>> byItem(items_.size());
        std::vector<Box> left, next;
        // Testing before the decrement lets the unsigned index reach 0 and makes an empty list
        // skip the loop.
        for (std::size_t i = items_.size(); i-- > 0;) {
            const Item& d = items_[i];
            left.assign(1, d.seen);
            for (const Box& c : covers) {
                // Subtract appends, so the list from the previous cover has to be emptied first.
                next.clear();
                for (const Box& b : left)
                    Subtract(b, c, next);
                left.swap(next);
                if (left.empty())
                    break;
            }
            // A wholly covered item adds no cover of its own: its opaque box already lies under
            // the boxes in the list.
            if (left.empty())
                continue;
            for (const Box& b : left)
                PartsOf(d, b, byItem[i]);
            if (!d.core.empty())
                covers.push_back(d.core);
        }
        // The walk went from top to bottom, but parts are joined by item index, which restores the
        // drawing order.
        for (auto& parts : byItem)
            parts_.insert(parts_.end(), parts.begin(), parts.end());
        hidden_.assign(items_.size(), false);
        for (std::size_t i = 0; i < items_.size(); ++i)
            hidden_[i] = byItem[i].empty();
    }

    // The draws of one item within `b`: the opaque middle of a picture unblended, the rest
    // blended.
    void PartsOf(const Item& d, const Box& b, std::vector<Part>& out) {
        const auto copy = [&](SDL_Texture* t, const Box& in) {
            Part p;
            p.how = How::Copy;
            p.texture = t;
            // A picture placed at x = 100 with a part starting at x = 130 is read from its column
            // 30.
            p.src = {in.x0 - d.at.x0, in.y0 - d.at.y0, in.x1 - in.x0, in.y1 - in.y0};
            p.dst = in.rect();
            out.push_back(p);
        };
        switch (d.kind) {
            case Kind::Fill:
            case Kind::Dim: {
                Part p;
                p.how = d.kind == Kind::Fill ? How::Fill : How::BlendFill;
                p.color = d.color;
                p.dst = b.rect();
                out.push_back(p);
                return;
            }
            case Kind::Mesh:
            case Kind::Picture: {
                // The opaque box may lie partly or wholly outside this piece. With no overlap the
                // piece is one blended copy; if it fills the piece, no rim is left.
                const Box core = b.And(d.core);
                if (core.empty()) {
                    copy(d.picture, b);
                    return;
                }
                copy(d.pictureOpaque, core);
                std::vector<Box> rim;
                Subtract(b, core, rim);
                for (const Box& r : rim)
                    copy(d.picture, r);
                return;
            }
        }
    }

    // Times what could be drawn two ways and keeps the cheaper: a dim as a blended fill or
    // as copies of a tile without alpha at the dim's alpha; a flat mesh as triangles or as
    // its prepared picture.
    void ChooseCheapest() {
        bool anyDim = std::any_of(parts_.begin(), parts_.end(),
                                  [](const Part& p) { return p.how == How::BlendFill; });
        if (anyDim) {
            // One choice is made for all dims together, and the fill stays on a tie. TimeDraw
            // measures the whole frame, so the two times differ by the way the dims are drawn.
            const double fill = TimeDraw();
            useDimTiles_ = true;
            const double tile = TimeDraw();
            useDimTiles_ = tile < fill;
        }
        // Meshes are settled one at a time, each timed with the choices already made for those
        // before it.
        for (const std::size_t i : meshChoices_) {
            if (hidden_[i])
                continue;
            const Item* mesh = &items_[i];
            std::vector<Part> asCopies;
            std::vector<Part> rest;
            std::size_t at = parts_.size();
            for (std::size_t k = 0; k < parts_.size(); ++k) {
                const Part& p = parts_[k];
                // Each item has textures of its own, so the texture tells which parts belong to
                // this mesh.
                const bool mine = p.how == How::Copy &&
                                  (p.texture == mesh->picture || p.texture == mesh->pictureOpaque);
                if (mine) {
                    asCopies.push_back(p);
                    // Finds the place in `rest` where the mesh's first copy stood. For parts A, m,
                    // m, B the first m sees one entry, so the triangles go in at 1 and the order
                    // becomes A, triangles, B.
                    at = std::min(at, rest.size());
                } else {
                    rest.push_back(p);
                }
            }
            if (asCopies.empty())
                continue;
            const double copies = TimeDraw();
            std::vector<Part> asTriangles = rest;
            Part tri;
            tri.how = How::Triangles;
            tri.mesh = mesh;
            asTriangles.insert(asTriangles.begin() + static_cast<std::ptrdiff_t>(at), tri);
            // After the swap asTriangles holds the list with the copies, so swapping again brings
            // it back. A tie keeps the copies.
            std::swap(parts_, asTriangles);
            const double triangles = TimeDraw();
            if (triangles >= copies)
                std::swap(parts_, asTriangles);
        }
    }
    // The first draw is untimed and also creates any dim tile still needed. The best of five
    // rounds shuts out most disturbance from other work. The result is the time of four draws, so
    // it only serves to compare one call with another.
    double TimeDraw() {
        Draw();
        double best = 1e30;
        for (int round = 0; round < 5; ++round) {
            const auto start = std::chrono::steady_clock::now();
            for (int k = 0; k < 4; ++k)
                Draw();
            best = std::min(
                best,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    }
    static constexpr int kTile = 256;
    // A tile of one colour without an alpha channel, in the picture's byte order.
    SDL_Texture* DimTile(SDL_Color c) {
        // Alpha is left out of the key, since it is set on the tile before each use: dims of one
        // colour but different strength share a tile.
        const Uint32 key = (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
        if (auto it = dimTiles_.find(key); it != dimTiles_.end())
            return it->second;
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGR888,
                                           SDL_TEXTUREACCESS_STATIC, kTile, kTile);
        owned_.push_back(t);
        // BGR888 keeps red in the lowest byte, the reverse of the key: for the colour 16, 32, 48
        // the key is 0x102030 and the pixel 0x302010.
        const Uint32 pixel = (Uint32{c.b} << 16) | (Uint32{c.g} << 8) | c.r;
        const std::vector<Uint32> pixels(static_cast<std::size_t>(kTile) * kTile, pixel);
        SDL_UpdateTexture(t, nullptr, pixels.data(), kTile * 4);
        // Without blending, the alpha set in DrawPart would not let the picture below show
        // through.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return dimTiles_[key] = t;
    }

    void DrawPart(const Part& p) {
        switch (p.how) {
            case How::Fill:
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, p.color.r, p.color.g, p.color.b, 255);
                SDL_RenderFillRect(renderer_, &p.dst);
                return;
            case How::BlendFill:
                // A null tile, whether tiles are switched off or none could be made, falls through
                // to the blended fill below.
                if (SDL_Texture* tile = useDimTiles_ ? DimTile(p.color) : nullptr) {
                    SDL_SetTextureAlphaMod(tile, p.color.a);
                    for (int y = p.dst.y; y < p.dst.y + p.dst.h; y += kTile) {
                        for (int x = p.dst.x; x < p.dst.x + p.dst.w; x += kTile) {
                            // Tiles at the right and bottom edges are cut to fit: across 750
                            // pixels they start at 0, 256 and 512, and the last is 238 wide.
                            const SDL_Rect to{x, y, std::min(kTile, p.dst.x + p.dst.w - x),
                                              std::min(kTile, p.dst.y + p.dst.h - y)};
                            const SDL_Rect from{0, 0, to.w, to.h};
                            SDL_RenderCopy(renderer_, tile, &from, &to);
                        }
                    }
                    return;
                }
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, p.color.r, p.color.g, p.color.b, p.color.a);
                SDL_RenderFillRect(renderer_, &p.dst);
                return;
            case How::Copy:
                SDL_RenderCopy(renderer_, p.texture, &p.src, &p.dst);
                return;
            case How::Triangles: {
                const Item& m = *p.mesh;
                // Set for this draw and removed right after, because the clip would otherwise cut
                // the parts that follow.
                SDL_RenderSetClipRect(renderer_, m.clip ? &*m.clip : nullptr);
                SDL_SetRenderDrawBlendMode(renderer_,
                                           m.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_RenderGeometry(renderer_, nullptr, m.vertices.data(),
                                   static_cast<int>(m.vertices.size()),
                                   m.indices.empty() ? nullptr : m.indices.data(),
                                   static_cast<int>(m.indices.size()));
                SDL_RenderSetClipRect(renderer_, nullptr);
                return;
            }
        }
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<const engine::Texture*, SDL_Surface*> sources_;
    std::vector<SDL_Texture*> owned_;
    std::vector<Item> items_;
    // Runs parallel to items_; true where Cut left the item no part, so that ChooseCheapest does
    // not time it.
    std::vector<bool> hidden_;
    std::vector<std::size_t> meshChoices_;
    std::vector<Part> parts_;
    std::map<Uint32, SDL_Texture*> dimTiles_;
    bool useDimTiles_ = false;
};
