#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_draw_basics.h"
#include "platform/sdl/sdl_render_device.h"

// How the device draws with SDL's software renderer: in whole pixels, as that renderer takes
// them; every picture that holds still is a 1:1 copy (scaled once to its size on the screen,
// mirrored and tinted once, turned pictures rasterized once), and copies and fills are cut to
// the parts that no later opaque draw covers.
namespace engine {
namespace {

// The part of a scaled copy inside the output and the texels that land there. SDL's software
// renderer scales a picture that reaches past the output into a scratch picture of its whole
// size first: for a background zoomed to twice the screen that is most of the frame's time.
void CropToOutput(SDL_Rect& src, SDL_Rect& dst, const PixelBox& output) {
    const PixelBox whole = BoxOf(dst);
    const PixelBox seen = whole.Intersect(output);
    if (seen == whole || seen.empty())
        return;
    const auto crop = [](int from, int size, int dstFrom, int dstSize, int seenFrom, int seenTo) {
        const double k = static_cast<double>(size) / dstSize;
        int a = from + static_cast<int>(std::lround((seenFrom - dstFrom) * k));
        int b = from + static_cast<int>(std::lround((seenTo - dstFrom) * k));
        a = std::clamp(a, from, from + size - 1);
        b = std::clamp(b, a + 1, from + size);
        return std::pair{a, b - a};
    };
    const auto [sx, sw] = crop(src.x, src.w, dst.x, dst.w, seen.x0, seen.x1);
    const auto [sy, sh] = crop(src.y, src.h, dst.y, dst.h, seen.y0, seen.y1);
    src = {sx, sy, sw, sh};
    dst = {seen.x0, seen.y0, seen.x1 - seen.x0, seen.y1 - seen.y0};
}

}  // namespace

SdlRenderDevice::CopySource SdlRenderDevice::SourceOf(const Command& c) {
    CopySource s{c.texture->sdl(), c.src, c.flip, c.color};
    if (c.flip == SDL_FLIP_NONE && SameColor(c.color, kPlain))
        return s;
    SDL_Texture* made = c.texture->Variant(c.flip, c.color);
    if (!made)
        return s;
    // The variant is mirrored whole: the texels asked for sit mirrored in it.
    s.texture = made;
    if ((c.flip & SDL_FLIP_HORIZONTAL) != 0)
        s.src.x = c.texture->width() - c.src.x - c.src.w;
    if ((c.flip & SDL_FLIP_VERTICAL) != 0)
        s.src.y = c.texture->height() - c.src.y - c.src.h;
    s.flip = SDL_FLIP_NONE;
    s.tint = kPlain;
    return s;
}

void SdlRenderDevice::Prepare(Command& c) {
    if (c.kind == DrawKind::Copy) {
        if (c.src.w == c.dst.w && c.src.h == c.dst.h)
            return;
        // Scaled once to its size on the screen, mirrored and tinted first where it can be.
        const CopySource from = SourceOf(c);
        const bool plain = from.flip == SDL_FLIP_NONE && SameColor(from.tint, kPlain);
        // Only what can show of it (inside the output and the clip) need be made.
        const PixelBox& seen = c.cull.bounds;
        const PixelBox shows{seen.x0 - c.dst.x, seen.y0 - c.dst.y, seen.x1 - c.dst.x,
                             seen.y1 - c.dst.y};
        PixelBox holds;
        PixelBox opaque;
        // An opaque copy is copied unblended whole: its opaque middle is of no use.
        c.prepared =
            pictures_->Sized(c.texture->serial(), from.texture, from.src, c.dst.w, c.dst.h, c.flip,
                             c.color, plain, shows, holds, c.blend ? &opaque : nullptr);
        if (c.prepared) {
            PlacePrepared(
                c, {c.dst.x + holds.x0, c.dst.y + holds.y0, c.dst.x + holds.x1, c.dst.y + holds.y1},
                opaque);
        }
        return;
    }
    if (c.kind == DrawKind::Geometry && c.texture) {
        // Turned pictures: rasterized once without blending where they show, then blended
        // as a copy.
        PixelBox opaque;
        c.prepared = pictures_->Turned(
            c.texture->serial(), c.texture->sdl(),
            std::span<const SDL_Vertex>(vertices_.data() + c.firstVertex, c.vertexCount),
            std::span<const int>(indices_.data() + c.firstIndex, c.indexCount), c.cull.bounds,
            &opaque);
        if (c.prepared)
            PlacePrepared(c, c.cull.bounds, opaque);
    }
}

void SdlRenderDevice::PlacePrepared(Command& c, PixelBox at, PixelBox opaque) {
    c.preparedAt = at;
    // Where it draws, tinted opaque only when the tint is (a see-through tint is baked in).
    c.preparedOpaque =
        PixelBox{opaque.x0 + at.x0, opaque.y0 + at.y0, opaque.x1 + at.x0, opaque.y1 + at.y0}
            .Intersect(c.cull.bounds);
}

void SdlRenderDevice::IssuePrepared(const Command& c, std::span<const PixelBox> parts) {
    SDL_Texture* t = c.prepared.get();
    // Turned pictures have see-through corners even when their texels are opaque.
    const bool blend = c.blend || c.kind == DrawKind::Geometry;
    SDL_SetTextureColorMod(t, kOpaque, kOpaque, kOpaque);
    SDL_SetTextureAlphaMod(t, kOpaque);
    const auto copy = [&](const PixelBox& b, bool blended) {
        SDL_SetTextureBlendMode(t, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const SDL_Rect src{b.x0 - c.preparedAt.x0, b.y0 - c.preparedAt.y0, b.x1 - b.x0,
                           b.y1 - b.y0};
        const SDL_Rect dst = RectOf(b);
        Call(SDL_RenderCopy(renderer_.get(), t, &src, &dst));
    };
    const PixelBox within = c.clip ? output_.Intersect(BoxOf(*c.clip)) : output_;
    for (const PixelBox& part : parts) {
        const PixelBox b = part.Intersect(within);
        if (b.empty())
            continue;
        // The opaque middle copied as it is; only the rest blended.
        const PixelBox middle = b.Intersect(c.preparedOpaque);
        if (!blend || middle.empty()) {
            copy(b, blend);
            continue;
        }
        copy(middle, false);
        rim_.clear();
        SubtractBox(b, middle, rim_);
        for (const PixelBox& r : rim_)
            copy(r, true);
    }
}

void SdlRenderDevice::IssueSoftware(const Command& c, std::span<const PixelBox> parts) {
    SDL_Renderer* r = renderer_.get();
    if (c.kind != DrawKind::Clear)
        ApplyClip(c.prepared ? std::nullopt : c.clip);
    if (c.prepared) {
        IssuePrepared(c, parts);
        return;
    }
    switch (c.kind) {
        case DrawKind::Clear:
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            if (std::all_of(parts.begin(), parts.end(),
                            [&](const PixelBox& p) { return output_.Contains(p); })) {
                // What shows of it, all inside the game rectangle.
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                for (const PixelBox& p : parts) {
                    const SDL_Rect rect = RectOf(p);
                    Call(SDL_RenderFillRect(r, &rect));
                }
            } else {
                Call(SDL_RenderClear(r));
            }
            return;
        case DrawKind::Fill:
            for (const PixelBox& p : parts)
                IssueSoftwareFill(c, p);
            return;
        case DrawKind::Copy:
            IssueSoftwareCopy(c, parts);
            return;
        case DrawKind::Geometry:
            IssueGeometry(c);
            return;
    }
}

void SdlRenderDevice::IssueSoftwareCopy(const Command& c, std::span<const PixelBox> parts) {
    SDL_Renderer* r = renderer_.get();
    const CopySource source = SourceOf(c);
    SDL_Texture* t = source.texture;
    SDL_Rect src = source.src;
    const SDL_RendererFlip flip = source.flip;
    const SDL_Color tint = source.tint;
    SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_Rect dst = c.dst;
    if (src.w == dst.w && src.h == dst.h && flip == SDL_FLIP_NONE) {
        // Only what no later opaque draw covers.
        for (const PixelBox& part : parts) {
            const PixelBox b = part.Intersect(BoxOf(dst));
            if (b.empty())
                continue;
            const SDL_Rect from{src.x + b.x0 - dst.x, src.y + b.y0 - dst.y, b.x1 - b.x0,
                                b.y1 - b.y0};
            const SDL_Rect to = RectOf(b);
            Call(SDL_RenderCopy(r, t, &from, &to));
        }
        return;
    }
    // Scaled while drawing (a size not yet held long enough): the texels shown only.
    if (src.w != dst.w || src.h != dst.h)
        CropToOutput(src, dst, output_);
    if (flip == SDL_FLIP_NONE && SameColor(tint, kPlain) && CopyScaledParts(c, t, src, dst, parts))
        return;
    if (c.blend && flip == SDL_FLIP_NONE && SameColor(tint, kPlain)) {
        // SDL would scale it into a scratch picture it allocates for every such draw, then
        // blend that: the same two steps into a scratch kept for them.
        if (SDL_Texture* scaled = pictures_->ScaledOnce(t, src, dst.w, dst.h)) {
            clipApplied_ = false;
            ApplyViewport();
            ApplyClip(c.clip);
            const SDL_Rect from{0, 0, dst.w, dst.h};
            Call(SDL_RenderCopy(r, scaled, &from, &dst));
            return;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    if (flip == SDL_FLIP_NONE)
        Call(SDL_RenderCopy(r, t, &src, &dst));
    else
        Call(SDL_RenderCopyEx(r, t, &src, &dst, 0, nullptr, flip));
}

bool SdlRenderDevice::CopyScaledParts(const Command& c, SDL_Texture* t, SDL_Rect src, SDL_Rect dst,
                                      std::span<const PixelBox> parts) {
    // SDL scales an unblended copy that a clip cuts from texels it crops to the clip: other
    // pixels than those of the whole picture cut. A blended one it scales whole first.
    const PixelBox whole = BoxOf(dst);
    if (!c.blend && c.clip && !BoxOf(*c.clip).Contains(whole))
        return false;
    shown_.clear();
    for (const PixelBox& part : parts) {
        PixelBox b = part.Intersect(whole).Intersect(output_);
        if (c.clip)
            b = b.Intersect(BoxOf(*c.clip));
        if (!b.empty())
            shown_.push_back(b);
    }
    if (shown_.empty())
        return true;
    SDL_Texture* scaled = pictures_->ScaledParts(t, src, dst, shown_);
    if (!scaled)
        return false;
    SDL_SetTextureBlendMode(scaled, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(scaled, kOpaque, kOpaque, kOpaque);
    SDL_SetTextureAlphaMod(scaled, kOpaque);
    for (const PixelBox& b : shown_) {
        const SDL_Rect from{b.x0 - dst.x, b.y0 - dst.y, b.x1 - b.x0, b.y1 - b.y0};
        const SDL_Rect to = RectOf(b);
        Call(SDL_RenderCopy(renderer_.get(), scaled, &from, &to));
    }
    return true;
}

void SdlRenderDevice::IssueSoftwareFill(const Command& c, const PixelBox& part) {
    SDL_Renderer* r = renderer_.get();
    const PixelBox box = BoxOf(c.dst).Intersect(part);
    SDL_Texture* tile = c.blend ? SolidTile(c.color) : nullptr;
    if (!tile) {
        SDL_SetRenderDrawBlendMode(r, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        const SDL_Rect rect = RectOf(box);
        Call(SDL_RenderFillRect(r, &rect));
        return;
    }
    // Copies of a flat tile at the fill's alpha: the software renderer blends a picture
    // without an alpha channel several times faster than it blends a fill.
    SDL_SetTextureAlphaMod(tile, c.color.a);
    for (int y = box.y0; y < box.y1; y += kTileSize) {
        for (int x = box.x0; x < box.x1; x += kTileSize) {
            const SDL_Rect piece{x, y, std::min(kTileSize, box.x1 - x),
                                 std::min(kTileSize, box.y1 - y)};
            const SDL_Rect from{0, 0, piece.w, piece.h};
            Call(SDL_RenderCopy(r, tile, &from, &piece));
        }
    }
}

SDL_Texture* SdlRenderDevice::SolidTile(SDL_Color color) {
    for (const SolidTileOf& known : tiles_) {
        if (known.color.r == color.r && known.color.g == color.g && known.color.b == color.b)
            return known.texture.get();
    }
    const Uint32 format =
        kind_.format == SDL_PIXELFORMAT_ABGR8888 ? SDL_PIXELFORMAT_BGR888 : SDL_PIXELFORMAT_RGB888;
    SdlTexturePtr tile(
        SDL_CreateTexture(renderer_.get(), format, SDL_TEXTUREACCESS_STATIC, kTileSize, kTileSize));
    SDL_PixelFormat* layout = SDL_AllocFormat(format);
    if (!tile || !layout) {
        SDL_FreeFormat(layout);
        return nullptr;
    }
    const std::vector<Uint32> pixels(static_cast<std::size_t>(kTileSize) * kTileSize,
                                     SDL_MapRGB(layout, color.r, color.g, color.b));
    SDL_FreeFormat(layout);
    SDL_UpdateTexture(tile.get(), nullptr, pixels.data(), kTileSize * 4);
    SDL_SetTextureBlendMode(tile.get(), SDL_BLENDMODE_BLEND);
    if (tiles_.size() == kKeptTiles)
        tiles_.erase(tiles_.begin());
    tiles_.push_back({color, std::move(tile)});
    return tiles_.back().texture.get();
}

}  // namespace engine
