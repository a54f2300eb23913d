#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render_device.h"
#include "platform/sdl/pixel_facts.h"
#include "platform/sdl/texture_ledger.h"

namespace engine {

// How a renderer's textures are made: in the byte order of what it draws into, and (for the
// software renderer) streaming, so their pixels can be read back.
struct TextureKind {
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    bool readable = false;
};

// A texture of RGBA pixels (R, G, B, A in memory, rows `pitch` bytes apart) with what they
// allow; nullopt when SDL cannot make it.
struct MadeTexture {
    SDL_Texture* texture = nullptr;
    PixelFacts facts;
};
std::optional<MadeTexture> MakeSdlTexture(SDL_Renderer& renderer, TextureKind kind, int width,
                                          int height, const void* rgba, int pitch);

// A PNG file's width and height from its header; nullopt when it is not one or unreadable.
std::optional<std::pair<int, int>> PngSize(const std::string& path);

// A texture of one SDL renderer, with what its pixels allow (see PixelFacts). It may
// outlive its device: it then frees nothing, since SDL freed it with the renderer.
class SdlTexture : public Texture, public std::enable_shared_from_this<SdlTexture> {
  public:
    // Pixels already made.
    SdlTexture(std::weak_ptr<SDL_Renderer> owner, SDL_Texture* texture, int width, int height,
               PixelFacts facts);
    // A picture file decoded the first time it is drawn: the game builds screens it may never
    // show (a dozen backdrops of several megabytes each), and decoding them all would hold
    // up the start and the memory. `width` x `height` come from the file's header.
    SdlTexture(std::weak_ptr<SDL_Renderer> owner, TextureKind kind, std::string path, int width,
               int height);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    // Decode a file picture first, when it is not yet; one that cannot be read (with a log
    // line) has no texture and counts as see-through.
    SDL_Texture* sdl() const {
        Load();
        return texture_;
    }
    const PixelFacts& facts() const {
        Load();
        return facts_;
    }
    // Whether its pixels are in memory.
    bool decoded() const { return texture_ != nullptr; }
    // A picture from a file: frees its pixels (and its variants) and goes back to waiting in
    // its file, to be decoded again when next drawn. False when it is not decoded or not
    // from a file.
    bool Unload();
    // The bytes its pixels and variants hold while decoded.
    std::size_t decodedBytes() const;
    // When it was last drawn, in the device's frames.
    void MarkDrawn(std::uint64_t frame) const { lastDrawn_ = frame; }
    std::uint64_t lastDrawn() const { return lastDrawn_; }

    // Counts its bytes (and its variants') in `ledger` from now on.
    void CountIn(std::shared_ptr<TextureLedger> ledger);

    // A number no other texture of this run has: what pictures made from it are known by.
    std::uint64_t serial() const { return serial_; }
    bool BelongsTo(const std::shared_ptr<SDL_Renderer>& renderer) const;

    // The picture mirrored as `flip` says and tinted by `tint`, made the first time it is
    // asked for and kept with the few asked for last: the software renderer copies a plain
    // picture many times faster than it flips or tints one while drawing. The texture
    // itself when neither is asked; nullptr (with a log line) when it cannot be made, or
    // when the picture is too big to keep a copy of. Only streaming textures can be read
    // to make one.
    SDL_Texture* Variant(SDL_RendererFlip flip, SDL_Color tint) const;

  private:
    struct Kept {
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color tint{};
        SDL_Texture* texture = nullptr;  // nullptr: could not be made
    };
    static constexpr std::size_t kKeptVariants = 4;
    static constexpr long long kMostVariantPixels = 1 << 20;

    SDL_Texture* MakeVariant(SDL_RendererFlip flip, SDL_Color tint) const;
    void Load() const;

    std::weak_ptr<SDL_Renderer> owner_;
    std::shared_ptr<TextureLedger> ledger_;
    std::uint64_t serial_;
    mutable SDL_Texture* texture_;
    int width_;
    int height_;
    mutable PixelFacts facts_;
    // A picture still in its file: where, and how to make its texture.
    TextureKind kind_;
    mutable std::string path_;
    std::string file_;  // where a file picture comes from, kept to decode it again
    mutable std::uint64_t lastDrawn_ = 0;
    // The last used first.
    mutable std::vector<Kept> variants_;
};

}  // namespace engine
