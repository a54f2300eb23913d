#include <SDL.h>

#include <string>

namespace engine {

// The SDL version linked at run time, for the start-up log.
std::string SdlVersionText() {
    SDL_version v;
    SDL_GetVersion(&v);
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

}  // namespace engine
