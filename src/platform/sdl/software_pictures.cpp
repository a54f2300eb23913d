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

SoftwarePictures::SoftwarePictures(SDL_Renderer& renderer, Uint32 format)
    : renderer_(renderer), format_(format), cache_(kBudgetBytes), turned_(kTurnedBudgetBytes) {
    // Our own rasterizer takes 32-bit pixels with a byte per channel.
    if (SDL_PixelFormat* layout = SDL_AllocFormat(format)) {
        if (layout->BytesPerPixel == 4 && layout->Amask != 0 && layout->Rloss == 0 &&
            layout->Gloss == 0 && layout->Bloss == 0 && layout->Aloss == 0)
            shifts_ = {layout->Rshift, layout->Gshift, layout->Bshift, layout->Ashift};
        SDL_FreeFormat(layout);
    }
}

std::shared_ptr<SDL_Texture> SoftwarePictures::Target(int width, int height) {
    if (width <= 0 || height <= 0 || TextureLedger::BytesOf(width, height) > kMostPictureBytes)
        return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(&renderer_, format_, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) {
        Log::Line("cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                  " picture to draw into: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::shared_ptr<SDL_Texture>(t, SdlDeleter{});
}

template <class Make>
std::shared_ptr<SDL_Texture> SoftwarePictures::Made(PictureCache& cache, int width, int height,
                                                    bool atFirstAsk, const Make& make,
                                                    PixelBox* opaque) {
    if (PictureCache::Entry* known = cache.Find(key_)) {
        // Its opaque middle (copied without blending, a cover for what is under it) is read
        // back the first time it is used again: a picture made every frame, a creature that
        // moves, never pays for it, and a big one only when it holds still.
        if (!known->opaqueKnown) {
            known->opaqueKnown = true;
            if (static_cast<long long>(width) * height <= kMostOpaqueReadPixels)
                known->opaque = OpaqueMiddle(*known->texture, width, height);
        }
        if (opaque)
            *opaque = known->opaque;
        return known->texture;
    }
    if (!atFirstAsk) {
        const auto before = askedBefore_.find(key_);
        const int asks = (before == askedBefore_.end() ? 0 : before->second) + 1;
        if (asks < kAsksBeforeMaking) {
            asked_.insert_or_assign(key_, asks);
            return nullptr;
        }
    }
    std::shared_ptr<SDL_Texture> made = make();
    if (!made)
        return nullptr;
    cache.Keep(key_, made, width, height);
    if (opaque)
        *opaque = {};
    return made;
}

template <class Draw>
std::shared_ptr<SDL_Texture> SoftwarePictures::Drawn(int width, int height, const Draw& draw) {
    std::shared_ptr<SDL_Texture> made = Target(width, height);
    if (!made)
        return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer_);
    SDL_SetRenderTarget(&renderer_, made.get());
    const int drawn = draw();
    SDL_RenderFlush(&renderer_);
    SDL_SetRenderTarget(&renderer_, previous);
    return drawn == 0 ? made : nullptr;
}

std::shared_ptr<SDL_Texture> SoftwarePictures::Rasterized(SDL_Texture* source,
                                                          std::span<const int> indices, int width,
                                                          int height) {
    Uint32 format = 0;
    int access = 0;
    int sourceW = 0;
    int sourceH = 0;
    if (!source || !shifts_ || width <= 0 || height <= 0 ||
        TextureLedger::BytesOf(width, height) > kMostPictureBytes ||
        SDL_QueryTexture(source, &format, &access, &sourceW, &sourceH) != 0 || format != format_ ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return nullptr;
    std::shared_ptr<SDL_Texture> made(
        SDL_CreateTexture(&renderer_, format_, SDL_TEXTUREACCESS_STREAMING, width, height),
        SdlDeleter{});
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
        for (int y = 0; y < height; ++y)
            std::memset(rows + static_cast<std::ptrdiff_t>(y) * toPitch, 0,
                        static_cast<std::size_t>(width) * 4);
        drawn = DrawTexturedTriangles(
            ConstPixelRows{static_cast<const std::uint8_t*>(from), sourceW, sourceH, fromPitch},
            PixelRows{rows, width, height, toPitch}, shifted_, indices, *shifts_);
        SDL_UnlockTexture(made.get());
    }
    SDL_UnlockTexture(source);
    if (!drawn)
        return nullptr;
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    return made;
}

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
    if (width > scratchWidth_ || height > scratchHeight_) {
        const int w = std::max(width, scratchWidth_);
        const int h = std::max(height, scratchHeight_);
        scratch_ = Target(w, h);
        scratchWidth_ = scratch_ ? w : 0;
        scratchHeight_ = scratch_ ? h : 0;
    }
    if (!scratch_)
        return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer_);
    SDL_SetRenderTarget(&renderer_, scratch_.get());
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const SDL_Rect to{0, 0, width, height};
    const int drawn = SDL_RenderCopy(&renderer_, source, &src, &to);
    SDL_RenderFlush(&renderer_);
    SDL_SetRenderTarget(&renderer_, previous);
    return drawn == 0 ? scratch_.get() : nullptr;
}

SDL_Texture* SoftwarePictures::ScaledParts(SDL_Texture* source, SDL_Rect src, SDL_Rect dst,
                                           std::span<const PixelBox> shown) {
    if (!kLinearStretchMatchesSdl || dst.w <= 0 || dst.h <= 0)
        return nullptr;
    Uint32 format = 0;
    int access = 0;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (SDL_QueryTexture(source, &format, &access, nullptr, nullptr) != 0 || format != format_ ||
        access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureScaleMode(source, &scale) != 0 ||
        scale != SDL_ScaleModeLinear)
        return nullptr;
    if (dst.w > stretchedWidth_ || dst.h > stretchedHeight_) {
        const int w = std::max(dst.w, stretchedWidth_);
        const int h = std::max(dst.h, stretchedHeight_);
        stretched_.reset();
        if (TextureLedger::BytesOf(w, h) <= kMostPictureBytes) {
            SDL_Texture* t =
                SDL_CreateTexture(&renderer_, format_, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (t)
                stretched_ = std::shared_ptr<SDL_Texture>(t, SdlDeleter{});
        }
        stretchedWidth_ = stretched_ ? w : 0;
        stretchedHeight_ = stretched_ ? h : 0;
    }
    if (!stretched_)
        return nullptr;
    // The software renderer's streaming textures lock onto their own pixels: reading them is
    // reading the picture, and what is written is what it copies.
    void* from = nullptr;
    int fromPitch = 0;
    if (SDL_LockTexture(source, nullptr, &from, &fromPitch) != 0)
        return nullptr;
    void* into = nullptr;
    int intoPitch = 0;
    if (SDL_LockTexture(stretched_.get(), nullptr, &into, &intoPitch) != 0) {
        SDL_UnlockTexture(source);
        return nullptr;
    }
    const StretchSource texels{static_cast<const std::uint8_t*>(from) +
                                   static_cast<std::ptrdiff_t>(src.y) * fromPitch +
                                   static_cast<std::ptrdiff_t>(src.x) * 4,
                               fromPitch, src.w, src.h};
    bool scaled = true;
    for (const PixelBox& b : shown) {
        const PixelBox part{b.x0 - dst.x, b.y0 - dst.y, b.x1 - dst.x, b.y1 - dst.y};
        auto* at = static_cast<std::uint8_t*>(into) +
                   static_cast<std::ptrdiff_t>(part.y0) * intoPitch +
                   static_cast<std::ptrdiff_t>(part.x0) * 4;
        scaled = scaled && StretchLinear(texels, dst.w, dst.h, part, at, intoPitch);
    }
    SDL_UnlockTexture(stretched_.get());
    SDL_UnlockTexture(source);
    return scaled ? stretched_.get() : nullptr;
}

void SoftwarePictures::EndFrame() {
    askedBefore_.swap(asked_);
    asked_.clear();
}

std::shared_ptr<SDL_Texture> SoftwarePictures::Sized(std::uint64_t serial, SDL_Texture* source,
                                                     SDL_Rect src, int width, int height,
                                                     SDL_RendererFlip flip, SDL_Color tint,
                                                     bool sourceIsPlain, PixelBox* opaque) {
    key_.assign(1, 'S');
    AppendKey(key_, serial);
    AppendKey(key_, src);
    AppendKey(key_, width);
    AppendKey(key_, height);
    AppendKey(key_, flip);
    AppendKey(key_, tint);
    return Made(
        cache_, width, height, false,
        [&] {
            return Drawn(width, height, [&] {
                // Without blending the texels are scaled as they are, alpha and all.
                SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
                const SDL_Rect whole{0, 0, width, height};
                if (sourceIsPlain) {
                    SDL_SetTextureColorMod(source, 255, 255, 255);
                    SDL_SetTextureAlphaMod(source, 255);
                    return SDL_RenderCopy(&renderer_, source, &src, &whole);
                }
                SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(source, tint.a);
                return SDL_RenderCopyEx(&renderer_, source, &src, &whole, 0, nullptr, flip);
            });
        },
        opaque);
}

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
    return Made(
        turned_, width, height, true,
        [&] {
            if (std::shared_ptr<SDL_Texture> own = Rasterized(source, indices, width, height))
                return own;
            return Drawn(width, height, [&] {
                SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
                SDL_RenderClear(&renderer_);
                if (source) {
                    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
                    SDL_SetTextureColorMod(source, 255, 255, 255);
                    SDL_SetTextureAlphaMod(source, 255);
                }
                return SDL_RenderGeometry(
                    &renderer_, source, shifted_.data(), static_cast<int>(shifted_.size()),
                    indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
            });
        },
        opaque);
}

}  // namespace engine
