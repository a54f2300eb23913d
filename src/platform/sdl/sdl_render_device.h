#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render_device.h"
#include "platform/sdl/sdl_handles.h"

namespace engine {

// A texture of one SDL renderer. It may outlive its device: it then frees nothing, since SDL
// freed it with the renderer.
class SdlTexture : public Texture {
  public:
    SdlTexture(std::weak_ptr<SDL_Renderer> owner, SDL_Texture* texture, int width, int height);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    SDL_Texture* sdl() const { return texture_; }
    bool BelongsTo(const std::shared_ptr<SDL_Renderer>& renderer) const;

  private:
    std::weak_ptr<SDL_Renderer> owner_;
    SDL_Texture* texture_;
    int width_;
    int height_;
};

// Draws through the SDL renderer's geometry calls, either into a window or into an RGBA
// picture in memory (software renderer, same bytes on every run).
class SdlRenderDevice : public RenderDevice {
  public:
    static constexpr int kOffscreenWidth = 750;
    static constexpr int kOffscreenHeight = 1334;

    // A renderer for the window (vsync when the driver offers it); nullptr with a log line
    // when SDL cannot make one. The window must outlive the device.
    static std::unique_ptr<SdlRenderDevice> ForWindow(SDL_Window& window);
    // A software renderer on a picture in memory; needs no video subsystem. nullptr with a
    // log line when SDL cannot make one.
    static std::unique_ptr<SdlRenderDevice> Offscreen(int width = kOffscreenWidth,
                                                      int height = kOffscreenHeight);

    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    Vec2 outputSize() const override;
    std::shared_ptr<Texture> LoadTexture(const std::string& path) override;
    std::shared_ptr<Texture> CreateTexture(int width, int height,
                                           const std::uint8_t* rgba) override;
    void Clear(Color color) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex2D> vertices,
                      std::span<const int> indices) override;
    void SetClipRect(std::optional<Rect> clip) override;
    void Present() override;
    bool SaveScreenshot(const std::string& pngPath) override;

    bool vsync() const { return vsync_; }
    // The offscreen picture (nullptr for a window), for reading pixels back.
    SDL_Surface* surface() const { return surface_.get(); }

  private:
    // Only the factories make devices.
    struct Key {
        explicit Key() = default;
    };

  public:
    SdlRenderDevice(Key, std::shared_ptr<SDL_Renderer> renderer, SdlSurfacePtr surface, bool vsync);

  private:
    std::shared_ptr<Texture> Adopt(SDL_Texture* texture, int width, int height);

    SdlSurfacePtr surface_;  // destroyed after the renderer that draws into it
    std::shared_ptr<SDL_Renderer> renderer_;
    bool vsync_;
    bool reportedNonFinite_ = false;
    std::vector<SDL_Vertex> scratch_;
};

// A 0..1 colour channel as a byte, rounded and clamped.
Uint8 ColorByte(float channel);

}  // namespace engine
