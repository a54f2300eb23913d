#include "platform/sdl/sdl_browser.h"

#include <SDL.h>

#include "engine/log.h"

namespace engine {
namespace {

// The address is outside input: keep the log line short and free of control bytes.
std::string Printable(const std::string& url) {
    std::string out = url.substr(0, 80);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            c = '?';
    }
    return out;
}

}  // namespace

void SdlBrowser::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Line("refused to open \"" + Printable(url) + "\": not an http or https address");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Line("cannot open " + url + ": " + SDL_GetError());
        return;
    }
    Log::Line("open url " + url);
}

}  // namespace engine
