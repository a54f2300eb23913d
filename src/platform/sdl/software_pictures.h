#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/draw_culling.h"
#include "platform/sdl/picture_cache.h"

namespace engine {

// Pictures made once for SDL's software renderer so that a frame draws them as plain 1:1
// copies: a picture scaled to its size on the screen (SDL would scale it again every frame,
// into a scratch picture first when it is blended), and turned pictures (textured triangles)
// rasterized without blending into a picture of their bounds, which SDL then blends with its
// fast copy instead of blending texel by texel. Both are made by SDL itself, drawing into a
// target texture, so their pixels are the ones it would have drawn. Kept in a cache bounded
// by bytes.
class SoftwarePictures {
  public:
    // The most bytes kept, and the biggest picture made (bigger ones are drawn as before).
    static constexpr std::size_t kBudgetBytes = 48u << 20;
    static constexpr std::size_t kMostPictureBytes = 16u << 20;
    // Turned pictures on their own: a creature that moves makes a new one every frame, and
    // those must not push out the pictures that stay.
    static constexpr std::size_t kTurnedBudgetBytes = 8u << 20;
    // Pictures bigger than this (the screen is 1,000,500 pixels) keep no opaque middle:
    // reading one back would cost a frame.
    static constexpr long long kMostOpaqueReadPixels = 1LL << 20;
    // Frames in a row that ask for a size before it is made.
    static constexpr int kAsksBeforeMaking = 8;

    SoftwarePictures(SDL_Renderer& renderer, Uint32 format);

    // The texels `src` of `source` scaled to `width` x `height` with its own scale mode,
    // mirrored and tinted as asked (`source` may have both baked in already: `serial`,
    // `flip` and `tint` name what is asked of the texture the caller started from). Made
    // only when the frames before asked for it too (kAsksBeforeMaking in a row): while the
    // camera zooms every frame asks for new sizes, and a slow zoom holds a size for a frame
    // or two; making each costs several times more than SDL scaling it while drawing.
    // nullptr when it is not made (the caller draws the plain way). Changes the render
    // target: the caller sets its viewport and clip again.
    // `shows` is the part of the scaled picture that can show (in its own pixels); `holds`
    // gets the part the picture holds, its (0, 0) at that part's corner: only what shows
    // when our own stretch makes it and it is copied unblended (a background zoomed past the
    // screen is made only where it is on it), else the whole.
    // `opaque`, when given, gets the picture's largest rectangle of opaque pixels.
    std::shared_ptr<SDL_Texture> Sized(std::uint64_t serial, SDL_Texture* source, SDL_Rect src,
                                       int width, int height, SDL_RendererFlip flip, SDL_Color tint,
                                       bool sourceIsPlain, PixelBox shows, PixelBox& holds,
                                       PixelBox* opaque = nullptr);
    // Triangles of `source` (nullptr: flat colours) rasterized without blending into a
    // picture of `box`, the vertices in the same pixels as the box; made when first asked
    // for (even once, it is cheaper than SDL blending them texel by texel). nullptr when it
    // cannot be made. Textured triangles of a streaming source are rasterized here, with the
    // pixels SDL's triangles have (a creature that turns makes one every frame, and SDL's
    // cost twice as much as the rest of its drawing); SDL draws the others.
    std::shared_ptr<SDL_Texture> Turned(std::uint64_t serial, SDL_Texture* source,
                                        std::span<const SDL_Vertex> vertices,
                                        std::span<const int> indices, PixelBox box,
                                        PixelBox* opaque = nullptr);

    // The texels `src` of `source` scaled to `width` x `height` without blending, at the
    // upper left of a scratch picture kept for it (drawn over by the next call), to be
    // blended from there. nullptr when it cannot be made. Changes the render target, and the
    // source's blend mode: the caller sets its viewport, clip and blend mode again.
    SDL_Texture* ScaledOnce(SDL_Texture* source, SDL_Rect src, int width, int height);

    // The boxes `shown` (output pixels, inside `dst`) of the texels `src` of `source` scaled to
    // `dst`, scaled by our own stretch (SDL's pixels) into a scratch picture kept for it, each
    // pixel where it lands relative to the corner of `dst`: only what shows is scaled. For a
    // streaming source with linear scaling in the pictures' format; nullptr when it cannot be
    // (the caller lets SDL scale it).
    SDL_Texture* ScaledParts(SDL_Texture* source, SDL_Rect src, SDL_Rect dst,
                             std::span<const PixelBox> shown);

    // Ends a frame: what it asked for and did not find is made if the next one asks again.
    void EndFrame();

    const PictureCache& cache() const { return cache_; }
    const PictureCache& turnedCache() const { return turned_; }

  private:
    // A new see-through picture of the pictures' format, drawn into (a target) or written
    // (streaming); nullptr, logged with what it was `use`d for, when it cannot be made.
    std::shared_ptr<SDL_Texture> NewPicture(int width, int height, SDL_TextureAccess access,
                                            const char* use);
    // Whether our own stretch reads `source` and gives SDL's pixels for it.
    bool Stretchable(SDL_Texture* source) const;
    // The part `part` of the texels `src` of `source` scaled to width x height, written into
    // `into` at (x, y); false when a picture cannot be read or written.
    bool StretchInto(SDL_Texture& into, int x, int y, SDL_Texture* source, SDL_Rect src, int width,
                     int height, PixelBox part);
    // The largest rectangle of opaque pixels of a picture made here, read back.
    PixelBox OpaqueMiddle(SDL_Texture& picture, int width, int height);
    // The picture kept under `key_`, or one made now by `make` (nullptr: it cannot be) and
    // kept.
    // One kept that `fits` does not take (it holds another part of what is asked for) is
    // made again at once. `width` x `height` is the whole picture asked for: past
    // kMostOpaqueReadPixels its opaque middle is not read, and a part counts in the budget
    // as the whole (a picture drawn from a kept one differs a little from one scaled while
    // drawing, at the output's edges: the budget must drop the same pictures whatever part
    // of them is kept).
    template <class Make, class Fits>
    std::shared_ptr<SDL_Texture> Made(PictureCache& cache, int width, int height, bool atFirstAsk,
                                      const Make& make, const Fits& fits, PixelBox* opaque);
    // A new target of that size drawn into by `draw` (an SDL call's result).
    template <class Draw>
    std::shared_ptr<SDL_Texture> Drawn(int width, int height, const Draw& draw);
    // The textured triangles `shifted_` rasterized into a new streaming picture; nullptr
    // when SDL must draw them.
    std::shared_ptr<SDL_Texture> Rasterized(SDL_Texture* source, std::span<const int> indices,
                                            int width, int height);

    SDL_Renderer& renderer_;
    Uint32 format_;
    // Where red, green, blue and alpha sit in a pixel of `format_`; none when our rasterizer
    // cannot take it.
    std::optional<std::array<int, 4>> shifts_;
    PictureCache cache_;
    PictureCache turned_;
    // Sizes not made yet, with how many frames in a row have asked for them: the frame
    // before's and this one's.
    std::unordered_map<std::string, int> askedBefore_;
    std::unordered_map<std::string, int> asked_;
    // The key of the picture asked for now, and a turned picture's corners in its own pixels:
    // kept from one ask to the next, so that asking costs no allocation.
    std::string key_;
    std::vector<SDL_Vertex> shifted_;
    // What ScaledOnce scales into, grown to the largest asked for (at most a screen: the
    // caller cuts what it scales to the output).
    std::shared_ptr<SDL_Texture> scratch_;
    int scratchWidth_ = 0;
    int scratchHeight_ = 0;
    // What ScaledParts scales into, grown the same way.
    std::shared_ptr<SDL_Texture> stretched_;
    int stretchedWidth_ = 0;
    int stretchedHeight_ = 0;
};

}  // namespace engine
