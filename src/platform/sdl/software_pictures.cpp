/*
 * Turns scaled and textured-triangle draws into ready pictures that the caller copies 1:1. Sized
 * and Turned each spell out what is asked in the shared `key_` and hand Made a way to make it;
 * Made looks in the cache, waits if it must, makes and keeps. Pixels come either from SDL drawing
 * into a target texture or from code that writes locked streaming pixels, the latter where the
 * source's format and access allow it. ScaledOnce and ScaledParts bypass the caches and reuse one
 * scratch picture each. EndFrame has to run once a frame, or the counts of repeated asks never
 * advance.
 */
#include "platform/sdl/software_pictures.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/sdl/linear_stretch.h"
#include "platform/sdl/pixel_facts.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/texture_ledger.h"
#include "platform/sdl/textured_triangles.h"

namespace engine {

// Each cache has its own byte budget. `shifts_` stays empty when SDL cannot describe the format or
// the test below fails, and Rasterized then declines, leaving triangles to SDL.
SoftwarePictures::SoftwarePictures(SDL_Renderer& renderer, Uint32 format)
    : renderer_(renderer), format_(format), cache_(kBudgetBytes), turned_(kTurnedBudgetBytes) {
    // Our own rasterizer takes 32-bit pixels with a byte per channel.
    if (SDL_PixelFormat* layout = SDL_AllocFormat(format)) {
        // A loss of 0 means the channel keeps all its 8 bits. A format without alpha is turned
        // down too, since the pictures need it to be blended later.
        if (layout->BytesPerPixel == 4 && layout->Amask != 0 && layout->Rloss == 0 &&
            layout->Gloss == 0 && layout->Bloss == 0 && layout->Aloss == 0)
            shifts_ = {layout->Rshift, layout->Gshift, layout->Bshift, layout->Ashift};
        SDL_FreeFormat(layout);
    }
}

// A size that is empty or over the limit gives nullptr without a log line; only a failure in SDL
// is logged. The result is shared, so a picture the caller still holds outlives being dropped from
// the cache.
std::shared_ptr<SDL_Texture> SoftwarePictures::NewPicture(int width, int height,
                                                          SDL_TextureAccess access,
                                                          const char* use) {
    if (width <= 0 || height <= 0 || TextureLedger::BytesOf(width, height) > kMostPictureBytes)
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(&renderer_, format_, access, width, height);
    if (!t) {
        Log::Line("cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                  " picture " + use + ": " + SDL_GetError());
        return nullptr;
    }
    // Set here so that copying the picture to the screen respects its alpha, whichever way its
    // pixels were made.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::shared_ptr<SDL_Texture>(t, SdlDeleter{});
}

// Expects `key_` to be set by the caller and unchanged until it returns, as it is used for the
// lookup, the ask count and the keeping.
template <class Make, class Fits>
std::shared_ptr<SDL_Texture> SoftwarePictures::Made(PictureCache& cache, int width, int height,
                                                    bool atFirstAsk, const Make& make,
                                                    const Fits& fits, PixelBox* opaque) {
    PictureCache::Entry* known = cache.Find(key_);
    // `fits` runs on each entry found, before `make` can. Sized relies on that order to learn
    // which part is already kept.
    if (known && fits(*known)) {
        // Its opaque middle (copied without blending, a cover for what is under it) is read
        // back the first time it is asked for again: a picture made every frame, a creature
        // that moves, never pays for it, a big one only when it holds still, and one copied
        // opaque whole never.
        if (opaque && !known->opaqueKnown) {
            // Marked before the size test and the read, so a picture too big or unreadable keeps
            // an empty box and is not tried again on later asks.
            known->opaqueKnown = true;
            if (static_cast<long long>(width) * height <= kMostOpaqueReadPixels)
                known->opaque = OpaqueMiddle(*known->texture, known->width, known->height);
        }
        if (opaque)
            *opaque = known->opaque;
        return known->texture;
    }
    // Kept but holding another part: it was asked for long enough already.
    atFirstAsk = atFirstAsk || known;
    if (!atFirstAsk) {
        // The count comes from the last frame's map and goes into this frame's, so several asks in
        // one frame count once. With 8 asks needed, frames 1 to 7 store 1 to 7 and return nullptr,
        // and the 8th makes the picture. A frame that does not ask breaks the row, and the count
        // starts again at 1.
        const auto before = askedBefore_.find(key_);
        const int asks = (before == askedBefore_.end() ? 0 : before->second) + 1;
        if (asks < kAsksBeforeMaking) {
            asked_.insert_or_assign(key_, asks);
            return nullptr;
        }
    }
    std::shared_ptr<SDL_Texture> made = make();
    int madeWidth = 0;
    int madeHeight = 0;
    // The size is read from the texture because it may hold just a part of `width` x `height`; the
    // entry needs the real one for reading back its opaque middle.
    if (!made || SDL_QueryTexture(made.get(), nullptr, nullptr, &madeWidth, &madeHeight) != 0)
        return nullptr;
    cache.Keep(key_, made, madeWidth, madeHeight, {}, TextureLedger::BytesOf(width, height));
    // An empty box for now: the caller has no opaque middle to use until the picture is asked for
    // again.
    if (opaque)
        *opaque = {};
    return made;
}

// `draw` must return 0 for success, as SDL calls do. The previous target is put back even when
// drawing fails, and the failed picture is freed on return.
template <class Draw>
std::shared_ptr<SDL_Texture> SoftwarePictures::Drawn(int width, int height, const Draw& draw) {
    std::shared_ptr<SDL_Texture> made =
        NewPicture(width, height, SDL_TEXTUREACCESS_TARGET, "to draw into");
    if (!made)
        return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer_);
    SDL_SetRenderTarget(&renderer_, made.get());
    const int drawn = draw();
    // SDL may queue draw commands, so they are carried out here while the new picture is still the
    // target.
    SDL_RenderFlush(&renderer_);
    SDL_SetRenderTarget(&renderer_, previous);
    return drawn == 0 ? made : nullptr;
}

// Reads the vertices from `shifted_`, which Turned has to fill first. Any nullptr from here makes
// Turned fall back to SDL.
std::shared_ptr<SDL_Texture> SoftwarePictures::Rasterized(SDL_Texture* source,
                                                          std::span<const int> indices, int width,
                                                          int height) {
    Uint32 format = 0;
    int access = 0;
    int sourceW = 0;
    int sourceH = 0;
    // Source and result share one set of shifts, so their formats must match, and only a streaming
    // texture can be locked.
    if (!source || !shifts_ ||
        SDL_QueryTexture(source, &format, &access, &sourceW, &sourceH) != 0 || format != format_ ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return nullptr;
    std::shared_ptr<SDL_Texture> made =
        NewPicture(width, height, SDL_TEXTUREACCESS_STREAMING, "to turn into");
    if (!made)
        return nullptr;
    void* from = nullptr;
    int fromPitch = 0;
    void* to = nullptr;
    int toPitch = 0;
    if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0)
        return nullptr;
    bool drawn = false;
    if (SDL_LockTexture(made.get(), nullptr, &to, &toPitch) == 0) {
        auto* rows = static_cast<std::uint8_t*>(to);
        // The triangles need not cover the box, so the rest must be fully see-through. Rows are
        // cleared one by one because the pitch may be wider than `width` * 4 bytes.
        for (int y = 0; y < height; ++y)
            std::memset(rows + static_cast<std::ptrdiff_t>(y) * toPitch, 0,
                        static_cast<std::size_t>(width) * 4);
        drawn = DrawTexturedTriangles(
            ConstPixelRows{static_cast<const std::uint8_t*>(from), sourceW, sourceH, fromPitch},
            PixelRows{rows, width, height, toPitch}, shifted_, indices, *shifts_);
        SDL_UnlockTexture(made.get());
    }
    SDL_UnlockTexture(source);
    return drawn ? made : nullptr;
}

// Both ways of reading end in tightly packed RGBA32, whatever `format_` is, so one search serves
// both. A failed read gives an empty box, which just means no opaque middle.
PixelBox SoftwarePictures::OpaqueMiddle(SDL_Texture& picture, int width, int height) {
    std::vector<std::uint8_t> pixels(TextureLedger::BytesOf(width, height));
    int access = 0;
    SDL_QueryTexture(&picture, nullptr, &access, nullptr, nullptr);
    int read = 0;
    if (access == SDL_TEXTUREACCESS_STREAMING) {
        // Rasterized here: its pixels are in memory already.
        void* at = nullptr;
        int pitch = 0;
        read = SDL_LockTexture(&picture, nullptr, &at, &pitch);
        if (read == 0) {
            read = SDL_ConvertPixels(width, height, format_, at, pitch, SDL_PIXELFORMAT_RGBA32,
                                     pixels.data(), width * 4);
            SDL_UnlockTexture(&picture);
        }
    } else {
        // A target texture cannot be locked, so it is made the render target for a moment and read
        // through the renderer.
        SDL_Texture* previous = SDL_GetRenderTarget(&renderer_);
        SDL_SetRenderTarget(&renderer_, &picture);
        read = SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                    width * 4);
        SDL_SetRenderTarget(&renderer_, previous);
    }
    if (read != 0)
        return {};
    return LargestOpaqueBox(pixels.data(), width, height, width * 4);
}

SDL_Texture* SoftwarePictures::ScaledOnce(SDL_Texture* source, SDL_Rect src, int width,
                                          int height) {
    // Each side grows on its own and never shrinks while making succeeds: an 800 x 600 scratch
    // asked for 1000 x 400 becomes 1000 x 600. After a failure both sizes are 0, so the next call
    // tries again.
    if (width > scratchWidth_ || height > scratchHeight_) {
        const int w = std::max(width, scratchWidth_);
        const int h = std::max(height, scratchHeight_);
        scratch_ = NewPicture(w, h, SDL_TEXTUREACCESS_TARGET, "to draw into");
        scratchWidth_ = scratch_ ? w : 0;
        scratchHeight_ = scratch_ ? h : 0;
    }
    if (!scratch_)
        return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer_);
    SDL_SetRenderTarget(&renderer_, scratch_.get());
    // The texels replace what an earlier call left, alpha included, so no clearing is needed.
    // Pixels beyond `width` x `height` stay stale and must not be copied. Colour and alpha mods
    // are neutral here, so any tint has to be applied when the scratch is blended.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const SDL_Rect to{0, 0, width, height};
    const int drawn = SDL_RenderCopy(&renderer_, source, &src, &to);
    SDL_RenderFlush(&renderer_);
    SDL_SetRenderTarget(&renderer_, previous);
    return drawn == 0 ? scratch_.get() : nullptr;
}

// All the conditions must hold for our stretch to stand in for SDL's: matching results, the
// pictures' own format, lockable pixels and linear scaling. Otherwise the callers let SDL do the
// work.
bool SoftwarePictures::Stretchable(SDL_Texture* source) const {
    Uint32 format = 0;
    int access = 0;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    return kLinearStretchMatchesSdl &&
           SDL_QueryTexture(source, &format, &access, nullptr, nullptr) == 0 && format == format_ &&
           access == SDL_TEXTUREACCESS_STREAMING && SDL_GetTextureScaleMode(source, &scale) == 0 &&
           scale == SDL_ScaleModeLinear;
}

// `width` x `height` is the size of the whole scaled picture even when `part` is small, so a part
// gets the same pixels it would have in the whole. Nothing here checks bounds: `src` must lie
// inside the source and the part must fit in `into` at (x, y).
bool SoftwarePictures::StretchInto(SDL_Texture& into, int x, int y, SDL_Texture* source,
                                   SDL_Rect src, int width, int height, PixelBox part) {
    // The software renderer's streaming textures lock onto their own pixels: reading them is
    // reading the picture, and what is written is what it copies.
    void* from = nullptr;
    int fromPitch = 0;
    if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0)
        return false;
    void* to = nullptr;
    int toPitch = 0;
    if (SDL_LockTexture(&into, nullptr, &to, &toPitch) != 0) {
        SDL_UnlockTexture(source);
        return false;
    }
    // Points at the first texel of `src`. With a pitch of 400, `src` at (10, 2) starts 2 * 400 +
    // 10 * 4 = 840 bytes in.
    const StretchSource texels{static_cast<const std::uint8_t*>(from) +
                                   static_cast<std::ptrdiff_t>(src.y) * fromPitch +
                                   static_cast<std::ptrdiff_t>(src.x) * 4,
                               fromPitch, src.w, src.h};
    auto* at = static_cast<std::uint8_t*>(to) + static_cast<std::ptrdiff_t>(y) * toPitch +
               static_cast<std::ptrdiff_t>(x) * 4;
    const bool scaled = StretchLinear(texels, width, height, part, at, toPitch);
    SDL_UnlockTexture(&into);
    SDL_UnlockTexture(source);
    return scaled;
}

SDL_Texture* SoftwarePictures::ScaledParts(SDL_Texture* source, SDL_Rect src, SDL_Rect dst,
                                           std::span<const PixelBox> shown) {
    if (dst.w <= 0 || dst.h <= 0 || !Stretchable(source))
        return nullptr;
    // Sized for all of `dst`, not for the boxes, because each box is written at its own place
    // within `dst`.
    if (dst.w > stretchedWidth_ || dst.h > stretchedHeight_) {
        const int w = std::max(dst.w, stretchedWidth_);
        const int h = std::max(dst.h, stretchedHeight_);
        stretched_ = NewPicture(w, h, SDL_TEXTUREACCESS_STREAMING, "to scale into");
        stretchedWidth_ = stretched_ ? w : 0;
        stretchedHeight_ = stretched_ ? h : 0;
    }
    if (!stretched_)
        return nullptr;
    for (const PixelBox& b : shown) {
        // From output pixels to pixels of the scaled picture: with `dst.x` at -100, a box from 0
        // to 300 becomes 100 to 400. Pixels outside the boxes are left over from earlier calls, so
        // the caller may copy only the boxes.
        const PixelBox part{b.x0 - dst.x, b.y0 - dst.y, b.x1 - dst.x, b.y1 - dst.y};
        if (!StretchInto(*stretched_, part.x0, part.y0, source, src, dst.w, dst.h, part))
            return nullptr;
    }
    return stretched_.get();
}

// This frame's counts become the ones Made compares with, and sizes not asked for this frame drop
// out. Swapping lets both maps reuse their storage.
void SoftwarePictures::EndFrame() {
    askedBefore_.swap(asked_);
    asked_.clear();
}

std::shared_ptr<SDL_Texture> SoftwarePictures::Sized(std::uint64_t serial, SDL_Texture* source,
                                                     SDL_Rect src, int width, int height,
                                                     SDL_RendererFlip flip, SDL_Color tint,
                                                     bool sourceIsPlain, PixelBox shows,
                                                     PixelBox& holds, PixelBox* opaque) {
    const PixelBox whole{0, 0, width, height};
    // Too big to make whole, it is scaled while drawing, as it always was.
    if (width <= 0 || height <= 0 || TextureLedger::BytesOf(width, height) > kMostPictureBytes)
        return nullptr;
    const bool ours = sourceIsPlain && Stretchable(source);
    // The letter keeps these keys apart from Turned's. `shows` is left out of the key on purpose:
    // one size has one entry, and `fits` decides whether the part it holds will do.
    key_.assign(1, 'S');
    AppendKey(key_, serial);
    AppendKey(key_, src);
    AppendKey(key_, width);
    AppendKey(key_, height);
    AppendKey(key_, flip);
    AppendKey(key_, tint);
    // Made only where it shows when it is copied unblended (a see-through one keeps the
    // opaque middle of the whole). When it shows elsewhere, a part of the same size is
    // scaled again into the same picture (a background zoomed past the screen that pans);
    // otherwise (less of it shows, or it is drawn at two places) it is made whole.
    const PictureCache::Entry* kept = nullptr;
    const auto fits = [&](const PictureCache::Entry& e) {
        kept = &e;
        holds = e.part;
        return e.part.Contains(shows);
    };
    // A part is made only by our own stretch. Asking for `opaque` rules it out, since that box
    // must describe the whole picture.
    const bool cut = ours && !opaque && !shows.empty() && whole.Contains(shows);
    bool made = false;
    const auto make = [&]() -> std::shared_ptr<SDL_Texture> {
        made = true;
        // When a view of 1000 x 700 pans from x = 0 to x = 40, the kept part no longer contains
        // what shows but has the same size, so its texture is written again instead of a new one
        // being made.
        const bool sameSize =
            kept && kept->width == shows.x1 - shows.x0 && kept->height == shows.y1 - shows.y0;
        int access = 0;
        // Held by nothing but the cache: no draw of this frame copies from it.
        if (cut && sameSize && kept->texture.use_count() == 1 &&
            SDL_QueryTexture(kept->texture.get(), nullptr, &access, nullptr, nullptr) == 0 &&
            access == SDL_TEXTUREACCESS_STREAMING) {
            holds = shows;
            std::shared_ptr<SDL_Texture> picture = kept->texture;
            if (!StretchInto(*picture, 0, 0, source, src, width, height, holds))
                return nullptr;
            return picture;
        }
        // A kept entry that reaches this line could not be rewritten, so the whole is made. It
        // then contains whatever shows, and panning causes no more remaking.
        holds = cut && !kept ? shows : whole;
        const int w = holds.x1 - holds.x0;
        const int h = holds.y1 - holds.y0;
        if (ours) {
            std::shared_ptr<SDL_Texture> picture =
                NewPicture(w, h, SDL_TEXTUREACCESS_STREAMING, "to scale into");
            if (!picture || !StretchInto(*picture, 0, 0, source, src, width, height, holds))
                return nullptr;
            return picture;
        }
        // Without our stretch `cut` is false, so the target has the full size, and the unblended
        // copy fills it with no clearing first.
        return Drawn(w, h, [&] {
            // Without blending the texels are scaled as they are, alpha and all.
            SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
            // A plain source has its flip and tint baked in already; applying them again would
            // double them.
            if (sourceIsPlain) {
                SDL_SetTextureColorMod(source, 255, 255, 255);
                SDL_SetTextureAlphaMod(source, 255);
                return SDL_RenderCopy(&renderer_, source, &src, nullptr);
            }
            SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(source, tint.a);
            return SDL_RenderCopyEx(&renderer_, source, &src, nullptr, 0, nullptr, flip);
        });
    };
    std::shared_ptr<SDL_Texture> picture = Made(cache_, width, height, false, make, fits, opaque);
    // Made keeps an entry without knowing its part, so it is recorded here for the next call's
    // `fits`. The entry is looked up again because keeping may have changed the cache.
    if (picture && made) {
        if (PictureCache::Entry* e = cache_.Find(key_))
            e->part = holds;
    }
    return picture;
}

// Vertices are taken relative to the box, so a shape that moves by whole pixels finds its picture
// again: x = 310.5 in a box at 300 and x = 311.5 in a box at 301 both give 10.5. A move by a
// fraction of a pixel within the box gives a new key.
std::shared_ptr<SDL_Texture> SoftwarePictures::Turned(std::uint64_t serial, SDL_Texture* source,
                                                      std::span<const SDL_Vertex> vertices,
                                                      std::span<const int> indices, PixelBox box,
                                                      PixelBox* opaque) {
    const int width = box.x1 - box.x0;
    const int height = box.y1 - box.y0;
    key_.assign(1, 'T');
    AppendKey(key_, serial);
    AppendKey(key_, width);
    AppendKey(key_, height);
    shifted_.clear();
    for (const SDL_Vertex& v : vertices) {
        SDL_Vertex s = v;
        s.position.x -= static_cast<float>(box.x0);
        s.position.y -= static_cast<float>(box.y0);
        shifted_.push_back(s);
        AppendKey(key_, s.position);
        AppendKey(key_, s.color);
        AppendKey(key_, s.tex_coord);
    }
    key_.append(reinterpret_cast<const char*>(indices.data()), indices.size_bytes());
    // Made at the first ask, with no count of frames. A kept picture is taken whenever the key
    // matches, because it holds the whole box.
    return Made(
        turned_, width, height, true,
        [&] {
            if (std::shared_ptr<SDL_Texture> own = Rasterized(source, indices, width, height))
                return own;
            return Drawn(width, height, [&] {
                // A new target's contents are undefined, so it is cleared to fully see-through
                // with blending off; otherwise the parts of the box outside the triangles could
                // show stray pixels.
                SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
                SDL_RenderClear(&renderer_);
                if (source) {
                    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
                    SDL_SetTextureColorMod(source, 255, 255, 255);
                    SDL_SetTextureAlphaMod(source, 255);
                }
                // Without indices SDL takes the vertices in order, three to a triangle. Vertex
                // colours are part of the key, so a change of tint makes another picture.
                return SDL_RenderGeometry(
                    &renderer_, source, shifted_.data(), static_cast<int>(shifted_.size()),
                    indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
            });
        },
        [](const PictureCache::Entry&) { return true; }, opaque);
}

}  // namespace engine
