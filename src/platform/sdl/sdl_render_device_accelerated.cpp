#include "platform/sdl/sdl_render_device.h"

// How the device draws with an accelerated renderer (OpenGL, OpenGL ES, the page's WebGL):
// between pixels, as given, with SDL's own flips and tints; only wholly hidden draws are left
// out, since a GPU fills what shows of a rectangle as fast as a part of it.
namespace engine {

void SdlRenderDevice::IssueAccelerated(const Command& c) {
    SDL_Renderer* r = renderer_.get();
    if (c.kind != DrawKind::Clear)
        ApplyClip(c.clip);
    switch (c.kind) {
        case DrawKind::Clear:
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            Call(SDL_RenderClear(r));
            return;
        case DrawKind::Fill:
            SDL_SetRenderDrawBlendMode(r, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
            Call(SDL_RenderFillRectF(r, &c.dstF));
            return;
        case DrawKind::Copy: {
            SDL_Texture* t = c.texture->sdl();
            SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(t, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(t, c.color.a);
            Call(SDL_RenderCopyExF(r, t, &c.src, &c.dstF, 0, nullptr, c.flip));
            return;
        }
        case DrawKind::Geometry:
            IssueGeometry(c);
            return;
    }
}

}  // namespace engine
