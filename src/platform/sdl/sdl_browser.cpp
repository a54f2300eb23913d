/*
 * Passes a web address to SDL and reports whether SDL accepted it, logging either outcome.
 */
#include "platform/sdl/sdl_browser.h"

#include <SDL.h>

#include "engine/log.h"

namespace engine {

bool SdlBrowser::OpenAddress(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Line("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    Log::Line("open url " + url);
    return true;
}

}  // namespace engine
