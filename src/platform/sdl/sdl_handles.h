/*
 * Owning pointers for SDL objects. The pointer's type selects the matching release call, so one
 * deleter serves them all, and a unique_ptr that holds null calls none of them.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace engine {

// Releases SDL objects owned through std::unique_ptr / std::shared_ptr.
struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;

}  // namespace engine
