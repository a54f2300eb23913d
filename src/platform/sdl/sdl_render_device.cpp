#include "platform/sdl/sdl_render_device.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {
namespace {

std::string SdlError() {
    return SDL_GetError();
}

std::shared_ptr<SDL_Renderer> Share(SDL_Renderer* renderer) {
    return std::shared_ptr<SDL_Renderer>(renderer, SdlDeleter{});
}

}  // namespace

Uint8 ColorByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SdlTexture::SdlTexture(std::weak_ptr<SDL_Renderer> owner, SDL_Texture* texture, int width,
                       int height)
    : owner_(std::move(owner)), texture_(texture), width_(width), height_(height) {}

SdlTexture::~SdlTexture() {
    if (!owner_.expired())
        SDL_DestroyTexture(texture_);
}

bool SdlTexture::BelongsTo(const std::shared_ptr<SDL_Renderer>& renderer) const {
    return owner_.lock() == renderer;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window& window) {
    SDL_Renderer* r =
        SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        Log::Line("no accelerated renderer (" + SdlError() + "), drawing in software");
        r = SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Line("cannot create a renderer for the window: " + SdlError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    const bool vsync =
        SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return std::make_unique<SdlRenderDevice>(Key{}, Share(r), nullptr, vsync);
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Offscreen(int width, int height) {
    SdlSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Line("cannot create the offscreen picture: " + SdlError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface.get());
    if (!r) {
        Log::Line("cannot create the offscreen renderer: " + SdlError());
        return nullptr;
    }
    return std::make_unique<SdlRenderDevice>(Key{}, Share(r), std::move(surface), false);
}

SdlRenderDevice::SdlRenderDevice(Key, std::shared_ptr<SDL_Renderer> renderer, SdlSurfacePtr surface,
                                 bool vsync)
    : surface_(std::move(surface)), renderer_(std::move(renderer)), vsync_(vsync) {
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() = default;

Vec2 SdlRenderDevice::outputSize() const {
    int w = 0;
    int h = 0;
    // For a high-DPI window this is the drawable size, larger than the window's size.
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::shared_ptr<Texture> SdlRenderDevice::Adopt(SDL_Texture* texture, int width, int height) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(renderer_, texture, width, height);
}

std::shared_ptr<Texture> SdlRenderDevice::LoadTexture(const std::string& path) {
    SdlSurfacePtr picture(IMG_Load(path.c_str()));
    if (!picture) {
        Log::Line("cannot read picture " + path + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_.get(), picture.get());
    if (!t) {
        Log::Line("cannot make a texture of " + path + ": " + SdlError());
        return nullptr;
    }
    return Adopt(t, picture->w, picture->h);
}

std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(int width, int height,
                                                        const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        Log::Line("refused a texture of " + std::to_string(width) + " x " + std::to_string(height) +
                  (rgba ? "" : " without pixels"));
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        Log::Line("cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                  " texture: " + SdlError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    return Adopt(t, width, height);
}

void SdlRenderDevice::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer_.get(), ColorByte(color.r), ColorByte(color.g),
                           ColorByte(color.b), ColorByte(color.a));
    // Every frame starts without a clip.
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    SDL_RenderClear(renderer_.get());
}

void SdlRenderDevice::DrawGeometry(const Texture* texture, std::span<const Vertex2D> vertices,
                                   std::span<const int> indices) {
    if (vertices.empty())
        return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        const auto* own = dynamic_cast<const SdlTexture*>(texture);
        if (!own || !own->BelongsTo(renderer_)) {
            Log::Line("skipped geometry with a texture of another device");
            return;
        }
        sdlTexture = own->sdl();
    }
    const int count = static_cast<int>(vertices.size());
    if (std::any_of(indices.begin(), indices.end(), [&](int i) { return i < 0 || i >= count; })) {
        Log::Line("skipped geometry with an index outside its " + std::to_string(count) +
                  " vertices");
        return;
    }
    const bool finite = std::all_of(vertices.begin(), vertices.end(), [](const Vertex2D& v) {
        return std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
               std::isfinite(v.uv.x) && std::isfinite(v.uv.y);
    });
    if (!finite) {
        // Once per device: a broken transform would repeat this every frame.
        if (!reportedNonFinite_)
            Log::Line("skipped geometry with a vertex that is not a finite number");
        reportedNonFinite_ = true;
        return;
    }
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex2D& v = vertices[i];
        scratch_[i] = SDL_Vertex{SDL_FPoint{v.position.x, v.position.y},
                                 SDL_Color{ColorByte(v.color.r), ColorByte(v.color.g),
                                           ColorByte(v.color.b), ColorByte(v.color.a)},
                                 SDL_FPoint{v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(renderer_.get(), sdlTexture, scratch_.data(), count,
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlRenderDevice::SetClipRect(std::optional<Rect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        return;
    }
    if (!std::isfinite(clip->x) || !std::isfinite(clip->y) || !std::isfinite(clip->w) ||
        !std::isfinite(clip->h)) {
        clip = Rect{};  // nothing sensible to keep: keep nothing
    }
    // Whole pixels that the rectangle touches; an empty one clips everything away.
    const int x0 = static_cast<int>(std::floor(clip->x));
    const int y0 = static_cast<int>(std::floor(clip->y));
    const int x1 = static_cast<int>(std::ceil(clip->x + std::max(0.0f, clip->w)));
    const int y1 = static_cast<int>(std::ceil(clip->y + std::max(0.0f, clip->h)));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) {
        // SDL reads an empty rectangle as "no clip"; a one-pixel strip off screen is not.
        r = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_.get(), &r);
}

void SdlRenderDevice::Present() {
    SDL_RenderPresent(renderer_.get());
}

bool SdlRenderDevice::SaveScreenshot(const std::string& pngPath) {
    const Vec2 size = outputSize();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    SdlSurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot) {
        Log::Line("cannot hold a screenshot: " + SdlError());
        return false;
    }
    // Read the whole output whatever clip is set.
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_.get(), &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_.get());
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
    const int read = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                          shot->pixels, shot->pitch);
    if (clipped)
        SDL_RenderSetClipRect(renderer_.get(), &clip);
    if (read != 0) {
        Log::Line("cannot read the picture back: " + SdlError());
        return false;
    }
    if (IMG_SavePNG(shot.get(), pngPath.c_str()) != 0) {
        Log::Line("cannot write screenshot " + pngPath + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
