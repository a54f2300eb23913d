#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "bench/render_scenes.h"

// The picture of a recorded frame drawn by a bare SDL program, the plainest fast way: its
// own software renderer at the same size, its own textures from the same files (or the same
// text pixels), and for each thing that shows one SDL call: SDL_RenderCopy for upright
// pictures (no blending where the pixels copied are all opaque, cut to the screen when
// scaled), SDL_RenderFillRect for flat rectangles, SDL_RenderGeometry for the rest. What is
// see-through, off the screen or under a later opaque rectangle is left out. It takes the
// frame's description from the game once and knows nothing else of it.
class BarePicture {
  public:
    BarePicture(const std::vector<RecordedCall>& calls, const RecordingDevice& sources) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        std::optional<SDL_Rect> clip;
        for (const RecordedCall& c : calls)
            Add(c, sources, clip);
        Cull();
        for (auto& [key, t] : textures_)
            t.rgba.clear();
    }
    ~BarePicture() {
        for (auto& [key, t] : textures_)
            SDL_DestroyTexture(t.texture);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    BarePicture(const BarePicture&) = delete;
    BarePicture& operator=(const BarePicture&) = delete;

    void Draw() {
        bool clipSet = false;
        std::optional<SDL_Rect> current;
        for (const Item& d : items_) {
            if (!d.shows)
                continue;
            const bool same = clipSet && current.has_value() == d.clip.has_value() &&
                              (!current || SDL_RectEquals(&*current, &*d.clip));
            if (!same && d.kind != Kind::Clear) {
                SDL_RenderSetClipRect(renderer_, d.clip ? &*d.clip : nullptr);
                current = d.clip;
                clipSet = true;
            }
            DrawItem(d);
        }
        SDL_RenderFlush(renderer_);
    }
    SDL_Surface* surface() const { return surface_; }
    int draws() const {
        return static_cast<int>(
            std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.shows; }));
    }

  private:
    static constexpr int kWidth = 750;
    static constexpr int kHeight = 1334;
    enum class Kind { Clear, Fill, Copy, Geometry };
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        Box And(const Box& b) const {
            return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
        }
        bool Holds(const Box& b) const {
            return x0 <= b.x0 && y0 <= b.y0 && x1 >= b.x1 && y1 >= b.y1;
        }
    };
    struct Tex {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        std::vector<std::uint8_t> rgba;  // only while setting up
    };
    struct Item {
        Kind kind = Kind::Fill;
        std::optional<SDL_Rect> clip;
        SDL_Color color{};
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        SDL_Rect dst{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        bool blend = true;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        Box bounds;
        Box cover;
        bool shows = true;
    };

    static Item Make(Kind kind, const std::optional<SDL_Rect>& clip) {
        Item d;
        d.kind = kind;
        d.clip = clip;
        return d;
    }
    static Uint8 Byte(float f) {
        return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
    }
    static SDL_Color Sdl(engine::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
    static Box BoxOf(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

    Tex* TextureFor(const engine::Texture* t, const RecordingDevice& sources) {
        if (auto it = textures_.find(t); it != textures_.end())
            return &it->second;
        const TextureSource* from = sources.SourceOf(t);
        if (!from)
            return nullptr;
        Tex made;
        SDL_Surface* picture = nullptr;
        if (!from->path.empty()) {
            SDL_Surface* loaded = IMG_Load(from->path.c_str());
            picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        } else {
            picture = SDL_CreateRGBSurfaceWithFormat(0, from->width, from->height, 32,
                                                     SDL_PIXELFORMAT_RGBA32);
            for (int y = 0; y < from->height; ++y)
                std::memcpy(static_cast<std::uint8_t*>(picture->pixels) + y * picture->pitch,
                            from->rgba.data() + static_cast<std::size_t>(y) * from->width * 4,
                            static_cast<std::size_t>(from->width) * 4);
        }
        made.w = picture->w;
        made.h = picture->h;
        for (int y = 0; y < made.h; ++y) {
            const auto* row =
                static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch;
            made.rgba.insert(made.rgba.end(), row, row + made.w * 4);
        }
        made.texture = SDL_CreateTextureFromSurface(renderer_, picture);
        SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
        SDL_FreeSurface(picture);
        return &textures_.emplace(t, std::move(made)).first->second;
    }

    static bool OpaqueIn(const Tex& t, const SDL_Rect& r) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                if (t.rgba[(static_cast<std::size_t>(y) * t.w + x) * 4 + 3] != 255)
                    return false;
            }
        }
        return true;
    }
    static std::optional<SDL_Color> OneColour(const Tex& t) {
        for (std::size_t i = 4; i < t.rgba.size(); i += 4) {
            if (std::memcmp(&t.rgba[i], t.rgba.data(), 4) != 0)
                return std::nullopt;
        }
        return SDL_Color{t.rgba[0], t.rgba[1], t.rgba[2], t.rgba[3]};
    }

    Box Screen(const std::optional<SDL_Rect>& clip) const {
        const Box screen{0, 0, kWidth, kHeight};
        return clip ? screen.And(BoxOf(*clip)) : screen;
    }

    void AddFill(engine::Rect r, SDL_Color c, const std::optional<SDL_Rect>& clip) {
        if (c.a == 0)
            return;
        Item d = Make(Kind::Fill, clip);
        d.color = c;
        d.blend = c.a != 255;
        d.dst = {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                 static_cast<int>(r.h)};
        d.bounds = BoxOf(d.dst).And(Screen(clip));
        if (!d.blend)
            d.cover = d.bounds;
        items_.push_back(std::move(d));
    }

    void AddImage(const engine::Texture* texture, engine::Rect r, engine::Vec2 uv0,
                  engine::Vec2 uv1, engine::Color tint, const RecordingDevice& sources,
                  const std::optional<SDL_Rect>& clip) {
        const SDL_Color c = Sdl(tint);
        if (!texture) {
            AddFill(r, c, clip);
            return;
        }
        Tex* t = TextureFor(texture, sources);
        if (!t || c.a == 0)
            return;
        if (const auto flat = OneColour(*t)) {
            AddFill(
                r,
                {static_cast<Uint8>(flat->r * c.r / 255), static_cast<Uint8>(flat->g * c.g / 255),
                 static_cast<Uint8>(flat->b * c.b / 255), static_cast<Uint8>(flat->a * c.a / 255)},
                clip);
            return;
        }
        int flip = SDL_FLIP_NONE;
        if (uv1.x < uv0.x) {
            std::swap(uv0.x, uv1.x);
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (uv1.y < uv0.y) {
            std::swap(uv0.y, uv1.y);
            flip |= SDL_FLIP_VERTICAL;
        }
        Item d = Make(Kind::Copy, clip);
        d.color = c;
        d.texture = t->texture;
        d.flip = static_cast<SDL_RendererFlip>(flip);
        d.src.x = static_cast<int>(uv0.x * static_cast<float>(t->w));
        d.src.y = static_cast<int>(uv0.y * static_cast<float>(t->h));
        d.src.w = static_cast<int>(uv1.x * static_cast<float>(t->w) - static_cast<float>(d.src.x));
        d.src.h = static_cast<int>(uv1.y * static_cast<float>(t->h) - static_cast<float>(d.src.y));
        d.src.w = std::min(d.src.w, t->w - d.src.x);
        d.src.h = std::min(d.src.h, t->h - d.src.y);
        if (d.src.w <= 0 || d.src.h <= 0)
            return;
        d.dst = {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                 static_cast<int>(r.h)};
        d.bounds = BoxOf(d.dst).And(Screen(clip));
        d.blend = !(c.a == 255 && OpaqueIn(*t, d.src));
        if (!d.blend)
            d.cover = d.bounds;
        CutToScreen(d);
        items_.push_back(std::move(d));
    }

    // SDL scales a picture that reaches past the screen into a scratch picture of its whole
    // size first: give it only the part on the screen.
    static void CutToScreen(Item& d) {
        if (d.src.w == d.dst.w && d.src.h == d.dst.h)
            return;
        const Box whole = BoxOf(d.dst);
        const Box seen = whole.And({0, 0, kWidth, kHeight});
        if (seen.empty() || (seen.x0 == whole.x0 && seen.y0 == whole.y0 && seen.x1 == whole.x1 &&
                             seen.y1 == whole.y1))
            return;
        const auto cut = [](int from, int size, int dstFrom, int dstSize, int a, int b) {
            const double k = static_cast<double>(size) / dstSize;
            int s0 = from + static_cast<int>(std::lround((a - dstFrom) * k));
            int s1 = from + static_cast<int>(std::lround((b - dstFrom) * k));
            s0 = std::clamp(s0, from, from + size - 1);
            s1 = std::clamp(s1, s0 + 1, from + size);
            return std::pair{s0, s1 - s0};
        };
        const auto [sx, sw] = cut(d.src.x, d.src.w, d.dst.x, d.dst.w, seen.x0, seen.x1);
        const auto [sy, sh] = cut(d.src.y, d.src.h, d.dst.y, d.dst.h, seen.y0, seen.y1);
        d.src = {sx, sy, sw, sh};
        d.dst = {seen.x0, seen.y0, seen.x1 - seen.x0, seen.y1 - seen.y0};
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
            if ((!left && !near(v.position.x, x1)) || (!top && !near(v.position.y, y1)) ||
                !(v.color == c.vertices[0].color))
                return false;
            if (left && top)
                uv0 = v.uv;
            if (!left && !top)
                uv1 = v.uv;
            found |= 1 << ((left ? 0 : 1) + (top ? 0 : 2));
        }
        r = {x0, y0, x1 - x0, y1 - y0};
        return found == 15 && x1 - x0 > 1e-3f && y1 - y0 > 1e-3f;
    }

    void Add(const RecordedCall& c, const RecordingDevice& sources, std::optional<SDL_Rect>& clip) {
        switch (c.kind) {
            case RecordedCall::Kind::Clear:
                clip.reset();
                items_.push_back(Make(Kind::Clear, clip));
                items_.back().color = Sdl(c.color);
                items_.back().bounds = items_.back().cover = {0, 0, kWidth, kHeight};
                return;
            case RecordedCall::Kind::Clip:
                clip.reset();
                if (c.clip) {
                    const int x0 = static_cast<int>(std::floor(c.clip->x));
                    const int y0 = static_cast<int>(std::floor(c.clip->y));
                    const int x1 = static_cast<int>(std::ceil(c.clip->x + c.clip->w));
                    const int y1 = static_cast<int>(std::ceil(c.clip->y + c.clip->h));
                    clip = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
                }
                return;
            case RecordedCall::Kind::Fill:
                AddFill(c.rect, Sdl(c.color), clip);
                return;
            case RecordedCall::Kind::Image:
                AddImage(c.texture, c.rect, c.uv0, c.uv1, c.color, sources, clip);
                return;
            case RecordedCall::Kind::Geometry:
                AddGeometry(c, sources, clip);
                return;
        }
    }

    void AddGeometry(const RecordedCall& c, const RecordingDevice& sources,
                     const std::optional<SDL_Rect>& clip) {
        engine::Rect r;
        engine::Vec2 uv0, uv1;
        if (Upright(c, r, uv0, uv1)) {
            AddImage(c.texture, r, uv0, uv1, c.vertices[0].color, sources, clip);
            return;
        }
        Tex* t = c.texture ? TextureFor(c.texture, sources) : nullptr;
        Item d = Make(Kind::Geometry, clip);
        d.texture = t ? t->texture : nullptr;
        bool opaque = !t || OpaqueIn(*t, {0, 0, t->w, t->h});
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const auto& v : c.vertices) {
            const SDL_Color k = Sdl(v.color);
            opaque = opaque && k.a == 255;
            d.vertices.push_back({{v.position.x, v.position.y}, k, {v.uv.x, v.uv.y}});
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        d.indices = c.indices;
        d.blend = !opaque;
        d.bounds = Box{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                       static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1}
                       .And(Screen(clip));
        items_.push_back(std::move(d));
    }

    void Cull() {
        std::vector<Box> covers;
        for (std::size_t i = items_.size(); i-- > 0;) {
            Item& d = items_[i];
            d.shows =
                !d.bounds.empty() && std::none_of(covers.begin(), covers.end(),
                                                  [&](const Box& c) { return c.Holds(d.bounds); });
            if (d.shows && !d.cover.empty())
                covers.push_back(d.cover);
        }
    }

    void DrawItem(const Item& d) {
        const SDL_BlendMode mode = d.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        switch (d.kind) {
            case Kind::Clear:
                SDL_SetRenderDrawColor(renderer_, d.color.r, d.color.g, d.color.b, d.color.a);
                SDL_RenderClear(renderer_);
                return;
            case Kind::Fill:
                SDL_SetRenderDrawBlendMode(renderer_, mode);
                SDL_SetRenderDrawColor(renderer_, d.color.r, d.color.g, d.color.b, d.color.a);
                SDL_RenderFillRect(renderer_, &d.dst);
                return;
            case Kind::Copy:
                SDL_SetTextureBlendMode(d.texture, mode);
                SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
                SDL_SetTextureAlphaMod(d.texture, d.color.a);
                if (d.flip == SDL_FLIP_NONE)
                    SDL_RenderCopy(renderer_, d.texture, &d.src, &d.dst);
                else
                    SDL_RenderCopyEx(renderer_, d.texture, &d.src, &d.dst, 0, nullptr, d.flip);
                return;
            case Kind::Geometry:
                SDL_SetRenderDrawBlendMode(renderer_, mode);
                if (d.texture) {
                    SDL_SetTextureBlendMode(d.texture, mode);
                    SDL_SetTextureColorMod(d.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(d.texture, 255);
                }
                SDL_RenderGeometry(renderer_, d.texture, d.vertices.data(),
                                   static_cast<int>(d.vertices.size()),
                                   d.indices.empty() ? nullptr : d.indices.data(),
                                   static_cast<int>(d.indices.size()));
                return;
        }
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<const engine::Texture*, Tex> textures_;
    std::vector<Item> items_;
};
