#include "platform/sdl/software_pictures.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/sdl/pixel_facts.h"
#include "platform/sdl/sdl_handles.h"

namespace engine {

std::shared_ptr<SDL_Texture> SoftwarePictures::Target(int width, int height) {
    if (width <= 0 || height <= 0 ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 > kMostPictureBytes)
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

std::shared_ptr<SDL_Texture> SoftwarePictures::Made(PictureCache& cache, std::string key, int width,
                                                    int height, bool atFirstAsk,
                                                    const std::function<int()>& draw,
                                                    PixelBox* opaque) {
    if (PictureCache::Entry* known = cache.Find(key)) {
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
        const auto before = askedBefore_.find(key);
        const int asks = (before == askedBefore_.end() ? 0 : before->second) + 1;
        if (asks < kAsksBeforeMaking) {
            asked_.insert_or_assign(std::move(key), asks);
            return nullptr;
        }
    }
    std::shared_ptr<SDL_Texture> made = Target(width, height);
    if (!made)
        return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer_);
    SDL_SetRenderTarget(&renderer_, made.get());
    const int drawn = draw();
    SDL_RenderFlush(&renderer_);
    SDL_SetRenderTarget(&renderer_, previous);
    if (drawn != 0)
        return nullptr;
    cache.Keep(std::move(key), made, width, height);
    if (opaque)
        *opaque = {};
    return made;
}

PixelBox SoftwarePictures::OpaqueMiddle(SDL_Texture& picture, int width, int height) {
    SDL_Texture* previous = SDL_GetRenderTarget(&renderer_);
    SDL_SetRenderTarget(&renderer_, &picture);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    const int read =
        SDL_RenderReadPixels(&renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4);
    SDL_SetRenderTarget(&renderer_, previous);
    if (read != 0)
        return {};
    const OpaqueBox b = LargestOpaqueBox(pixels.data(), width, height, width * 4);
    return {b.x0, b.y0, b.x1, b.y1};
}

void SoftwarePictures::EndFrame() {
    askedBefore_.swap(asked_);
    asked_.clear();
}

std::shared_ptr<SDL_Texture> SoftwarePictures::Sized(std::uint64_t serial, SDL_Texture* source,
                                                     SDL_Rect src, int width, int height,
                                                     SDL_RendererFlip flip, SDL_Color tint,
                                                     bool sourceIsPlain, PixelBox* opaque) {
    std::string key(1, 'S');
    AppendKey(key, serial);
    AppendKey(key, src);
    AppendKey(key, width);
    AppendKey(key, height);
    AppendKey(key, flip);
    AppendKey(key, tint);
    return Made(
        cache_, std::move(key), width, height, false,
        [&] {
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
        },
        opaque);
}

std::shared_ptr<SDL_Texture> SoftwarePictures::Turned(std::uint64_t serial, SDL_Texture* source,
                                                      std::span<const SDL_Vertex> vertices,
                                                      std::span<const int> indices, PixelBox box,
                                                      PixelBox* opaque) {
    const int width = box.x1 - box.x0;
    const int height = box.y1 - box.y0;
    std::string key(1, 'T');
    AppendKey(key, serial);
    AppendKey(key, width);
    AppendKey(key, height);
    thread_local std::vector<SDL_Vertex> shifted;
    shifted.clear();
    for (const SDL_Vertex& v : vertices) {
        SDL_Vertex s = v;
        s.position.x -= static_cast<float>(box.x0);
        s.position.y -= static_cast<float>(box.y0);
        shifted.push_back(s);
        AppendKey(key, s.position);
        AppendKey(key, s.color);
        AppendKey(key, s.tex_coord);
    }
    key.append(reinterpret_cast<const char*>(indices.data()), indices.size_bytes());
    return Made(
        turned_, std::move(key), width, height, true,
        [&] {
            SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
            SDL_RenderClear(&renderer_);
            if (source) {
                SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
                SDL_SetTextureColorMod(source, 255, 255, 255);
                SDL_SetTextureAlphaMod(source, 255);
            }
            return SDL_RenderGeometry(
                &renderer_, source, shifted.data(), static_cast<int>(shifted.size()),
                indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
        },
        opaque);
}

}  // namespace engine
