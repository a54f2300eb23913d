/*
 * Maps a requested URL to an address the page can open, then hands it to window.open through a
 * script. A URL that maps to the empty string is logged and refused.
 */
#include "platform/web/web_browser.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {

std::string PageAddressFor(const std::string& url, const std::string& assetFolder) {
    const std::string filePrefix = "file://" + assetFolder + "/";
    if (url.rfind(filePrefix, 0) == 0)
        return "assets/" + url.substr(filePrefix.size());
    if (url.rfind("file:", 0) == 0)
        return "";
    return url;
}

bool WebBrowser::OpenAddress(const std::string& url) {
    const std::string address = PageAddressFor(url, assetFolder_);
    if (address.empty()) {
        Log::Line("cannot open " + url + ": the page serves only the game's own files");
        return false;
    }
    // A JSON string is a JavaScript string literal: the address cannot break out of it.
    const std::string script =
        "window.open(" + nlohmann::json(address).dump() + ", '_blank', 'noopener')";
    emscripten_run_script(script.c_str());
    Log::Line("open url " + address);
    return true;
}

}  // namespace engine
